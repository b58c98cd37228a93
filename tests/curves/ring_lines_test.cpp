#include "curves/ring_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "curves/trochoid.h"
#include "tests/curves/arch_cases.h"

namespace {

const double kPiTest = std::acos(-1.0);

CurvePoints FromPoints(const std::vector<std::array<double, 2>>& points) {
  CurvePoints out;
  out.Reserve(points.size());
  for (const auto& p : points) out.x[out.count] = p[0], out.y[out.count++] = p[1];
  return out;
}

ParametricCurve ArchCurve(const ArchCase& c) {
  return ParametricCurve{[c](double u, double out[2]) { PointOf(c, u, Scale{}, out); }, -1, 1};
}

// A circle of radius r about the origin, run clockwise from angle `from` to
// angle `to` (radians, from > to): a ring on its left lies outside it.
ParametricCurve ClockwiseCircle(double r, double from, double to) {
  return ParametricCurve{[=](double u, double out[2]) {
                           const double a = from + (to - from) * u;
                           out[0] = r * std::cos(a);
                           out[1] = r * std::sin(a);
                         },
                         0, 1};
}

double FirstX(const CurvePoints& p) { return p.x[0]; }
double FirstY(const CurvePoints& p) { return p.y[0]; }
double LastX(const CurvePoints& p) { return p.x[p.count - 1]; }
double LastY(const CurvePoints& p) { return p.y[p.count - 1]; }

TEST(RingLinesTest, EndDirectionsOfAPointFunctionAreItsTangents) {
  // A semicircle leaves its springing straight up and comes down straight;
  // a segmental arch of radius 625 (1000 wide, 250 high) leaves along the
  // perpendicular to its radius there, (0.6, 0.8).
  struct Row {
    const char* what;
    ArchCase arch;
    double start[2], end[2];
  };
  const Row rows[] = {
      {"semicircle", {"", ArchKind::kCircular, 800, 400}, {0, 1}, {0, -1}},
      {"segmental", {"", ArchKind::kCircular, 1000, 250}, {0.6, 0.8}, {0.6, -0.8}},
      {"parabola: slope 4H/W",
       {"", ArchKind::kParabolic, 1000, 250},
       {1 / std::sqrt(2.0), 1 / std::sqrt(2.0)},
       {1 / std::sqrt(2.0), -1 / std::sqrt(2.0)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EndDirections ends;
    ASSERT_TRUE(EndDirectionsOf(ArchCurve(row.arch), &ends));
    EXPECT_NEAR(ends.start[0], row.start[0], 1e-7);
    EXPECT_NEAR(ends.start[1], row.start[1], 1e-7);
    EXPECT_NEAR(ends.end[0], row.end[0], 1e-7);
    EXPECT_NEAR(ends.end[1], row.end[1], 1e-7);
  }
}

TEST(RingLinesTest, EndDirectionsOfAPolylinePassOverRepeatedPoints) {
  EndDirections ends;
  ASSERT_TRUE(EndDirectionsOf(FromPoints({{0, 0}, {0, 0}, {3, 4}, {6, 4}, {6, 4}}), &ends));
  EXPECT_DOUBLE_EQ(ends.start[0], 0.6);
  EXPECT_DOUBLE_EQ(ends.start[1], 0.8);
  EXPECT_DOUBLE_EQ(ends.end[0], 1);
  EXPECT_DOUBLE_EQ(ends.end[1], 0);
  EXPECT_FALSE(EndDirectionsOf(FromPoints({{1, 1}, {1, 1}}), &ends));
  EXPECT_FALSE(EndDirectionsOf(FromPoints({{0, 0}, {NAN, 1}}), &ends));
}

TEST(RingLinesTest, OuterLineOfASegmentalArchGoesOnAlongItsTangentDownToTheSpringingLine) {
  // Worked out from the circle: radius R = 625 about (0, -375); at the left
  // springing the outward normal is n = (-0.8, 0.6), the offset's end
  // E = P + d n, and the way down is back along the tangent (0.6, 0.8).
  const double W = 1000, H = 250, d = 114, R = (W * W / 4 + H * H) / (2 * H);
  const double nx = -(W / 2) / R, ny = (R - H) / R;
  const double ex = -W / 2 + d * nx, ey = d * ny;
  const double footX = ex - ey * (ny / -nx);  // back along (ny, -nx) = (0.6, 0.8)
  const ArchCase arch{"", ArchKind::kCircular, W, H};
  const OuterLine line = RingOuterLine(ArchCurve(arch), d, RingEnds::kSpringingLine);
  ASSERT_EQ(line.status, OuterLineStatus::kDone);
  EXPECT_NEAR(FirstX(line.points), footX, 0.01);
  EXPECT_NEAR(FirstY(line.points), 0, 1e-9);
  EXPECT_NEAR(LastX(line.points), -footX, 0.01);
  EXPECT_NEAR(LastY(line.points), 0, 1e-9);
  // The second vertex is the offset's own end, on the outer circle.
  EXPECT_NEAR(line.points.x[1], ex, 0.01);
  EXPECT_NEAR(line.points.y[1], ey, 0.01);

  const OuterLine plain = RingOuterLine(ArchCurve(arch), d, RingEnds::kNormals);
  ASSERT_EQ(plain.status, OuterLineStatus::kDone);
  EXPECT_NEAR(FirstX(plain.points), ex, 0.01);
  EXPECT_NEAR(FirstY(plain.points), ey, 0.01);
  EXPECT_EQ(plain.points.count + 2, line.points.count);
}

TEST(RingLinesTest, OuterLineThatCrossesBelowTheSpringingLineIsCutThere) {
  // A horseshoe arch: the circle of radius 400 from 200 degrees round to -20,
  // its springing line y = 400 sin(-20 degrees). The offset of 114 ends below
  // it and is cut where the outer circle of 514 crosses it.
  const double r = 400, d = 114, a = 20 * kPiTest / 180;
  const double springing = -r * std::sin(a);
  const double cutX = std::sqrt((r + d) * (r + d) - springing * springing);
  const OuterLine line =
      RingOuterLine(ClockwiseCircle(r, kPiTest + a, -a), d, RingEnds::kSpringingLine);
  ASSERT_EQ(line.status, OuterLineStatus::kDone);
  EXPECT_NEAR(FirstX(line.points), -cutX, 0.01);
  EXPECT_NEAR(FirstY(line.points), springing, 1e-9);
  EXPECT_NEAR(LastX(line.points), cutX, 0.01);
  EXPECT_NEAR(LastY(line.points), springing, 1e-9);
  for (int i = 0; i < line.points.count; ++i) {
    ASSERT_GE(line.points.y[i], springing - 1e-9) << i;
  }
}

TEST(RingLinesTest, EndsOfAPolylineAreCarriedOrCutAndKeepTheirDirection) {
  // Springing line y = 0 from (0, 0) to (10, 0). The line starts 2 above it
  // rising at 45 degrees, and ends 1 below it after coming up through it at
  // x = 9.
  const double from[2] = {0, 0}, to[2] = {10, 0};
  CurvePoints line = FromPoints({{2, 2}, {5, 5}, {8, 2}, {10, -2}});
  EndDirections ways;
  ASSERT_TRUE(EndDirectionsOf(line, &ways));
  ASSERT_EQ(ReachSpringingLine(from, to, ways, &line).status, SpringingStatus::kDone);
  const CurvePoints expected = FromPoints({{0, 0}, {2, 2}, {5, 5}, {8, 2}, {9, 0}});
  ASSERT_EQ(line.count, expected.count);
  for (int i = 0; i < line.count; ++i) {
    EXPECT_NEAR(line.x[i], expected.x[i], 1e-12) << i;
    EXPECT_NEAR(line.y[i], expected.y[i], 1e-12) << i;
  }
}

TEST(RingLinesTest, RefusalsSayWhy) {
  const double from[2] = {0, 0};
  EndDirections ways;
  struct Row {
    const char* what;
    CurvePoints line;
    double to[2];
    SpringingStatus status;
    int end;
  };
  const Row rows[] = {
      {"springing points coincide",
       FromPoints({{0, 1}, {10, 1}}),
       {0, 0},
       SpringingStatus::kNoLine,
       0},
      {"all of it below",
       FromPoints({{0, -1}, {10, -1}}),
       {10, 0},
       SpringingStatus::kNothingAbove,
       0},
      {"first end runs level",
       FromPoints({{0, 1}, {5, 1}, {10, -1}}),
       {10, 0},
       SpringingStatus::kNotDown,
       0},
      {"last end rises away",
       FromPoints({{0, -1}, {5, 1}, {10, 2}}),
       {10, 0},
       SpringingStatus::kNotDown,
       1},
      {"way down longer than the span",
       FromPoints({{0, 0}, {5, 3}, {30, 2}}),
       {10, 0},
       SpringingStatus::kNotDown,
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CurvePoints line = row.line;
    ASSERT_TRUE(EndDirectionsOf(line, &ways));
    const SpringingResult result = ReachSpringingLine(from, row.to, ways, &line);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.end, row.end);
    EXPECT_EQ(line.count, row.line.count);
  }

  const ArchCase semicircle{"", ArchKind::kCircular, 800, 400};
  for (double depth : {0.0, -10.0, double{NAN}, double{INFINITY}}) {
    EXPECT_EQ(RingOuterLine(ArchCurve(semicircle), depth, RingEnds::kNormals).status,
              OuterLineStatus::kBadDepth);
  }
  // A parabola 10 m wide and 10 mm high: its ring of 114 would need 28.5 m to
  // come down along its end tangent (slope 4H/W).
  const OuterLine flat = RingOuterLine(ArchCurve({"", ArchKind::kParabolic, 10000, 10}), 114,
                                       RingEnds::kSpringingLine);
  EXPECT_EQ(flat.status, OuterLineStatus::kSpringing);
  EXPECT_EQ(flat.springing.status, SpringingStatus::kNotDown);
  EXPECT_EQ(flat.points.count, 0);
  // A circle of radius 50 bent the other way, its ring of 80 on the inside.
  const OuterLine inside = RingOuterLine(ParametricCurve{[](double u, double out[2]) {
                                                           out[0] = 50 * std::cos(u);
                                                           out[1] = 50 * std::sin(u);
                                                         },
                                                         -1, 1},
                                         80, RingEnds::kNormals);
  EXPECT_EQ(inside.status, OuterLineStatus::kOffset);
  EXPECT_EQ(inside.offset, OffsetStatus::kNothingLeft);
  // Two looping arches run from right to left, their ring of 50 inside the
  // loops: the offset is made, but falls into a piece in each loop, which
  // is no outer line.
  const double R = TrochoidR(200);
  const OuterLine loops = RingOuterLine(
      ParametricCurve{[R](double u, double out[2]) { TrochoidPoint(R, 150, -u, Scale{}, out); },
                      -2 * kPiTest, 2 * kPiTest},
      50, RingEnds::kNormals);
  EXPECT_EQ(loops.status, OuterLineStatus::kOffset);
  EXPECT_EQ(loops.offset, OffsetStatus::kDone);
  EXPECT_EQ(loops.points.count, 0);
  EXPECT_EQ(RingOuterLine(FromPoints({{1, 1}, {1, 1}}), 10, RingEnds::kNormals).status,
            OuterLineStatus::kBadCurve);
}

TEST(RingLinesTest, AwkwardLinesEndOnTheSpringingLineOrStayAsTheyWere) {
  // Random polylines of 2 to 30 points about random springing points: a
  // line brought down ends on the springing line at both ends, a refused
  // one is left as it was.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> points(2, 30);
  int done = 0, refused = 0;
  for (int trial = 0; trial < 500; ++trial) {
    const double from[2] = {-100 + 10 * unit(random), 10 * unit(random)};
    const double to[2] = {100 + 10 * unit(random), 10 * unit(random)};
    CurvePoints line;
    const int n = points(random);
    line.Reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      line.x[i] = -120 + 240.0 * i / n + 20 * unit(random);
      line.y[i] = 50 * unit(random) + 20;
    }
    line.count = n;
    EndDirections ways;
    if (!EndDirectionsOf(line, &ways)) continue;
    const CurvePoints before = line;
    if (ReachSpringingLine(from, to, ways, &line).status != SpringingStatus::kDone) {
      ++refused;
      EXPECT_EQ(line.x, before.x) << trial;
      EXPECT_EQ(line.y, before.y) << trial;
      continue;
    }
    ++done;
    const double dx = to[0] - from[0], dy = to[1] - from[1], length = std::hypot(dx, dy);
    for (int end : {0, line.count - 1}) {
      const double height = ((line.y[end] - from[1]) * dx - (line.x[end] - from[0]) * dy) / length;
      EXPECT_NEAR(height, 0, 1e-9) << trial << " end " << end;
    }
  }
  EXPECT_GT(done, 100);
  EXPECT_GT(refused, 50);
}

}  // namespace
