// The calibration page and the printer correction, measured on pages
// rendered at 254 dpi (10 pixels to the mm) by pdftoppm and Ghostscript: the
// calibration bars are 250 and 180 mm, a tiled sheet's check bars 100 mm, and
// with a correction the sheets' bars are 100·fx and 100·fy. The correction
// leaves DXF, SVG and CSV files as they were.
#include "pages/calibration_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "request/calibration_file.h"
#include "request/curve_requests.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::TempDir;

constexpr int kDpi = 254;
constexpr double kPixelsPerMm = 10;
// The bars' lines and ticks are 0.2 mm wide: a run of ink along a bar
// reaches half a tick's width past each end.
constexpr double kLineWidth = 0.2;

// A rendered page as the landscape page is seen: column 0 at its left edge,
// row 0 at its top, 255 white.
struct Landscape {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  bool Ink(int c, int r) const { return pixels[static_cast<std::size_t>(r) * width + c] < 128; }
};

// Renders page `page` of a PDF or PostScript file; Ghostscript draws the
// landscape page on upright paper, its x running up the raster.
bool Render(const std::string& path, bool ps, PaperSize paper, int page, const TempDir& dir,
            Landscape* out) {
  if (!ps) {
    pdf_check::GrayPage image;
    if (!pdf_check::RenderPage(path, page, kDpi, dir.File("page"), &image)) return false;
    *out = {image.width, image.height, image.pixels};
    return true;
  }
  ps_check::GrayImage upright;
  if (!ps_check::RenderPostScriptPage(path, paper, kDpi, page, dir.path(), &upright)) return false;
  out->width = upright.height;
  out->height = upright.width;
  out->pixels.assign(upright.pixels.size(), 255);
  for (int c = 0; c < out->width; ++c)
    for (int r = 0; r < out->height; ++r)
      out->pixels[static_cast<std::size_t>(r) * out->width + c] =
          static_cast<unsigned char>(upright.At(r, upright.height - 1 - c));
  return true;
}

// The length in mm of the longest run of ink along x (across) or y within
// 1 mm of the line at `at` mm (y for a bar across, x for an upright one),
// less the ticks' overhang: a bar's length from its first tick to its last.
double BarLength(const Landscape& page, bool upright, double at) {
  int longest = 0;
  const int lines = upright ? page.width : page.height;
  const int centre = upright ? static_cast<int>(at * kPixelsPerMm)
                             : page.height - static_cast<int>(at * kPixelsPerMm);
  for (int line = std::max(0, centre - 10); line <= std::min(lines - 1, centre + 10); ++line) {
    int run = 0;
    const int along = upright ? page.height : page.width;
    for (int i = 0; i < along; ++i) {
      const bool ink = upright ? page.Ink(line, i) : page.Ink(i, line);
      run = ink ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest / kPixelsPerMm - kLineWidth;
}

TEST(CalibrationPage, BarsMeasure250And180MmAndViewersPrintAtActualSize) {
  TempDir dir;
  const struct {
    PaperSize paper;
    OutputFormat format;
  } cases[] = {{Letter, Pdf}, {A4, Pdf}, {Letter, Ps}, {A3, Ps}};
  for (const auto& c : cases) {
    const std::string name = CalibrationFileName(c.paper, c.format);
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    ASSERT_TRUE(Written(MakeCalibrationFile(path, c.paper, c.format)));
    const bool ps = c.format == Ps;
    if (ps) {
      EXPECT_TRUE(ps_check::RenderPostScript(path, c.paper, 20, dir.path()).Clean());
    } else {
      EXPECT_EQ(pdf_check::CheckPdf(path), "");
      EXPECT_EQ(ReadWholeFile(path).compare(0, 8, "%PDF-1.6"), 0);
      const std::string catalog =
          testing_support::RunCommand("qpdf --show-object=1 " + testing_support::ShellQuote(path))
              .output;
      EXPECT_NE(catalog.find("/ViewerPreferences << /PrintScaling /None >>"), std::string::npos)
          << catalog;
    }
    Landscape page;
    ASSERT_TRUE(Render(path, ps, c.paper, 1, dir, &page));
    const double pageLong = PageLongPt(c.paper) / kPointsPerMm;
    const double pageShort = PageShortPt(c.paper) / kPointsPerMm;
    const double across = BarLength(page, false, (pageShort - 180) / 2);
    const double up = BarLength(page, true, (pageLong - 250) / 2);
    EXPECT_NEAR(across, 250, 0.15);
    EXPECT_NEAR(up, 180, 0.15);
    std::printf("%s: bars %.2f and %.2f mm\n", name.c_str(), across, up);
  }
  EXPECT_EQ(StatusText(MakeCalibrationFile(dir.File("c.svg"), Letter, Svg)),
            "The calibration page is written as PDF or PostScript");
}

// A tiled arch on A4: sheet A1 is the second page.
CurveRequest TiledArch(OutputFormat format, const std::string& path) {
  CurveRequest request;
  request.sizeA = 1000;
  request.sizeB = 300;
  request.paper = A4;
  request.format = format;
  request.path = path;
  return request;
}

TEST(PrinterCorrection, SheetBarsMeasure100MmOrTheirCorrectedLengths) {
  TempDir dir;
  const struct {
    const char* what;
    OutputFormat format;
    double x, y;  // measured; 0: no correction
  } cases[] = {
      {"PDF without a correction", Pdf, 0, 0},
      {"PostScript without a correction", Ps, 0, 0},
      {"PDF of a printer 1 % long across and short upright", Pdf, 252.5, 178.2},
      {"PostScript of a printer at the ranges' far ends", Ps, 237.5, 189},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool ps = c.format == Ps;
    const std::string path = dir.File(ps ? "arch.ps" : "arch.pdf");
    CurveRequest request = TiledArch(c.format, path);
    request.correction.measuredX = c.x;
    request.correction.measuredY = c.y;
    const FileResult result = MakeCurveFile(request);
    ASSERT_TRUE(Written(result)) << StatusText(result);
    ASSERT_GT(result.sheets, 1);
    const double fx = c.x > 0 ? 250 / c.x : 1, fy = c.y > 0 ? 180 / c.y : 1;
    const double tolerance = c.x > 0 ? 0.3 : 0.15;
    Landscape page;
    ASSERT_TRUE(Render(path, ps, A4, 2, dir, &page));
    // The bar across lies 11 mm up, the upright one 6 mm from the right
    // edge of the page as drawn, which the correction makes the paper's.
    const double across = BarLength(page, false, 11 * fy);
    const double up = BarLength(page, true, 297 - 6 * fx);
    EXPECT_NEAR(across, 100 * fx, tolerance);
    EXPECT_NEAR(up, 100 * fy, tolerance);
    std::printf("%s: bars %.2f (%.2f due) and %.2f mm (%.2f due)\n", c.what, across, 100 * fx, up,
                100 * fy);
    const std::string text = ps ? ps_check::ExtractText(path, A4) : pdf_check::PageText(path);
    EXPECT_EQ(text.find("Printer correction") != std::string::npos, c.x > 0);
    if (!ps) {
      EXPECT_EQ(pdf_check::CheckPdf(path), "");
    }
  }
}

// Every page of every layout carries the note: the one and two pages, the
// tiled sheets and their assembly page, the station table's pages and the
// CSV curve's own pages.
TEST(PrinterCorrection, EveryLayoutNamesItAndDrawingsAndPointsIgnoreIt) {
  TempDir dir;
  auto lopsided = std::make_shared<CurvePoints>();
  lopsided->x = {-100, -40, 30, 100};
  lopsided->y = {0, 30, 12, 0};
  lopsided->count = 4;
  const struct {
    const char* what;
    OutputFormat format;
    CurveKind kind;
    double width, height, stations;
  } layouts[] = {
      {"one PDF page", Pdf, Cycloid, 200, 20, 0},
      {"two PDF pages", Pdf, Cycloid, 400, 20, 0},
      {"one PostScript page", Ps, Cycloid, 200, 20, 0},
      {"two PostScript pages", Ps, Cycloid, 400, 20, 0},
      {"PDF tiled sheets and their assembly page", Pdf, Cycloid, 900, 300, 0},
      {"PostScript tiled sheets and their assembly page", Ps, CircularArch, 900, 300, 0},
      {"PDF page and its station table", Pdf, Catenary, 200, 20, 10},
      {"PostScript page and its station table", Ps, Catenary, 200, 20, 10},
      {"PDF sheets and their station table", Pdf, Catenary, 1200, 900, 100},
      {"the CSV curve's own PDF page", Pdf, CsvCurve, 0, 0, 0},
  };
  for (const auto& c : layouts) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File(c.format == Ps ? "t.ps" : "t.pdf");
    CurveRequest request;
    request.kind = c.kind;
    if (c.kind == CsvCurve) {
      request.points = lopsided;
    } else {
      request.sizeA = c.width;
      request.sizeB = c.height;
    }
    request.stationSpacing = c.stations;
    request.format = c.format;
    request.path = path;
    request.correction = {252.5, 178.2, "office"};
    const FileResult result = MakeCurveFile(request);
    ASSERT_TRUE(Written(result)) << StatusText(result);
    const std::string text =
        c.format == Ps ? ps_check::ExtractText(path, Letter) : pdf_check::PageText(path);
    std::size_t notes = 0;
    for (std::size_t at = text.find("Printer correction x 0.9901, y 1.0101 (printer office)");
         at != std::string::npos; at = text.find("Printer correction", at + 1))
      ++notes;
    // The pages as Ghostscript renders them, or as poppler counts them.
    const std::string quoted = testing_support::ShellQuote(path);
    const std::string counted =
        c.format == Ps
            ? RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + quoted +
                         " </dev/null 2>&1 | grep -c HiResBoundingBox")
                  .output
            : RunCommand("pdfinfo " + quoted + " | sed -n 's/^Pages: *//p'").output;
    const std::size_t pages = static_cast<std::size_t>(std::atoi(counted.c_str()));
    EXPECT_GE(pages, 1u) << counted;
    EXPECT_EQ(notes, pages) << text;
    if (c.format == Pdf) {
      EXPECT_EQ(pdf_check::CheckPdf(path), "");
    }
  }
  for (OutputFormat format : {Dxf, Svg, Csv, Hpgl}) {
    CurveRequest plain;
    plain.format = format;
    plain.path = dir.File("plain");
    CurveRequest corrected = plain;
    corrected.path = dir.File("corrected");
    corrected.correction = {252.5, 178.2, ""};
    ASSERT_TRUE(Written(MakeCurveFile(plain)));
    ASSERT_TRUE(Written(MakeCurveFile(corrected)));
    EXPECT_EQ(ReadWholeFile(plain.path), ReadWholeFile(corrected.path)) << OutputExtension(format);
  }
}

}  // namespace
