#include "curves/curve_measure.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "curves/catenary.h"
#include "curves/trochoid.h"

namespace {

const Scale kUnscaled;

ParametricCurve CatenaryCurve(double a, double w) {
  return {[=](double x, double out[2]) { CatenaryPoint(a, x, kUnscaled, out); }, -w, w};
}

ParametricCurve TrochoidCurve(double R, double r, double t0, double t1) {
  return {[=](double t, double out[2]) { TrochoidPoint(R, r, t, kUnscaled, out); }, t0, t1};
}

ParametricCurve CircleArc(double radius, double from, double to) {
  return {[=](double a, double out[2]) {
            out[0] = radius * std::cos(a);
            out[1] = radius * std::sin(a);
          },
          from, to};
}

// Composite Simpson's rule on the trochoid's speed with a million intervals:
// an independent length.
double TrochoidLengthBySimpson(double R, double r, double t0, double t1) {
  constexpr int kIntervals = 1000000;
  const auto speed = [&](double t) { return std::hypot(R + r * std::cos(t), r * std::sin(t)); };
  const double h = (t1 - t0) / kIntervals;
  long double sum = speed(t0) + speed(t1);
  for (int i = 1; i < kIntervals; ++i) sum += (i % 2 ? 4 : 2) * speed(t0 + i * h);
  return static_cast<double>(sum * h / 3);
}

CurvePoints FromPoints(const std::vector<std::array<double, 2>>& points) {
  CurvePoints out;
  out.Reserve(points.size());
  for (const auto& p : points) out.x[out.count] = p[0], out.y[out.count++] = p[1];
  return out;
}

TEST(CurveMeasureTest, ArcLengthsMatchClosedFormsAndAFineQuadrature) {
  const double a200 = CatenaryParameter(100000, 20000);
  const double R200 = TrochoidR(200000);
  struct Case {
    const char* what;
    ParametricCurve curve;
    double expected;
  };
  const Case cases[] = {
      {"circle: R times the angle", CircleArc(1234.5, -0.4, 1.7), 1234.5 * 2.1},
      {"catenary 200 m: 2 a sinh(w / a)", CatenaryCurve(a200, 100000),
       2 * a200 * std::sinh(100000 / a200)},
      {"catenary 300 x 80", CatenaryCurve(CatenaryParameter(150, 80), 150),
       2 * CatenaryParameter(150, 80) * std::sinh(150 / CatenaryParameter(150, 80))},
      // The cycloid's arch is 8 R long; its cusps are its ends.
      {"cycloid 200 m wide: 8 R", TrochoidCurve(R200, R200, -M_PI, M_PI), 8 * R200},
      {"curtate trochoid over two arches", TrochoidCurve(TrochoidR(100), 12, -kPi, 3 * kPi),
       TrochoidLengthBySimpson(TrochoidR(100), 12, -kPi, 3 * kPi)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(ArcLength(c.curve), c.expected, 1e-3);
  }
  const ParametricCurve backwards = CircleArc(1, 1, 0);
  EXPECT_TRUE(std::isnan(ArcLength(backwards)));
}

TEST(CurveMeasureTest, PolylineAndArcChainLengths) {
  EXPECT_DOUBLE_EQ(PolylineLength(FromPoints({{0, 0}, {3, 4}, {3, 10}})), 11);
  EXPECT_EQ(PolylineLength(FromPoints({{5, 5}})), 0);
  const ArcChain chain{{{0, 0, 10, M_PI, -M_PI / 2}, {0, -5, 15, M_PI / 2, -M_PI / 4}}};
  EXPECT_DOUBLE_EQ(ArcChainLength(chain), 10 * M_PI / 2 + 15 * M_PI / 4);
}

TEST(CurveMeasureTest, TightestBendsAndWhereTheyLie) {
  const double a = CatenaryParameter(150, 80);
  // The catenary's tightest bend is its bottom, of radius a, bending left.
  const TightestBends catenary = TightestBendsOf(CatenaryCurve(a, 150));
  ASSERT_TRUE(catenary.left.found);
  EXPECT_FALSE(catenary.right.found);
  EXPECT_NEAR(catenary.left.radius, a, 1e-6 * a);
  EXPECT_NEAR(catenary.left.x, 0, 1e-3);
  EXPECT_NEAR(catenary.left.y, 0, 1e-6);
  // A circle run clockwise bends right everywhere at its radius.
  const ParametricCurve clockwise{[](double a, double out[2]) {
                                    out[0] = 40 * std::cos(-a);
                                    out[1] = 40 * std::sin(-a);
                                  },
                                  0, 2};
  const TightestBends circle = TightestBendsOf(clockwise);
  ASSERT_TRUE(circle.right.found);
  EXPECT_FALSE(circle.left.found);
  EXPECT_NEAR(circle.right.radius, 40, 1e-6);
  // A polyline's corner: the circle through it and its neighbours, (0, 0),
  // (1, 1), (2, 0), of radius 1.
  const TightestBends corner = TightestBendsOf(FromPoints({{0, 0}, {1, 1}, {2, 0}}));
  EXPECT_DOUBLE_EQ(corner.right.radius, 1);
  EXPECT_EQ(corner.right.x, 1);
  const ArcChain chain{
      {{0, 0, 10, M_PI, -M_PI / 2}, {0, -5, 15, M_PI / 2, -M_PI / 4}, {20, 0, 7, 0, 1}}};
  const TightestBends arcs = TightestBendsOf(chain);
  EXPECT_EQ(arcs.right.radius, 10);
  EXPECT_EQ(arcs.left.radius, 7);
  EXPECT_NEAR(arcs.left.x, 20 + 7 * std::cos(0.5), 1e-12);
}

// Division marks on the catenary 300 x 80: arc length from the left end is
// a (sinh(x / a) + sinh(w / a)), the normal (-sinh, 1) / cosh.
TEST(CurveMeasureTest, DivisionMarksLieAtEqualArcLengthAlongTheNormal) {
  const double a = CatenaryParameter(150, 80), w = 150;
  const double total = 2 * a * std::sinh(w / a);
  for (int parts : {2, 7, 999}) {
    SCOPED_TRACE(parts);
    std::vector<CurveMark> marks;
    ASSERT_TRUE(DivisionMarks(CatenaryCurve(a, w), parts, &marks));
    ASSERT_EQ(marks.size(), static_cast<std::size_t>(parts - 1));
    for (int k = 1; k < parts; ++k) {
      const CurveMark& m = marks[k - 1];
      EXPECT_NEAR(a * (std::sinh(m.x / a) + std::sinh(w / a)), total * k / parts, 1e-3);
      EXPECT_NEAR(m.y, a * std::cosh(m.x / a) - a, 1e-9);
      const double c = std::cosh(m.x / a);
      const double angle = std::atan2(m.nx * (1 / c) - m.ny * (-std::sinh(m.x / a) / c),
                                      m.nx * (-std::sinh(m.x / a) / c) + m.ny * (1 / c));
      EXPECT_LT(std::fabs(angle), 0.01 * M_PI / 180);
      EXPECT_NEAR(std::hypot(m.nx, m.ny), 1, 1e-12);
    }
  }
}

TEST(CurveMeasureTest, DivisionMarksOnPolylinesAndArcChains) {
  // An L 3 + 6 long: thirds at 3 (the corner, on the first segment) and 6.
  std::vector<CurveMark> marks;
  ASSERT_TRUE(DivisionMarks(FromPoints({{0, 0}, {3, 0}, {3, 6}}), 3, &marks));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_DOUBLE_EQ(marks[0].x, 3);
  EXPECT_DOUBLE_EQ(marks[0].y, 0);
  EXPECT_DOUBLE_EQ(marks[0].ny, 1);
  EXPECT_DOUBLE_EQ(marks[1].y, 3);
  EXPECT_DOUBLE_EQ(marks[1].nx, -1);
  // A clockwise half circle of radius 10 then a counter-clockwise quarter of
  // radius 20: four equal parts of 5 pi each.
  const ArcChain chain{{{0, 0, 10, M_PI, -M_PI}, {30, 0, 20, M_PI, M_PI / 2}}};
  ASSERT_TRUE(DivisionMarks(chain, 4, &marks));
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_NEAR(marks[0].x, 10 * std::cos(M_PI / 2), 1e-12);  // a quarter along the half circle
  EXPECT_NEAR(marks[0].y, 10, 1e-12);
  EXPECT_NEAR(marks[0].ny, 1, 1e-12);  // clockwise: left is outward
  EXPECT_NEAR(marks[1].x, 10, 1e-12);  // the joint
  EXPECT_NEAR(marks[2].x, 30 + 20 * std::cos(M_PI + M_PI / 4), 1e-12);
  EXPECT_NEAR(marks[2].nx, -std::cos(M_PI + M_PI / 4), 1e-12);  // counter-clockwise: left is inward
  for (int parts : {1, 1000}) {
    EXPECT_FALSE(DivisionMarks(chain, parts, &marks)) << parts;
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(DivisionMarks(CatenaryCurve(100, 50), parts, &marks)) << parts;
  }
  EXPECT_FALSE(DivisionMarks(FromPoints({{1, 1}, {1, 1}}), 2, &marks));
}

TEST(CurveMeasureTest, StationHeightsOfTheCatenaryAreItsExplicitY) {
  const double a = CatenaryParameter(150, 80);
  std::vector<StationHeight> stations;
  ASSERT_EQ(StationHeights(CatenaryCurve(a, 150), 25, &stations), StationStatus::kDone);
  ASSERT_EQ(stations.size(), 13u);  // -150 to 150
  for (std::size_t k = 0; k < stations.size(); ++k) {
    EXPECT_DOUBLE_EQ(stations[k].x, -150 + 25.0 * static_cast<double>(k));
    ASSERT_TRUE(stations[k].has);
    EXPECT_NEAR(stations[k].y, a * std::cosh(stations[k].x / a) - a, 1e-3);
  }
}

TEST(CurveMeasureTest, StationHeightsTakeTheHighestPointAndRefuseBadSpacings) {
  // Runs right, back left and right again: three points at x = 75, the
  // highest 50 - 20 * 25 / 70 on the last segment; x = 50 only on the
  // back-and-forth (its vertex).
  const CurvePoints zigzag = FromPoints({{0, 0}, {100, 10}, {50, 50}, {120, 30}});
  std::vector<StationHeight> stations;
  ASSERT_EQ(StationHeights(zigzag, 25, &stations), StationStatus::kDone);
  ASSERT_EQ(stations.size(), 5u);  // 0, 25, 50, 75, 100
  EXPECT_DOUBLE_EQ(stations[3].y, 50 - 20.0 * 25 / 70);
  EXPECT_DOUBLE_EQ(stations[2].y, 50);
  EXPECT_DOUBLE_EQ(stations[4].y, 50 - 20.0 * 50 / 70);
  // A curve off the stations: its x range holds none of them.
  ASSERT_EQ(StationHeights(FromPoints({{3, 1}, {7, 2}}), 10, &stations), StationStatus::kDone);
  EXPECT_TRUE(stations.empty());
  ASSERT_EQ(StationHeights(FromPoints({{-20, 1}}), 10, &stations), StationStatus::kDone);
  ASSERT_EQ(stations.size(), 1u);
  EXPECT_EQ(stations[0].y, 1);
  struct Case {
    const char* what;
    double spacing;
    StationStatus expected;
  };
  const Case cases[] = {
      {"zero", 0, StationStatus::kBadSpacing},
      {"negative", -5, StationStatus::kBadSpacing},
      {"not a number", NAN, StationStatus::kBadSpacing},
      {"infinite", INFINITY, StationStatus::kBadSpacing},
      {"a million stations over 120", 120e-6, StationStatus::kTooMany},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StationHeights(zigzag, c.spacing, &stations), c.expected) << c.what;
    EXPECT_TRUE(stations.empty()) << c.what;
  }
  EXPECT_EQ(StationHeights(CurvePoints{}, 10, &stations), StationStatus::kEmptyCurve);
}

// A curve whose segments each span hundreds of stations, crossing one
// another, and one whose x range has holes: every station against a plain
// search of every segment, which the table must match exactly.
TEST(CurveMeasureTest, StationHeightsOfLongCrossingSegmentsAreTheHighest) {
  struct Case {
    const char* what;
    CurvePoints curve;
    double spacing;
  };
  std::vector<std::array<double, 2>> zigzag, gappy;
  for (int i = 0; i < 300; ++i) {
    // Ends spread over [-500, 500] in a fixed scramble, heights in another, so
    // the highest segment changes often along x. No end
    // lies on a station (+ 0.123), so the plain search needs no slack.
    zigzag.push_back(
        {std::fmod(i * 379.0, 1000.0) - 499.877, 40 * std::sin(i * 0.7) + 30 * std::cos(i * 1.3)});
  }
  for (int i = 0; i < 50; ++i) gappy.push_back({(i % 2 ? 400.0 - i : -400.0 + i) + 0.123, 3.0 * i});
  gappy.push_back({900.123, 0});  // a leap: the stations between are the last segment's
  gappy.push_back({905.123, 1});  // a short tail past the rest
  const Case cases[] = {
      {"a scrambled zigzag, stations every 1", FromPoints(zigzag), 1},
      {"a scrambled zigzag, stations every 7.3", FromPoints(zigzag), 7.3},
      {"a zigzag and a leap, stations every 2.5", FromPoints(gappy), 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<StationHeight> stations;
    ASSERT_EQ(StationHeights(c.curve, c.spacing, &stations), StationStatus::kDone);
    ASSERT_GT(stations.size(), 100u);
    for (const StationHeight& station : stations) {
      bool has = false;
      double y = 0;
      for (int i = 1; i < c.curve.count; ++i) {
        const double ax = c.curve.x[i - 1], ay = c.curve.y[i - 1];
        const double bx = c.curve.x[i], by = c.curve.y[i];
        if (station.x < std::min(ax, bx) || station.x > std::max(ax, bx) || ax == bx) continue;
        const double h = ay + (station.x - ax) / (bx - ax) * (by - ay);
        if (!has || h > y) y = h, has = true;
      }
      ASSERT_EQ(station.has, has) << station.x;
      if (has) {
        EXPECT_EQ(station.y, y) << station.x;
      }
    }
  }
}

}  // namespace
