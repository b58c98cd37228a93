#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "curves/curve_points.h"
#include "pages/page_settings.h"
#include "request/curve_requests.h"
#include "tests/tools/dxf_check.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/small_tmpfs.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadDxfWithEzdxf;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::SmallTmpfs;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

CurvePoints Curve(const std::vector<double>& x, const std::vector<double>& y) {
  CurvePoints points;
  points.x = x;
  points.y = y;
  points.count = static_cast<int>(x.size());
  return points;
}

// n points 3 mm apart from x = 0, rising 0.1 mm each: asymmetric, so a
// swapped or shifted range shows in the coordinates.
CurvePoints Ramp(int n) {
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    x.push_back(3.0 * i);
    y.push_back(0.1 * i);
  }
  return Curve(x, y);
}

int PdfPages(const std::string& path) {
  const auto run = RunCommand("qpdf --show-npages " + ShellQuote(path));
  return run.exitCode == 0 ? std::atoi(run.output.c_str()) : -1;
}

// The content streams of a PDF, in file order.
std::vector<std::string> Streams(const std::string& bytes) {
  std::vector<std::string> streams;
  for (std::size_t at = bytes.find("stream\r\n"); at != std::string::npos;
       at = bytes.find("stream\r\n", at + 1)) {
    if (at >= 3 && bytes.compare(at - 3, 3, "end") == 0) continue;
    const std::size_t start = at + 8;
    streams.push_back(bytes.substr(start, bytes.find("endstream", start) - start));
  }
  return streams;
}

// The path drawn after the curve's ".1 w": its first move and every line-to,
// the restarts at each 20th point left out.
std::vector<std::string> CurvePath(const std::string& page) {
  std::vector<std::string> points;
  std::size_t at = page.find(".1 w\r\n");
  const std::size_t end = page.find("Q\r\n", at);
  std::size_t line;
  for (at += 6; at < end; at = line + 2) {
    line = page.find("\r\n", at);
    const std::string text = page.substr(at, line - at);
    const char op = text.back();
    if ((op == 'm' && points.empty()) || op == 'l') points.push_back(text.substr(0, text.size() - 2));
  }
  return points;
}

// The curve read from points as its request writes it: width W for the
// diagnostic line, magnification 1, on the pages of `settings` (Letter, the
// caption on, no title, unscaled unless a test changes them). Returns the
// status line.
class CsvCurveFiles : public ::testing::Test {
 protected:
  std::string Make(const std::string& path, double W, int format) {
    CurveRequest request = testing_support::KindRequest(
        CsvCurve, path, W, 0, 100, static_cast<OutputFormat>(format), settings);
    request.points = std::make_shared<const CurvePoints>(curve);
    return testing_support::MadeStatus(request);
  }
  CurvePoints curve;
  PageSettings settings;
  TempDir dir;
};

TEST_F(CsvCurveFiles, CsvAndDxfHoldThePointsAsRead) {
  curve = Curve({0, 100, 200}, {0, 20, 0});
  const std::string csv = dir.File("curve.csv");
  ASSERT_EQ(Make(csv, 200, Csv), "Created file " + csv);
  EXPECT_EQ(ReadWholeFile(csv), "0.0000,0.0000\r\n100.0000,20.0000\r\n200.0000,0.0000\r\n");
  const std::string dxf = dir.File("curve.dxf");
  ASSERT_EQ(Make(dxf, 200, Dxf), "Created file " + dxf);
  const auto back = ReadDxfWithEzdxf(dxf);
  ASSERT_TRUE(back.accepted) << back.report;
  ASSERT_EQ(back.vertices.size(), 3u);
  EXPECT_DOUBLE_EQ(back.vertices[1].x, 100);
  EXPECT_DOUBLE_EQ(back.vertices[1].y, 20);
}

TEST_F(CsvCurveFiles, PostScriptIsRefused) {
  curve = Curve({0, 100, 200}, {0, 20, 0});
  const std::string path = dir.File("curve.ps");
  EXPECT_EQ(Make(path, 200, Ps), "PostScript is not written for a CSV curve: choose PDF, DXF, CSV, SVG or HPGL");
  EXPECT_FALSE(FileExists(path));
}

// An empty CSV file or a DXF polyline without a vertex is no curve either.
TEST_F(CsvCurveFiles, NoPointsAreRefusedInEveryFormat) {
  for (int format : {Csv, Dxf, Pdf}) {
    const std::string path = dir.File(std::string("none.") + OutputExtension(format));
    EXPECT_EQ(Make(path, 0, format), "Can't create curve: the CSV curve has no points") << path;
    EXPECT_FALSE(FileExists(path));
  }
}

TEST_F(CsvCurveFiles, PagesFollowTheWidthFromFirstToLastPoint) {
  struct Case {
    const char* what;
    double width, scaleWidth;
    int pages;
  };
  const Case cases[] = {
      {"268 mm fit on Letter", 268, 1, 1},
      {"269 mm do not", 269, 1, 2},
      {"275 mm at scale 0.5 stay on one page (the scale does not reach the drawing)", 275, 0.5,
       1},
  };
  for (const Case& c : cases) {
    settings.scale.width = c.scaleWidth;
    // The middle point lies outside: the width is taken from the ends only.
    // Every point still lies on its page (the pages are 279.4 mm long), so
    // the curve is not tiled.
    curve = Curve({0, -2, c.width}, {0, 5, 0});
    const std::string path = dir.File("pages.pdf");
    ASSERT_EQ(Make(path, c.width, Pdf), "Created file " + path) << c.what;
    EXPECT_EQ(PdfPages(path), c.pages) << c.what;
  }
}

// The diagnostic line goes to stderr, stdout stays clean; W is shown as given.
TEST_F(CsvCurveFiles, PlottedLineGoesToStderr) {
  curve = Curve({0, 100, 200}, {0, 20, 0});
  const std::string path = dir.File("traced.pdf");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const std::string status = Make(path, 123, Pdf);
  const std::string console = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, "Created file " + path);
  EXPECT_EQ(console, "Graph W=123, h=20 plotted\n");
  EXPECT_EQ(out, "");
}

TEST_F(CsvCurveFiles, TwoPagesOverlapAroundTheMiddlePoint) {
  curve = Ramp(101);  // 300 mm from the first to the last point
  const std::string path = dir.File("two.pdf");
  ASSERT_EQ(Make(path, 300, Pdf), "Created file " + path);
  ASSERT_EQ(pdf_check::CheckPdf(path), "");
  const auto pages = Streams(ReadWholeFile(path));
  ASSERT_EQ(pages.size(), 2u);
  const auto first = CurvePath(pages[0]), second = CurvePath(pages[1]);
  ASSERT_EQ(first.size(), 60u) << "points 0 to 59";
  EXPECT_EQ(first.front(), " 0.000  0.000");
  EXPECT_EQ(first.back(), "177.000  5.900");
  ASSERT_EQ(second.size(), 61u) << "points 40 to 100";
  EXPECT_EQ(second.front(), "120.000  4.000");
  EXPECT_EQ(second.back(), "300.000 10.000");
  for (const auto& page : pages) {
    EXPECT_NE(page.find("150.000  0.000 m\r\n150.000 10.000 l\r\n"), std::string::npos)
        << "middle guide at x[50]";
  }
  // Point 0 and point 40 come to lie 10 mm from the left edge of their page.
  EXPECT_NE(pages[0].find("1 0 0 1 -129.702 20 cm\r\n"), std::string::npos);
  EXPECT_NE(pages[1].find("1 0 0 1 -249.702 20 cm\r\n"), std::string::npos);
  // The chord runs from the first point towards the last, cut at index 60 / 40.
  EXPECT_NE(pages[0].find(" 0.000  0.000 m\r\n180.000  5.941 l\r\n"), std::string::npos);
  EXPECT_NE(pages[1].find("120.000  3.960 m\r\n300.000 10.000 l\r\n"), std::string::npos);
}

TEST_F(CsvCurveFiles, FewPointsFarApartStayWithinTheCurve) {
  struct Case {
    const char* what;
    std::vector<double> x, y;
    std::vector<std::size_t> pointsPerPage;
  };
  // Each half page puts its first point 10 mm from the left edge: a curve
  // 269 mm wide goes on two pages, and each page still holds all its points.
  std::vector<double> twentyX;
  for (int i = 0; i < 20; ++i) twentyX.push_back(14.16 * i);
  const Case cases[] = {
      {"three points on two pages: each draws all three", {0, 135, 269}, {0, 10, 0}, {3, 3}},
      {"twenty points: h = 10, so 0 .. 19 on both", twentyX, std::vector<double>(20, 1.0), {20, 20}},
      {"a single point collapses to a move and a stroke", {12}, {3}, {1}},
  };
  for (const Case& c : cases) {
    curve = Curve(c.x, c.y);
    const std::string path = dir.File("few.pdf");
    ASSERT_EQ(Make(path, 300, Pdf), "Created file " + path) << c.what;
    EXPECT_EQ(pdf_check::CheckPdf(path), "") << c.what;
    const auto pages = Streams(ReadWholeFile(path));
    ASSERT_EQ(pages.size(), c.pointsPerPage.size()) << c.what;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      EXPECT_EQ(CurvePath(pages[page]).size(), c.pointsPerPage[page]) << c.what << ", page " << page;
    }
  }
}

TEST_F(CsvCurveFiles, CaptionShowsTheSizesWithoutScale) {
  curve = Curve({-100, 0, 100}, {0, -20, 0});
  settings.title = "Arch (1)";
  const std::string path = dir.File("caption.pdf");
  ASSERT_EQ(Make(path, 200, Pdf), "Created file " + path);
  const std::string page = Streams(ReadWholeFile(path)).at(0);
  EXPECT_NE(page.find("BT\r\n/F1 12 Tf\r\n346 60 Td (W=200.00,  h=20.00) Tj\r\nET\r\n"),
            std::string::npos);
  EXPECT_NE(pdf_check::PageText(path).find("Arch (1)"), std::string::npos);
  settings.captionOn = false;
  ASSERT_EQ(Make(path, 200, Pdf), "Created file " + path);
  EXPECT_EQ(ReadWholeFile(path).find("W=200.00"), std::string::npos);
}

// The one page puts the middle between the first and the last point at the
// page's middle, wherever the points lie; a curve centred on x = 0 is written
// without a shift (as before). Measured on the page rendered at 10 px per mm.
TEST_F(CsvCurveFiles, OnePageIsCentredBetweenTheEndsAndFullSize) {
  settings.captionOn = false;
  const struct {
    const char* what;
    std::vector<double> x, y;
    const char* shift;  // the line after the page frame, "" for none
  } cases[] = {
      {"centred on x = 0", {-100, 100}, {0, 0}, ""},
      {"the three-point fixture, x 0 to 200", {0, 100, 200}, {0, 20, 0}, "1 0 0 1 -100.000 0 cm"},
      {"far from the origin, right to left", {1500, 1350, 1300}, {0, 10, 0},
       "1 0 0 1 -1400.000 0 cm"},
  };
  for (const auto& c : cases) {
    curve = Curve(c.x, c.y);
    const std::string path = dir.File("ruler.pdf");
    ASSERT_EQ(Make(path, 200, Pdf), "Created file " + path) << c.what;
    const std::string page = Streams(ReadWholeFile(path)).at(0);
    const std::size_t frame = page.find(" 50 cm\r\n");
    ASSERT_NE(frame, std::string::npos) << c.what;
    const std::string next = page.substr(frame + 8, page.find("\r\n", frame + 8) - frame - 8);
    if (*c.shift == 0) {
      EXPECT_EQ(next, "q") << c.what << ": no shift line";
    } else {
      EXPECT_EQ(next, c.shift) << c.what;
    }
    pdf_check::GrayPage image;
    ASSERT_TRUE(pdf_check::RenderPage(path, 1, 254, dir.File("ruler"), &image));  // 10 px per mm
    int left = image.width, right = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.At(x, y) >= 64) continue;  // the black curve, not the grey guide
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    ASSERT_GE(right, 0) << c.what << ": no curve on the page";
    EXPECT_NEAR(right - left + 1, 200 * 10, 2) << c.what << ": 200 mm at 10 px per mm";
    EXPECT_NEAR((left + right + 1) / 2.0, image.width / 2.0, 2) << c.what << ": centred";
  }
}

TEST_F(CsvCurveFiles, WriteFailuresAreReported) {
  curve = Ramp(1000);
  for (int format : {Csv, Dxf, Pdf}) {
    const std::string path = dir.File(std::string("missing/curve.") + OutputExtension(format));
    EXPECT_EQ(Make(path, 0, format), "Can't open file '" + path + "': No such file or directory");
  }
  SmallTmpfs disk;
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  const std::string old(50000, 'o');
  for (int format : {Csv, Dxf, Pdf}) {
    const std::string path = disk.File(std::string("curve.") + OutputExtension(format));
    WriteWholeFile(path, old);
    EXPECT_EQ(Make(path, 0, format), "Can't write file '" + path + "': No space left on device")
        << path;
    EXPECT_EQ(ReadWholeFile(path), old) << path;
    EXPECT_EQ(disk.Entries(), 1) << "no temporary file is left: " << path;
    std::remove(path.c_str());
  }
}

}  // namespace
