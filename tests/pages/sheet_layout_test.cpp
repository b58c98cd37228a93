// How tiled sheets are laid out: the strip neighbouring sheets share, as the
// sheets print their ranges, and which way the sheets stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "curves/units.h"
#include "pages/sheet_grid.h"
#include "request/curve_requests.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::TempDir;

// The x range sheet `name` prints in its margin, in the sheet's unit.
bool RangeOf(const std::string& text, const std::string& name, const char* unit, double* left,
             double* right) {
  // The ", row" after the name keeps "A1" from matching the start of "A10, row". The search for "x
  // " starts at that heading, so a range printed earlier for another sheet is not picked up.
  const std::size_t sheet = text.find(name + ", row");
  if (sheet == std::string::npos) return false;
  const std::size_t at = text.find("x ", sheet);
  const std::string format = std::string("x %lf to %lf ") + unit;
  // The npos test must come first, because c_str() + at is only a usable pointer when the text was
  // found. A count of 2 means both ends were converted.
  return at != std::string::npos && std::sscanf(text.c_str() + at, format.c_str(), left, right) == 2;
}

TEST(SheetLayout, NeighboursShareTheOverlapTheyName) {
  TempDir dir;
  const struct {
    bool mm;
    double overlap;  // in the unit; 0: the default
    double shared;   // the ranges' overlap, in the unit
    const char* named;
  } cases[] = {
      {true, 0, 10, "overlap 10 mm"},
      {true, 5, 5, "overlap 5 mm"},
      {true, 30, 30, "overlap 30 mm"},
      {false, 1.2, 1.2, "overlap 1.20 in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    CurveRequest request;
    request.unitIsMm = c.mm;
    // The inch case divides the same millimetre sizes, so both units ask for a curve of one
    // physical size.
    request.sizeA = c.mm ? 1000 : 1000 / kMmPerInch;
    request.sizeB = c.mm ? 300 : 300 / kMmPerInch;
    request.overlap = c.overlap;
    request.path = dir.File("tiled.pdf");
    const FileResult result = MakeCurveFile(request);
    ASSERT_TRUE(Written(result)) << StatusText(result);
    ASSERT_EQ(pdf_check::CheckPdf(request.path), "");
    const std::string text = pdf_check::PageText(request.path);
    double left1 = 0, right1 = 0, left2 = 0, right2 = 0;
    ASSERT_TRUE(RangeOf(text, "A1", c.mm ? "mm" : "in", &left1, &right1)) << text;
    ASSERT_TRUE(RangeOf(text, "A2", c.mm ? "mm" : "in", &left2, &right2)) << text;
    // A1 ends at right1 and A2 begins at left2, so the difference is the strip printed on both:
    // ends of 200 and 170 would give 30. The tolerance leaves room for two ends each rounded to a
    // tenth of a millimetre (0.05 + 0.05 = 0.1), or to a hundredth of an inch.
    EXPECT_NEAR(right1 - left2, c.shared, c.mm ? 0.11 : 0.011);
    EXPECT_NE(text.find(c.named), std::string::npos);
  }
}

// A polyline from (0, 0) to (width, height).
CurvePoints Diagonal(double width, double height) {
  CurvePoints line;
  // The points are written by index, so room for them must exist first. The count is set
  // afterwards to say that two are in use.
  line.Reserve(2);
  line.x[0] = 0;
  line.y[0] = 0;
  line.x[1] = width;
  line.y[1] = height;
  line.count = 2;
  return line;
}

TEST(SheetLayout, AutoStandsTheSheetsAsFewestPrint) {
  const struct {
    const char* what;
    double width, height;
    SheetOrientation asked;
    bool upright;
  } cases[] = {
      {"a tall curve, auto", 200, 1500, SheetOrientation::Fewest, true},
      {"a wide curve, auto", 1500, 200, SheetOrientation::Fewest, false},
      {"a tall curve, landscape as asked", 200, 1500, SheetOrientation::Landscape, false},
      {"a wide curve, upright as asked", 1500, 200, SheetOrientation::Upright, true},
      {"a tie (one sheet either way) keeps landscape", 50, 50, SheetOrientation::Fewest, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PageSettings settings;
    settings.sheets = c.asked;
    SheetCount count;
    const SheetGrid grid = GridFor(Diagonal(c.width, c.height), settings, &count);
    // In the tie case both ways need one sheet, so the count cannot decide and only this check
    // holds the choice to landscape.
    EXPECT_EQ(grid.page.upright, c.upright);
    SheetCount landscape, upright;
    // The grid and count under test are already taken, so the same settings can be reused to lay
    // the curve out both ways for comparison.
    settings.sheets = SheetOrientation::Landscape;
    GridFor(Diagonal(c.width, c.height), settings, &landscape);
    settings.sheets = SheetOrientation::Upright;
    GridFor(Diagonal(c.width, c.height), settings, &upright);
    std::printf("%s: %.0f landscape, %.0f upright sheets\n", c.what, landscape.sheets,
                upright.sheets);
    // An orientation that was asked for may cost more sheets than the other, so the minimum is
    // required only of Fewest.
    if (c.asked == SheetOrientation::Fewest) {
      EXPECT_EQ(count.sheets, std::min(landscape.sheets, upright.sheets));
    }
  }
}

TEST(SheetLayout, UprightSheetsAreUprightPagesAfterALandscapeAssemblyPage) {
  TempDir dir;
  CurveRequest request;
  request.sizeA = 300;
  request.sizeB = 1200;
  request.sheets = SheetOrientation::Upright;
  request.path = dir.File("upright.pdf");
  const FileResult result = MakeCurveFile(request);
  ASSERT_TRUE(Written(result)) << StatusText(result);
  ASSERT_EQ(pdf_check::CheckPdf(request.path), "");
  // Given a page range, pdfinfo prints one size line for each page instead of a single "Page
  // size". Letter is 8.5 x 11 in, so its long side is 11 * 72 = 792 points.
  const std::string info = testing_support::RunCommand(
      "pdfinfo -f 1 -l 2 " + testing_support::ShellQuote(request.path)).output;
  EXPECT_NE(info.find("Page    1 size:  792 x 612 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  612 x 792 pts"), std::string::npos) << info;
}

}  // namespace
