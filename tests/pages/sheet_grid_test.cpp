// The tiled layout's arithmetic, on polylines whose sheets are worked out by
// hand in the comments. Letter's landscape page is 792 by 612 points, 279.404
// by 215.904 mm at 2.8346 points to the mm, so its window is 259.404 by
// 180.904 and the grid steps 249.404 and 170.904; A3's window is 399.812 by
// 262.044 (steps 389.812 and 252.044).
#include "pages/sheet_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

CurvePoints Polyline(const std::vector<double>& x, const std::vector<double>& y) {
  CurvePoints points;
  points.x = x;
  points.y = y;
  points.count = static_cast<int>(x.size());
  return points;
}

// The names of the sheets that hold the curve, row A left to right, then B...
std::string PrintedNames(const SheetGrid& grid, const SheetCount& count) {
  std::string names;
  const int columns = static_cast<int>(grid.columns);
  for (int row = static_cast<int>(grid.rows) - 1; row >= 0; --row)
    for (int column = 0; column < columns; ++column)
      if (count.holds[static_cast<std::size_t>(row * columns + column)])
        names += (names.empty() ? "" : " ") + SheetName(grid, column, row);
  return names;
}

TEST(SheetGrid, WindowsOfEachPaper) {
  const struct {
    PaperSize paper;
    double width, height;
  } cases[] = {{Letter, 259.404, 180.904}, {Legal, 335.606, 180.904},
               {A4, 277.044, 174.906}, {A3, 399.812, 262.044}};
  for (const auto& c : cases) {
    const SheetGrid grid = GridOver({0, 0, 0, 0}, c.paper);
    EXPECT_NEAR(grid.windowWidth, c.width, 0.001) << PaperName(c.paper);
    EXPECT_NEAR(grid.windowHeight, c.height, 0.001) << PaperName(c.paper);
  }
}

TEST(SheetGrid, ColumnsRowsAndPrintedSheets) {
  const struct {
    const char* what;
    CurvePoints curve;
    PaperSize paper;
    double columns, rows, sheets;
    const char* printed;
  } cases[] = {
      // Region 20 by 20: one window holds it.
      {"a single point", Polyline({5}, {7}), Letter, 1, 1, 1, "A1"},
      // Region 1020 by 20: ceil(1010 / 249.404) = 5 columns.
      {"a line 1000 mm long", Polyline({0, 1000}, {0, 0}), Letter, 5, 1, 5, "A1 A2 A3 A4 A5"},
      // ceil(1010 / 389.812) = 3.
      {"the same line on A3", Polyline({0, 1000}, {0, 0}), A3, 3, 1, 3, "A1 A2 A3"},
      // Region 1020 by 620: 5 columns and ceil(610 / 170.904) = 4 rows, the
      // grid (1257.0 by 693.6) from (-128.5, -46.8). Columns span x -128.5..130.9,
      // 120.9..380.3, 370.3..629.7, 619.7..879.1, 869.1..1128.5; rows y
      // -46.8..134.1, 124.1..305.0, 295.0..475.9, 465.9..646.8. On y = 0.6 x
      // the columns see y 0..78.5 (row 0), 72.5..228.2 (rows 0, 1),
      // 222.2..377.8 (1, 2), 371.8..527.5 (2, 3), 521.5..600 (3).
      {"a diagonal 1000 by 600", Polyline({0, 1000}, {0, 600}), Letter, 5, 4, 8,
       "A4 A5 B3 B4 C2 C3 D1 D2"},
      // Region 1020 by 420: 5 columns, ceil(410 / 170.904) = 3 rows from y =
      // -61.36: -61.36..119.55, 109.55..290.45, 280.45..461.36. The tent
      // y = 0.8 x up to x = 500, then down: column 1 sees y 96.7..304.2 (all
      // three rows), column 2 y 296.2..400 (the top row only), column 3 as 1.
      {"a tent 1000 wide, 400 high", Polyline({0, 500, 1000}, {0, 400, 0}), Letter, 5, 3, 9,
       "A2 A3 A4 B2 B4 C1 C2 C4 C5"},
      // (124690 + 20 - 10) / 249.404 = 499.99: 500 columns, the most written.
      {"500 sheets in a row", Polyline({0, 124690}, {0, 0}), Letter, 500, 1, 500, nullptr},
      // (124700 + 10) / 249.404 = 500.03.
      {"501 sheets in a row", Polyline({0, 124700}, {0, 0}), Letter, 501, 1, 501, nullptr},
      // Region 1020 by 1020: 5 columns and ceil(1010 / 170.904) = 6 rows from
      // y = -17.71, the rows' windows -17.71..163.19, 153.19..334.10, ...,
      // 836.81..1017.71. The edges at y = 0 and 1000 lie in the bottom and
      // top rows only, those at x = 0 and 1000 in the outer columns: the 3
      // by 4 sheets inside hold nothing.
      {"the outline of a square 1000 mm wide", Polyline({0, 1000, 1000, 0, 0}, {0, 0, 1000, 1000, 0}),
       Letter, 5, 6, 18, "A1 A2 A3 A4 A5 B1 B5 C1 C5 D1 D5 E1 E5 F1 F2 F3 F4 F5"},
      // ceil(100010 / 170.904) = 586 rows in one column: more than are written.
      {"a vertical line 100 m high", Polyline({0, 0}, {0, 100000}), Letter, 1, 586, 586, nullptr},
  };
  for (const auto& c : cases) {
    PointBounds bounds = BoundsOf(c.curve);
    const SheetGrid grid = GridOver(bounds, c.paper);
    EXPECT_EQ(grid.columns, c.columns) << c.what;
    EXPECT_EQ(grid.rows, c.rows) << c.what;
    const SheetCount count = CountSheets(grid, c.curve);
    EXPECT_EQ(count.sheets, c.sheets) << c.what;
    EXPECT_EQ(count.holds.empty(), c.sheets > kMaxSheets) << c.what;
    if (c.printed != nullptr) {
      EXPECT_EQ(PrintedNames(grid, count), c.printed) << c.what;
    }
  }
}

// The grid is centred on the region: a line from 0 to 1000 mm on Letter
// leaves (5 · 249.404 + 10 - 1020) / 2 = 118.51 mm on either side, and the
// windows of neighbours share 10 mm.
TEST(SheetGrid, WindowsOverlapAndTheGridIsCentred) {
  const SheetGrid grid = GridOver({0, 1000, 0, 0}, Letter);
  const SheetWindow first = WindowOf(grid, 0, 0), second = WindowOf(grid, 1, 0);
  const SheetWindow last = WindowOf(grid, 4, 0);
  EXPECT_NEAR(first.left, -10 - 118.51, 0.005);
  EXPECT_NEAR(1010 + 118.51, last.right, 0.005);
  EXPECT_NEAR(first.right - second.left, kSheetOverlap, 1e-9);
  EXPECT_NEAR(first.bottom, -180.904 / 2, 0.001) << "a region 20 mm high centred in 180.904";
}

TEST(SheetGrid, NamesRowsFromTheTopAndColumnsFromTheLeft) {
  const struct {
    int rowFromTop;
    const char* letters;
  } rows[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"},
              {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& r : rows) EXPECT_EQ(RowLetters(r.rowFromTop), r.letters) << r.rowFromTop;
  SheetGrid grid;
  grid.columns = 5;
  grid.rows = 3;
  EXPECT_EQ(SheetName(grid, 0, 2), "A1") << "top left";
  EXPECT_EQ(SheetName(grid, 2, 1), "B3");
  EXPECT_EQ(SheetName(grid, 4, 0), "C5") << "bottom right";
}

// A curve whose sheets are too many to count one by one in any reasonable
// time gives the grid's longer side, a lower bound.
TEST(SheetGrid, AbsurdCurvesAreCountedFromBelow) {
  const CurvePoints zigzag = Polyline({0, 1e12, 0, 1e12}, {0, 1e12, 1e12, 0});
  const SheetGrid grid = GridOver(BoundsOf(zigzag), A3);
  const SheetCount count = CountSheets(grid, zigzag);
  EXPECT_EQ(count.sheets, std::max(grid.columns, grid.rows));
  EXPECT_GT(count.sheets, 1e9);
  EXPECT_TRUE(count.holds.empty());
}

TEST(SheetGrid, ClipsSegmentsToAWindow) {
  const SheetWindow window = {0, 0, 100, 50};
  double part[4];
  ASSERT_TRUE(ClipToWindow(window, -50, 25, 150, 25, part));
  EXPECT_EQ(std::vector<double>(part, part + 4), (std::vector<double>{0, 25, 100, 25}));
  ASSERT_TRUE(ClipToWindow(window, 50, -50, 50, 100, part));
  EXPECT_EQ(std::vector<double>(part, part + 4), (std::vector<double>{50, 0, 50, 50}));
  EXPECT_TRUE(ClipToWindow(window, 100, 50, 120, 70, part)) << "the corner itself";
  EXPECT_FALSE(ClipToWindow(window, 101, 0, 200, 50, part));
  EXPECT_FALSE(ClipToWindow(window, -10, 45, 20, 75, part)) << "passes the corner outside";
}

// The column lists of the tiled writer take the windows widened by this.
constexpr double kListMargin = 2;

// Walks of short steps from a random point, landing again and again near the
// windows' edges (and the edges widened by kListMargin), a micrometre
// to half a millimetre off them, with a few long jumps across the grid.
class EdgeWalks {
 public:
  explicit EdgeWalks(const SheetGrid& grid) : grid_(grid) {}
  CurvePoints Next(int steps) {
    std::vector<double> x = {Across(grid_.left, grid_.columns, grid_.StepX())},
                        y = {Across(grid_.bottom, grid_.rows, grid_.StepY())};
    for (int i = 0; i < steps; ++i) {
      const double pick = unit_(random_);
      if (pick < 0.35) {
        x.push_back(NearEdge(grid_.left, grid_.StepX(), grid_.windowWidth, grid_.columns));
        y.push_back(y.back() + unit_(random_) - 0.5);
      } else if (pick < 0.7) {
        x.push_back(x.back() + unit_(random_) - 0.5);
        y.push_back(NearEdge(grid_.bottom, grid_.StepY(), grid_.windowHeight, grid_.rows));
      } else if (pick < 0.75) {
        x.push_back(Across(grid_.left, grid_.columns, grid_.StepX()));
        y.push_back(Across(grid_.bottom, grid_.rows, grid_.StepY()));
      } else {
        x.push_back(x.back() + 3 * (unit_(random_) - 0.5));
        y.push_back(y.back() + 3 * (unit_(random_) - 0.5));
      }
    }
    return Polyline(x, y);
  }

 private:
  double Across(double start, double count, double step) {
    return start + unit_(random_) * count * step;
  }
  double NearEdge(double start, double step, double size, double count) {
    // Not on an edge itself: there the grid's index arithmetic and a direct
    // comparison may round apart.
    const double offsets[] = {-0.5, -1e-3, -1e-6, 1e-6, 1e-3, 0.5};
    const double widen[] = {-kListMargin, 0, kListMargin};
    const double index = std::floor(unit_(random_) * count);
    double edge = start + index * step;
    if (unit_(random_) < 0.5) edge += size;
    edge += (edge > start + index * step ? 1 : -1) * widen[Pick(3)];
    return edge + offsets[Pick(6)];
  }
  std::size_t Pick(std::size_t n) {
    return std::min(n - 1, static_cast<std::size_t>(unit_(random_) * static_cast<double>(n)));
  }
  const SheetGrid& grid_;
  std::mt19937_64 random_{20261218};
  std::uniform_real_distribution<double> unit_{0, 1};
};

// Most segments of a long curve lie inside one window, and the count and
// the columns' lists take them without a search; on short walks along every
// edge they agree with a direct test of each segment against each window.
TEST(SheetGrid, CountAndColumnListsAgreeWithEveryWindowTestedDirectly) {
  const PointBounds bounds = {0, 2000, 0, 1200};
  const SheetGrid grid = GridOver(bounds, Letter);
  const int columns = static_cast<int>(grid.columns), rows = static_cast<int>(grid.rows);
  ASSERT_GE(columns, 8);
  ASSERT_GE(rows, 6);
  EdgeWalks walks(grid);
  for (int trial = 0; trial < 400; ++trial) {
    const CurvePoints walk = walks.Next(12);
    std::vector<bool> holds(static_cast<std::size_t>(columns * rows), false);
    std::vector<std::vector<int>> lists(static_cast<std::size_t>(columns));
    for (int i = 0; i + 1 < walk.count; ++i) {
      const double from = std::min(walk.x[i], walk.x[i + 1]);
      const double to = std::max(walk.x[i], walk.x[i + 1]);
      for (int c = 0; c < columns; ++c) {
        const double left = grid.left + c * grid.StepX();
        if (to >= left - kListMargin && from <= left + grid.windowWidth + kListMargin)
          lists[static_cast<std::size_t>(c)].push_back(i);
        for (int r = 0; r < rows; ++r) {
          double part[4];
          if (ClipToWindow(WindowOf(grid, c, r), walk.x[i], walk.y[i], walk.x[i + 1],
                           walk.y[i + 1], part))
            holds[static_cast<std::size_t>(r * columns + c)] = true;
        }
      }
    }
    SCOPED_TRACE("walk " + std::to_string(trial));
    const SheetCount count = CountSheets(grid, walk);
    ASSERT_EQ(count.holds, holds);
    ASSERT_EQ(count.sheets, static_cast<double>(std::count(holds.begin(), holds.end(), true)));
    ASSERT_EQ(SegmentsByColumn(grid, walk, kListMargin), lists);
  }
}

TEST(SheetGrid, ASegmentInsideTheWindowIsKeptAsTheClipWouldCutIt) {
  const SheetWindow window = {-10, -10, 10, 10};  // both ends inside
  double part[4];
  // -0 stays -0 only where the clip's sums leave it so: x0 + 0·d is +0
  // for a segment going right.
  ASSERT_TRUE(ClipToWindow(window, -0.0, -0.0, 5, -5, part));
  EXPECT_FALSE(std::signbit(part[0]));
  EXPECT_TRUE(std::signbit(part[1]));
  EXPECT_EQ(part[2], 5);
  EXPECT_EQ(part[3], -5);
  // The far end is x0 + (x1 - x0), which need not be x1.
  const double x0 = -3.3, x1 = 7.1;
  ASSERT_TRUE(ClipToWindow(window, x0, 0, x1, 0, part));
  EXPECT_EQ(part[2], x0 + (x1 - x0));
  EXPECT_NE(part[2], x1) << "a pair whose sum rounds away from x1";
}

}  // namespace
