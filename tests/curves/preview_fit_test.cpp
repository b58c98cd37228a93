// The preview's fit on its screen points: the worked examples, the caller's
// buffers, and the CSV curve's merged pixel columns, which must draw what the
// polyline through every fitted point draws.
#include "curves/preview_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/curves/every_point_fitted.h"

namespace {

using testing_support::EveryPointFitted;

constexpr int kBoxW = 280, kBoxH = 105;
constexpr int kBase = kBoxH - 5;  // the lower margin's row
const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(PreviewFit, ScreenPointsMatchTheWorkedExamples) {
  const double k115 = 270 / 220.92;      // about 1.2222
  const double kCatenary = 270.0 / 230;  // about 1.1739
  CurvePoints screen;
  {
    SCOPED_TRACE("cycloid at 115 %: top sample 20·k above the margin, ends 1.09·k");
    const CurvePoints& p = FitCycloidPreview(200, 20, 1.15, Scale{}, 0, 0, kBoxW, kBoxH, &screen);
    ASSERT_EQ(p.count, 141);
    EXPECT_NEAR((kBase - p.y[70]) / 20, k115, 1e-3);
    EXPECT_NEAR(kBase - p.y[0], 1.09 * k115, 0.05);
    EXPECT_NEAR(kBase - p.y[140], 1.09 * k115, 0.05);
  }
  {
    SCOPED_TRACE("catenary at 115 %: 234.8 px span from 17.6 px in, 23.5 px deep");
    const CurvePoints& p = FitCatenaryPreview(200, 20, 1.15, Scale{}, 0, 0, kBoxW, kBoxH, &screen);
    ASSERT_EQ(p.count, 141);
    EXPECT_NEAR(p.x[0] - 5, 17.6, 0.05);
    EXPECT_NEAR(p.x[140] - p.x[0], 234.8, 0.05);
    EXPECT_NEAR(kBase - p.y[0], 23.5, 0.05);
    EXPECT_NEAR(kBase - p.y[0], 20 * kCatenary, 1e-6);
    EXPECT_DOUBLE_EQ(p.y[70], kBase);
  }
}

// The samples go into the caller's buffer, which grows but never shrinks;
// two buffers are two fits.
TEST(PreviewFit, SamplesFillTheCallersBuffer) {
  CurvePoints screen, other;
  const CurvePoints& first = FitCycloidPreview(200, 20, 1.15, Scale{}, 0, 0, kBoxW, kBoxH, &screen);
  EXPECT_EQ(&first, &screen);
  const double* data = screen.x.data();
  FitCycloidPreview(200, 20, 1.15, Scale{}, 0, 0, 100, kBoxH, &screen);
  EXPECT_EQ(screen.count, 51);
  EXPECT_EQ(screen.x.data(), data);
  EXPECT_GE(screen.x.size(), 141u);
  FitCatenaryPreview(200, 20, 1.15, Scale{}, 0, 0, 2 * kBoxW, kBoxH, &other);
  EXPECT_EQ(other.count, 281);
  EXPECT_EQ(screen.count, 51) << "the other buffer's fit left this one alone";
}

// What a polyline draws, on the rules of ForEachPreviewSegment: the segments
// between two pixels that are neither in one column, as drawn, and the pixels
// of every segment in one column (an upright or one-pixel segment) and of
// every segment's two ends.
struct Picture {
  std::set<std::tuple<int, int, int, int>> slanted;
  std::set<std::pair<int, int>> pixels;
  bool operator==(const Picture& o) const { return slanted == o.slanted && pixels == o.pixels; }
};

Picture PictureOf(const CurvePoints& screen) {
  Picture picture;
  ForEachPreviewSegment(screen.count, screen.x.data(), screen.y.data(),
                        [&](int x0, int y0, int x1, int y1) {
                          picture.pixels.insert({x0, y0});
                          picture.pixels.insert({x1, y1});
                          if (x0 != x1) {
                            picture.slanted.insert({x0, y0, x1, y1});
                            return;
                          }
                          for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
                            picture.pixels.insert({x0, y});
                        });
  return picture;
}

CurvePoints Curve(const std::vector<std::pair<double, double>>& xy) {
  CurvePoints points;
  points.Reserve(xy.size());
  points.count = static_cast<int>(xy.size());
  for (std::size_t i = 0; i < xy.size(); ++i) {
    points.x[i] = xy[i].first;
    points.y[i] = xy[i].second;
  }
  return points;
}

// n points of x(i), y(i).
template <class X, class Y>
CurvePoints Sampled(int n, X x, Y y) {
  std::vector<std::pair<double, double>> xy;
  for (int i = 0; i < n; ++i) xy.push_back({x(i), y(i)});
  return Curve(xy);
}

TEST(PreviewFit, MergedColumnsDrawWhatEverySegmentDraws) {
  std::mt19937 random(7);
  std::normal_distribution<double> step(0.0, 1.0);
  double walk = 0;
  struct Case {
    const char* what;
    CurvePoints points;
    int most;  // screen points kept at most
  };
  const Case cases[] = {
      {"two points", Curve({{0, 0}, {10, 5}}), 2},
      {"one point per column: nothing to merge", Sampled(200, [](int i) { return 1.35 * i; },
                                                          [](int i) { return i % 7; }), 200},
      // 270 columns of about 3700 points each: four at most per column.
      {"a million points of a wave, left to right",
       Sampled(1000000, [](int i) { return i * 0.001; },
               [](int i) { return std::sin(i * 1e-5) + 0.01 * std::sin(i * 0.37); }),
       4 * 271},
      {"a random walk of 200000 steps", Sampled(200000, [](int i) { return i; },
                                                [&](int) { return walk += step(random); }),
       4 * 271},
      {"an upright line, up and down again",
       Curve({{3, 0}, {3, 4}, {3, 1}, {3, 2}, {3, 0.5}, {3, 3}}), 4},
      {"down first, then up, in one column", Curve({{0, 2}, {0.01, 0}, {0.02, 4}, {0.03, 1}, {9, 3}}),
       5},
      {"x that turns back across columns", Sampled(5000, [](int i) { return i + 30 * std::sin(i / 10.0); },
                                                   [](int i) { return 0.1 * i; }),
       5000},
      // All but the far point squeezed onto one pixel: a run of one pixel
      // keeps two points.
      {"a far point squeezes the rest", Curve({{0, 0}, {1e-9, 0}, {2e-9, 0}, {1e300, 1}}), 3},
      {"a run alone on one pixel between gaps",
       Curve({{0, 0}, {kNan, 0}, {5, 2}, {5, 2}, {5, 2}, {kNan, 1}, {kNan, 1}, {10, 4}}), 6},
      {"NaN points first and last", Curve({{kNan, 0}, {0, 0}, {1, 1}, {2, 0}, {kNan, kNan}}), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurvePoints screen;
    FitCsvCurvePreview(c.points, 110, 5, kBoxW, kBoxH, &screen);
    const CurvePoints every = EveryPointFitted(c.points, 110, 5, kBoxW, kBoxH);
    ASSERT_GE(screen.count, 2);
    EXPECT_LE(screen.count, c.most);
    EXPECT_TRUE(PictureOf(screen) == PictureOf(every));
    EXPECT_FALSE(PictureOf(screen).pixels.empty());
  }
}

// The first and the last point drawn stay the curve's ends; the points kept
// are fitted points, in file order.
TEST(PreviewFit, MergingKeepsTheEndsAndTheOrder) {
  const CurvePoints points = Sampled(100000, [](int i) { return i * 1e-3; },
                                     [](int i) { return std::cos(i * 1e-4); });
  CurvePoints screen;
  FitCsvCurvePreview(points, 0, 0, kBoxW, kBoxH, &screen);
  const CurvePoints every = EveryPointFitted(points, 0, 0, kBoxW, kBoxH);
  ASSERT_GE(screen.count, 2);
  EXPECT_EQ(screen.x[0], every.x[0]);
  EXPECT_EQ(screen.y[0], every.y[0]);
  EXPECT_EQ(screen.x[screen.count - 1], every.x[every.count - 1]);
  EXPECT_EQ(screen.y[screen.count - 1], every.y[every.count - 1]);
  int at = 0;
  for (int i = 0; i < screen.count; ++i) {
    while (at < every.count && !(every.x[at] == screen.x[i] && every.y[at] == screen.y[i])) ++at;
    ASSERT_LT(at, every.count) << "kept point " << i << " is not a later fitted point";
  }
}

// Fits that draw nothing fill the buffer with no point.
TEST(PreviewFit, CsvCurvesWithoutAFitGiveNoPoints) {
  const struct {
    const char* what;
    CurvePoints points;
  } cases[] = {
      {"no point", Curve({})},
      {"one point", Curve({{1, 2}})},
      {"all on one spot", Curve({{1, 2}, {1, 2}})},
      {"only NaN", Curve({{kNan, kNan}, {kNan, kNan}})},
      {"an extent that overflows", Curve({{-1e308, 0}, {1e308, 1}})},
  };
  for (const auto& c : cases) {
    CurvePoints screen = Curve({{4, 4}, {5, 5}});
    EXPECT_EQ(FitCsvCurvePreview(c.points, 0, 0, kBoxW, kBoxH, &screen).count, 0) << c.what;
  }
}

}  // namespace
