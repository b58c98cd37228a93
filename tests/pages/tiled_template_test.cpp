// Tiled templates as the file requests write them: read by their consumers,
// and measured on their pages rendered at 254 dpi (10 pixels to the mm). The
// positions of the sheets are taken from what each sheet prints in its
// margin ("x -539.1 to -262.0 mm, y 145.0 to 319.9 mm"), as someone laying
// the sheets out would take them, and the curve from its own point functions.
#include "pages/tiled_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "curves/catenary.h"
#include "curves/trochoid.h"
#include "curves/units.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"
#include "tests/tools/tiled_sheets.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using tiled_sheets::Page;
using tiled_sheets::PdfPageText;
using tiled_sheets::RenderPdf;
using tiled_sheets::Window;
using tiled_sheets::WindowPrinted;

constexpr int kDpi = 254;              // 10 pixels per mm
constexpr double kPixelsPerMm = 10.0;  // at kDpi

// A curve of a computed kind: an arch W wide and H high, or a catenary of span
// L and depth D, in mm.
struct Curve {
  const char* what;
  bool catenary;
  double a, b;
  int percent;
  PaperSize paper;
  double scaleWidth;
};

// The three cases that lost part of their curve on the old pages, and an
// arch as high as it is wide.
const Curve kMeasuredCases[] = {
    {"an arch 1000 by 300 on A4", false, 1000, 300, 115, A4, 1},
    {"a kiln arch: a catenary of 1200 span and 900 depth on Letter", true, 1200, 900, 115, Letter,
     1},
    {"an arch 400 by 50, 1.5 times as wide, on Letter", false, 400, 50, 115, Letter, 1.5},
    {"an arch 200 by 200 on Letter", false, 200, 200, 100, Letter, 1},
};

PageSettings SettingsOf(const Curve& c, const std::string& title = "") {
  PageSettings settings;
  settings.paper = c.paper;
  settings.scale.width = c.scaleWidth;
  settings.title = title;
  return settings;
}

// The curve's file in format (Ps or Pdf) as its request writes it, the sizes
// given in mm and turned into the settings' unit. The format's writer is
// called directly: the 500-sheet cases are wider than the window's range.
FileResult Make(const Curve& c, int format, const std::string& path,
                const PageSettings& settings) {
  const double unit = settings.unitIsMm ? 1 : kMmPerInch;
  const CurveRequest request =
      testing_support::KindRequest(c.catenary ? Catenary : Cycloid, path, c.a / unit, c.b / unit,
                                   c.percent, static_cast<OutputFormat>(format), settings);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const FileResult result = testing_support::WriteWithoutRangeCheck(request);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return result;
}

// The printed sheets of a tiled template of paper, or -1 when the result is
// not one or its status line does not say so.
int SheetsOf(const FileResult& result, const std::string& path, PaperSize paper) {
  if (!Written(result) || result.sheets <= 0 || result.sheetPaper != PaperName(paper)) return -1;
  const std::string status = "Created file " + path + ": " + std::to_string(result.sheets) +
                             " sheets of " + PaperName(paper) + " and an assembly page";
  return StatusText(result) == status ? result.sheets : -1;
}

int PdfPages(const std::string& path) {
  const auto run = RunCommand("qpdf --show-npages " + ShellQuote(path));
  return run.exitCode == 0 ? std::atoi(run.output.c_str()) : -1;
}

// Ghostscript renders the landscape page upright: its long side runs up the
// raster, its lower edge along the raster's right edge.
Page FromPs(const ps_check::GrayImage& image) {
  Page page{image.height, image.width, {}};
  page.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int j = 0; j < page.height; ++j)
    for (int i = 0; i < page.length; ++i)
      page.pixels[static_cast<std::size_t>(j) * page.length + i] =
          static_cast<unsigned char>(image.At(image.width - 1 - j, image.height - 1 - i));
  return page;
}

// The centres (pixels along the long side) of the runs of pixels in row j,
// from i0 to i1, whose grey lies within [darkest, lightest].
std::vector<double> RunCentres(const Page& page, int j, int i0, int i1, int darkest, int lightest) {
  std::vector<double> centres;
  int start = -1;
  for (int i = i0; i <= i1 + 1; ++i) {
    const bool in = i <= i1 && page.At(i, j) >= darkest && page.At(i, j) <= lightest;
    if (in && start < 0) start = i;
    if (!in && start >= 0) {
      centres.push_back((start + i - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

// The check bar of a sheet lies 11 mm up, from 140 mm left of the page's
// right edge; its ticks rise above it, its length is written after it.
// Returns the distance in mm from its first tick to its last, looking up to
// 1.5 mm past the length it should have, and the tick count.
double CheckBarLength(const Page& page, double length, int* ticks) {
  const int j = static_cast<int>(11.6 * kPixelsPerMm);
  const int start = page.length - static_cast<int>(141.5 * kPixelsPerMm);
  const int end = page.length - static_cast<int>((140 - length - 1.5) * kPixelsPerMm);
  const std::vector<double> centres = RunCentres(page, j, start, end, 0, 63);
  *ticks = static_cast<int>(centres.size());
  return centres.empty() ? 0 : (centres.back() - centres.front()) / kPixelsPerMm;
}

// The vertical grid lines (light grey) crossing the window at drawing height
// y, as drawing x coordinates; the window's lower left corner lies 10 mm from
// the page's left edge and 25 mm from its lower edge.
// The strip neighbouring sheets share, by default.
constexpr double kOverlapMm = 10;

std::vector<double> GridLinesAt(const Page& page, const Window& w, double y) {
  const int j = static_cast<int>(std::lround((25 + y - w.bottom) * kPixelsPerMm));
  const int i0 = static_cast<int>(10.5 * kPixelsPerMm);
  const int i1 = static_cast<int>((10 + (w.right - w.left) - 0.5) * kPixelsPerMm);
  std::vector<double> lines;
  for (double centre : RunCentres(page, j, i0, i1, 140, 200)) {
    const double x = (centre + 0.5) / kPixelsPerMm - 10 + w.left;
    // The overlap strips' dashed inner edges are as light: not grid lines.
    const bool stripEdge = std::fabs(x - (w.left + kOverlapMm)) < 0.5 ||
                           std::fabs(x - (w.right - kOverlapMm)) < 0.5;
    if (!stripEdge) lines.push_back(x);
  }
  return lines;
}

TEST(TiledTemplate, MeasuredCasesComeOutWholeOnSheetsInBothDialects) {
  TempDir dir;
  const std::string title = "Kiln (arch) \\ \xc3\xa4";
  for (const Curve& c : kMeasuredCases) {
    for (int format : {Pdf, Ps}) {
      const std::string path = dir.File(format == Pdf ? "tiled.pdf" : "tiled.ps");
      const std::string label = std::string(c.what) + (format == Pdf ? ", PDF" : ", PostScript");
      const FileResult result = Make(c, format, path, SettingsOf(c, title));
      const int sheets = SheetsOf(result, path, c.paper);
      ASSERT_GT(sheets, 1) << label << ": " << StatusText(result);
      if (format == Ps) {
        const auto rendering = ps_check::RenderPostScript(path, c.paper, 10, dir.path());
        EXPECT_TRUE(rendering.Clean()) << label << ": " << rendering.messages;
        EXPECT_EQ(rendering.pages.size(), static_cast<std::size_t>(sheets) + 1) << label;
        EXPECT_NE(ps_check::ExtractText(path, c.paper).find(title), std::string::npos) << label;
        continue;
      }
      EXPECT_EQ(pdf_check::CheckPdf(path), "") << label;
      ASSERT_EQ(PdfPages(path), sheets + 1) << label;
      const std::string assembly = PdfPageText(path, 1);
      EXPECT_NE(assembly.find(title), std::string::npos) << label;
      EXPECT_NE(assembly.find(std::to_string(sheets) + " sheets of " + PaperName(c.paper)),
                std::string::npos)
          << label;

      // Every point of the curve, from its own point function, is inked on
      // some sheet, at the place its printed window gives.
      const tiled_sheets::Sheets read = tiled_sheets::ReadSheets(path, sheets, dir);
      ASSERT_EQ(read.fault, "") << label;
      const Scale scale{c.scaleWidth, 1};
      int missing = 0;
      for (int k = 0; k <= 400; ++k) {
        const double p = c.percent / 100.0, f = 2.0 * k / 400 - 1;
        double point[2];
        if (c.catenary) {
          CatenaryPoint(CatenaryParameter(c.a / 2, c.b), f * p * c.a / 2, scale, point);
        } else {
          TrochoidPoint(TrochoidR(c.a), Trochoidr(c.b), f * p * kPi, scale, point);
        }
        missing += tiled_sheets::InkedOnSomeSheet(read, point[0], point[1]) ? 0 : 1;
      }
      EXPECT_EQ(missing, 0) << label << ": points of the curve on no sheet";
    }
  }
}

// On a sheet rendered at 254 dpi the check bar is 100 mm (4 inches in inch
// mode) from its first tick to its last, and the grid lines lie 50 mm (2
// inches) apart at the drawing coordinates the sheet's margin gives, each
// within 0.2 mm; in PDF and in PostScript, and on a page cut from a roll.
TEST(TiledTemplate, CheckBarAndGridMeasureTrueAt254Dpi) {
  TempDir dir;
  const Curve arch = kMeasuredCases[0];
  Paper roll;
  ASSERT_EQ(RollPaper(610, false, &roll), "");
  const struct {
    int format;
    bool mm;
    double bar, step;
    int ticks;
    bool onRoll;  // a 430 mm arch on one page of a 610 mm roll
  } cases[] = {{Pdf, true, 100, 50, 11, false},
               {Ps, true, 100, 50, 11, false},
               {Pdf, false, 4 * 25.4, 2 * 25.4, 9, false},
               {Pdf, true, 100, 50, 11, true}};
  for (const auto& c : cases) {
    const std::string label = std::string(c.format == Pdf ? "PDF" : "PostScript") +
                              (c.mm ? ", mm" : ", inches") + (c.onRoll ? ", roll" : "");
    PageSettings settings = SettingsOf(arch);
    settings.unitIsMm = c.mm;
    const std::string path = dir.File(c.format == Pdf ? "bar.pdf" : "bar.ps");
    // Sheet A1: the second page, after the assembly page; a roll's only page.
    int sheetPage = 2;
    if (c.onRoll) {
      settings.paper = roll;
      const Curve small = {"an arch 400 by 50", false, 400, 50, 100, A4, 1};
      const FileResult result = Make(small, c.format, path, settings);
      ASSERT_TRUE(Written(result)) << label;
      ASSERT_EQ(result.sheets, 1) << label;
      ASSERT_FALSE(result.assemblyPage) << label;
      sheetPage = 1;
    } else {
      ASSERT_GT(SheetsOf(Make(arch, c.format, path, settings), path, arch.paper), 0) << label;
    }
    // Its window as the PDF's margin prints it.
    Page page;
    Window w;
    if (c.format == Pdf) {
      ASSERT_TRUE(RenderPdf(path, sheetPage, kDpi, dir, &page)) << label;
      w = WindowPrinted(PdfPageText(path, sheetPage), c.mm ? "mm" : "in");
      ASSERT_TRUE(w.found) << label;
      if (!c.mm) w = {w.left * 25.4, w.right * 25.4, w.bottom * 25.4, w.top * 25.4, true};
    } else {
      ps_check::GrayImage image;
      ASSERT_TRUE(ps_check::RenderPostScriptPage(path, arch.paper, kDpi, 2, dir.path(), &image));
      page = FromPs(image);
      w = WindowPrinted(ps_check::ExtractText(path, arch.paper), "mm");
      ASSERT_TRUE(w.found) << label;
    }
    int ticks = 0;
    const double bar = CheckBarLength(page, c.bar, &ticks);
    EXPECT_NEAR(bar, c.bar, 0.2) << label;
    EXPECT_EQ(ticks, c.ticks) << label;
    // A height between two horizontal grid lines, clear of their labels.
    const double y = (std::floor(w.bottom / c.step) + 1.5) * c.step;
    const std::vector<double> lines = GridLinesAt(page, w, y);
    ASSERT_GE(lines.size(), 4u) << label;
    double worstApart = 0, worstPlace = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const double place = lines[k] - c.step * std::round(lines[k] / c.step);
      EXPECT_NEAR(place, 0, 0.2) << label << ": grid line at " << lines[k];
      worstPlace = std::max(worstPlace, std::fabs(place));
      if (k > 0) {
        EXPECT_NEAR(lines[k] - lines[k - 1], c.step, 0.2) << label;
        worstApart = std::max(worstApart, std::fabs(lines[k] - lines[k - 1] - c.step));
      }
    }
    std::printf("%s: check bar %.2f mm (%.2f due), grid lines %.2f mm apart within %.2f mm, at "
                "their coordinates within %.2f mm\n",
                label.c_str(), bar, c.bar, c.step, worstApart, worstPlace);
  }
}

// Sheets A1 and A2 of the arch share 10 mm of the drawing. The curve's
// pixels there, taken to drawing coordinates through each sheet's printed
// window, land on the same places within 0.2 mm (either way round), and lie
// within 0.2 mm of the true curve's line.
TEST(TiledTemplate, NeighboursShowTheCurveAtTheSameDrawingCoordinates) {
  TempDir dir;
  const Curve arch = kMeasuredCases[0];
  const std::string path = dir.File("neighbours.pdf");
  ASSERT_GT(SheetsOf(Make(arch, Pdf, path, SettingsOf(arch)), path, arch.paper), 2);
  struct Pixel {
    double x, y;
  };
  std::vector<Pixel> seen[2];
  Window windows[2] = {WindowPrinted(PdfPageText(path, 2), "mm"),
                       WindowPrinted(PdfPageText(path, 3), "mm")};
  ASSERT_TRUE(windows[0].found && windows[1].found);
  ASSERT_NEAR(windows[0].right - windows[1].left, 10, 0.11) << "the overlap strip";
  const double stripLeft = windows[1].left, stripRight = windows[0].right;
  for (int s = 0; s < 2; ++s) {
    Page page;
    ASSERT_TRUE(RenderPdf(path, 2 + s, kDpi, dir, &page));
    const Window& w = windows[s];
    for (int j = 0; j < page.height; ++j) {
      for (int i = 0; i < page.length; ++i) {
        if (!page.Black(i, j)) continue;
        const double x = (i + 0.5) / kPixelsPerMm - 10 + w.left;
        const double y = (j + 0.5) / kPixelsPerMm - 25 + w.bottom;
        // Inside the strip, clear of the windows' borders, and away from
        // the grid's crosses and labels (within a few mm above each
        // horizontal grid line and of each vertical one).
        const double aboveLine = y - 50 * std::floor(y / 50);
        const double besideLine = std::fabs(x - 50 * std::round(x / 50));
        if (x < stripLeft + 0.6 || x > stripRight - 0.6 || y < w.bottom + 5 || y > w.top - 0.6 ||
            aboveLine < 5 || aboveLine > 47 || besideLine < 3)
          continue;
        seen[s].push_back({x, y});
      }
    }
  }
  ASSERT_GT(seen[0].size(), 100u) << "the curve crosses the strip";
  ASSERT_GT(seen[1].size(), 100u);
  // The curve is 0.3 mm wide: its pixels lie within 0.15 mm of its line,
  // plus up to a pixel that the stroke only touches, plus the 0.05 mm in x
  // and in y to which the window is printed.
  const double R = TrochoidR(arch.a), r = Trochoidr(arch.b);
  // Distance to the curve's left half, sampled finely as a polyline.
  std::vector<Pixel> line;
  for (int k = -4000; k <= 0; ++k) {
    double point[2];
    TrochoidPoint(R, r, kPi * 1.15 * k / 4000, Scale(), point);
    line.push_back({point[0], point[1]});
  }
  auto distanceToCurve = [&](const Pixel& p) {
    double best = 1e9;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      const double dx = line[k + 1].x - line[k].x, dy = line[k + 1].y - line[k].y;
      const double t = std::clamp(((p.x - line[k].x) * dx + (p.y - line[k].y) * dy) /
                                      (dx * dx + dy * dy), 0.0, 1.0);
      best = std::min(best, std::hypot(line[k].x + t * dx - p.x, line[k].y + t * dy - p.y));
    }
    return best;
  };
  for (int s = 0; s < 2; ++s) {
    double worstNeighbour = 0, worstCurve = 0;
    for (const Pixel& p : seen[s]) {
      double nearest = 1e9;
      for (const Pixel& q : seen[1 - s]) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
      worstNeighbour = std::max(worstNeighbour, nearest);
    }
    for (std::size_t k = 0; k < seen[s].size(); k += 7)
      worstCurve = std::max(worstCurve, distanceToCurve(seen[s][k]));
    EXPECT_LE(worstNeighbour, 0.2) << "sheet " << (s == 0 ? "A1" : "A2");
    EXPECT_LE(worstCurve, 0.15 + 0.1 + 0.07) << "sheet " << (s == 0 ? "A1" : "A2");
    std::printf("sheet %s: %zu curve pixels in the overlap, each within %.2f mm of one on its "
                "neighbour and %.2f mm of the curve's line\n",
                s == 0 ? "A1" : "A2", seen[s].size(), worstNeighbour, worstCurve);
  }
}

// 500 sheets are written, 501 are refused with nothing written: arches 1 mm
// high and W long on Letter have a region W + 20 by 21 mm, one row and
// ceil((W + 10) / 249.404) columns: 500 up to W = 124692.
TEST(TiledTemplate, AtMost500SheetsAreWritten) {
  TempDir dir;
  const Curve longest = {"500 sheets", false, 124690, 1, 100, Letter, 1};
  const std::string path = dir.File("longest.pdf");
  const FileResult result = Make(longest, Pdf, path, SettingsOf(longest));
  EXPECT_EQ(SheetsOf(result, path, Letter), 500);
  EXPECT_EQ(StatusText(result), "Created file " + path + ": 500 sheets of Letter and an assembly page");
  EXPECT_EQ(PdfPages(path), 501);
  const auto qpdf = RunCommand("qpdf --check " + ShellQuote(path));
  EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output;

  const struct {
    const char* what;
    Curve curve;
    int format;
    const char* status;
  } refused[] = {
      {"501 sheets of Letter", {"", false, 124700, 1, 100, Letter, 1}, Pdf,
       "This curve needs 501 sheets of Letter; at most 500 are written: choose a larger paper, or "
       "DXF or CSV"},
      // 200000 mm at 2 times the width of a 10000 mm arch at 1000 %: region
      // 200020 mm, ceil(200010 / 389.812) = 514 columns of A3.
      {"the widest arch of the window on A3", {"", false, 10000, 1, 1000, A3, 2}, Ps,
       "This curve needs 514 sheets of A3; at most 500 are written: choose a larger paper, or DXF "
       "or CSV"},
  };
  for (const auto& c : refused) {
    const std::string target = dir.File(c.format == Pdf ? "refused.pdf" : "refused.ps");
    const FileResult result = Make(c.curve, c.format, target, SettingsOf(c.curve));
    EXPECT_EQ(result.outcome, Outcome::Refused) << c.what;
    EXPECT_EQ(StatusText(result), c.status) << c.what;
    EXPECT_FALSE(FileExists(target)) << c.what;
    testing_support::WriteWholeFile(target, "an older file");
    EXPECT_EQ(StatusText(Make(c.curve, c.format, target, SettingsOf(c.curve))), c.status)
        << c.what;
    EXPECT_EQ(ReadWholeFile(target), "an older file") << c.what << ": left as it was";
  }
}

// The sheet's margin in the words and number forms the layout promises, and
// the assembly page's count, steps and marks.
TEST(TiledTemplate, MarginsAndAssemblyPageSayWhereEachSheetGoes) {
  TempDir dir;
  const Curve arch = kMeasuredCases[0];
  for (bool mm : {true, false}) {
    PageSettings settings = SettingsOf(arch, "Arch");
    settings.unitIsMm = mm;
    const std::string path = dir.File("words.pdf");
    const int sheets = SheetsOf(Make(arch, Pdf, path, settings), path, arch.paper);
    ASSERT_GT(sheets, 0);
    const std::string a1 = PdfPageText(path, 2);
    EXPECT_NE(a1.find("A1, row A of 2, column 1 of 4"), std::string::npos) << a1;
    EXPECT_NE(a1.find("Neighbours: A2 right, B1 below"), std::string::npos) << a1;
    // The ranges line, read and written again in its promised form: one
    // decimal in mm, two in inches.
    const Window w = WindowPrinted(a1, mm ? "mm" : "in");
    ASSERT_TRUE(w.found) << a1;
    const char* form = mm ? "\nx %.1f to %.1f mm, y %.1f to %.1f mm\n"
                          : "\nx %.2f to %.2f in, y %.2f to %.2f in\n";
    char line[200];
    std::snprintf(line, sizeof line, form, w.left, w.right, w.bottom, w.top);
    EXPECT_NE(a1.find(line), std::string::npos) << line << " in " << a1;
    EXPECT_NE(a1.find(mm ? "100 mm" : "4 in"), std::string::npos);
    // pdftotext gives each run of blanks as one.
    std::string assembly;
    for (char c : PdfPageText(path, 1))
      if (c != ' ' || assembly.empty() || assembly.back() != ' ') assembly += c;
    for (const char* words :
         {"Print at 100 % / actual size", "Trim each sheet's left and top margin along its border",
          "overlapping the strips, and tape them where the grid", "A1", "B4"}) {
      EXPECT_NE(assembly.find(words), std::string::npos) << words;
    }
    EXPECT_NE(assembly.find(mm ? "W=1000.00, h=300.00 scale=1.000 1.000"
                               : "W=39.37, h=11.81 scale=1.000 1.000"),
              std::string::npos)
        << assembly;
    int notPrinted = 0;
    for (std::size_t at = assembly.find("not printed"); at != std::string::npos;
         at = assembly.find("not printed", at + 1))
      ++notPrinted;
    EXPECT_EQ(notPrinted, 4 * 2 - sheets);
  }
}

// Numbers keep the POSIX "." in a comma-decimal locale: the same bytes.
TEST(TiledTemplate, SameBytesInAGermanLocale) {
  TempDir dir;
  const Curve kiln = kMeasuredCases[1];
  auto write = [&](const std::string& tag) {
    for (int format : {Pdf, Ps})
      Make(kiln, format, dir.File(tag + (format == Pdf ? ".pdf" : ".ps")), SettingsOf(kiln, "K"));
  };
  write("posix");
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  write("german");
  std::setlocale(LC_ALL, previous.c_str());
  for (const char* extension : {".pdf", ".ps"}) {
    const std::string posix = ReadWholeFile(dir.File(std::string("posix") + extension));
    EXPECT_GT(posix.size(), 10000u);
    EXPECT_EQ(ReadWholeFile(dir.File(std::string("german") + extension)), posix) << extension;
  }
}

}  // namespace
