#include "curves/voussoirs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "curves/ring_lines.h"
#include "tests/curves/arch_cases.h"

namespace {

const double kPiTest = std::acos(-1.0);
const double kDegrees = 180 / kPiTest;

CurvePoints FromPoints(const std::vector<std::array<double, 2>>& points) {
  CurvePoints out;
  out.Reserve(points.size());
  for (const auto& p : points) out.x[out.count] = p[0], out.y[out.count++] = p[1];
  return out;
}

ParametricCurve ArchCurve(const ArchCase& c) {
  return ParametricCurve{[c](double u, double out[2]) { PointOf(c, u, Scale{}, out); }, -1, 1};
}

// The true arch (arch_truth.h) measured by the test itself: each piece's
// parameter at its ends and a dense table of length along it.
struct Measured {
  std::vector<TruePiece> pieces;
  std::vector<double> t0, t1, before;
  std::vector<std::vector<double>> along;  // at kSteps even steps of the parameter
  double total = 0;
};
constexpr int kSteps = 20000;

Measured Measure(const ArchCase& c) {
  Measured m;
  m.pieces = TrueArch(c.kind, c.W, c.H, Scale{});
  std::vector<std::array<double, 2>> bounds = {{-c.W / 2, 0}};
  if (c.kind == ArchKind::kPointed) bounds.push_back({0, c.H});
  bounds.push_back({c.W / 2, 0});
  for (std::size_t i = 0; i < m.pieces.size(); ++i) {
    const TruePiece& piece = m.pieces[i];
    const double t0 = piece.parameter(bounds[i].data()), t1 = piece.parameter(bounds[i + 1].data());
    std::vector<double> along = {0};
    double previous[2];
    piece.at(t0, previous);
    for (int s = 1; s <= kSteps; ++s) {
      double p[2];
      piece.at(t0 + (t1 - t0) * s / kSteps, p);
      along.push_back(along.back() + std::hypot(p[0] - previous[0], p[1] - previous[1]));
      previous[0] = p[0], previous[1] = p[1];
    }
    m.t0.push_back(t0);
    m.t1.push_back(t1);
    m.before.push_back(m.total);
    m.total += along.back();
    m.along.push_back(along);
  }
  return m;
}

std::size_t PieceIndex(const Measured& m, const double p[2]) {
  for (std::size_t i = 0; i < m.pieces.size(); ++i) {
    if (p[0] <= m.pieces[i].xEnd) return i;
  }
  return m.pieces.size() - 1;
}

// The true length from the left springing to the point p on the arch.
double LengthTo(const Measured& m, const double p[2]) {
  const std::size_t i = PieceIndex(m, p);
  const double f = (m.pieces[i].parameter(p) - m.t0[i]) / (m.t1[i] - m.t0[i]) * kSteps;
  const int s = std::min(std::max(static_cast<int>(f), 0), kSteps - 1);
  const double a = m.along[i][s], b = m.along[i][s + 1];
  return m.before[i] + a + (f - s) * (b - a);
}

// The true unit normal at p, on the left of travel from the left springing.
std::array<double, 2> NormalAt(const Measured& m, const double p[2]) {
  const std::size_t i = PieceIndex(m, p);
  const double t = m.pieces[i].parameter(p), h = 1e-6 * (m.t1[i] - m.t0[i]);
  double a[2], b[2];
  m.pieces[i].at(t - h, a);
  m.pieces[i].at(t + h, b);
  const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
  return {-(b[1] - a[1]) / length, (b[0] - a[0]) / length};
}

double TwiceArea(const CurvePoints& ring) {
  double twice = 0;
  for (int i = 1; i < ring.count; ++i)
    twice += ring.x[i - 1] * ring.y[i] - ring.x[i] * ring.y[i - 1];
  return twice;
}

bool HasVertex(const CurvePoints& line, const double p[2]) {
  for (int i = 0; i < line.count; ++i) {
    if (line.x[i] == p[0] && line.y[i] == p[1]) return true;
  }
  return false;
}

VoussoirRing LaidOn(const ArchCase& arch, double depth, const Coursing& coursing) {
  const ParametricCurve inner = ArchCurve(arch);
  const OuterLine outer = RingOuterLine(inner, depth, RingEnds::kSpringingLine);
  EXPECT_EQ(outer.status, OuterLineStatus::kDone);
  return LayVoussoirs(inner, outer.points, coursing);
}

TEST(VoussoirsTest, JointsAreNormalToTheInnerCurveAtEqualArcLengths) {
  struct Row {
    const char* what;
    ArchCase arch;
    int count;
    double depth;
    double skewback;  // degrees, worked out from the shape
  };
  const Row rows[] = {
      {"semicircle 800 x 400", {"", ArchKind::kCircular, 800, 400}, 9, 114, 0},
      // Radius 625 about (0, -375): the springing radius rises at atan(375 / 500).
      {"segmental 1000 x 250",
       {"", ArchKind::kCircular, 1000, 250},
       7,
       114,
       std::atan2(375.0, 500.0) * kDegrees},
      // Both centres on the springing line: it leaves upright.
      {"pointed 1000 x 900", {"", ArchKind::kPointed, 1000, 900}, 21, 114, 0},
      {"flat elliptical 1200 x 300", {"", ArchKind::kElliptical, 1200, 300}, 15, 100, 0},
      // Slope 4H/W at the springing: the normal rises at atan(W / 4H).
      {"tall parabolic 1200 x 1500",
       {"", ArchKind::kParabolic, 1200, 1500},
       31,
       114,
       std::atan(1200.0 / 6000.0) * kDegrees},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Measured truth = Measure(row.arch);
    const VoussoirRing ring = LaidOn(row.arch, row.depth, {row.count, 0, 0});
    ASSERT_EQ(ring.status, VoussoirStatus::kDone);
    ASSERT_EQ(ring.count.count, row.count);
    ASSERT_EQ(ring.joints.size(), static_cast<std::size_t>(row.count + 1));
    ASSERT_EQ(ring.voussoirs.size(), static_cast<std::size_t>(row.count));
    EXPECT_NEAR(ring.innerLength, truth.total, 0.01);
    for (int k = 1; k < row.count; ++k) {
      SCOPED_TRACE(k);
      const VoussoirJoint& joint = ring.joints[k];
      EXPECT_LT(MissFromArch(truth.pieces, joint.inner), 0.001);
      EXPECT_NEAR(LengthTo(truth, joint.inner), truth.total * k / row.count, 0.05);
      const std::array<double, 2> normal = NormalAt(truth, joint.inner);
      const double dx = joint.outer[0] - joint.inner[0], dy = joint.outer[1] - joint.inner[1];
      const double off =
          std::atan2(normal[0] * dy - normal[1] * dx, normal[0] * dx + normal[1] * dy);
      EXPECT_LT(std::fabs(off) * kDegrees, 0.5);
      // The ring is on the arch's convex side: its normal meets the outer
      // line at the depth.
      EXPECT_NEAR(std::hypot(dx, dy), row.depth, 0.02);
      EXPECT_NEAR(joint.angle, std::atan2(dx, dy) * kDegrees, 1e-9);
    }
    // The end joints lie on the springing line, from the springing points.
    for (const VoussoirJoint* end : {&ring.joints.front(), &ring.joints.back()}) {
      EXPECT_NEAR(std::fabs(end->inner[0]), row.arch.W / 2, 1e-9);
      EXPECT_NEAR(end->inner[1], 0, 1e-9);
      EXPECT_NEAR(end->outer[1], 0, 1e-9);
      EXPECT_GT(std::fabs(end->outer[0]), row.arch.W / 2 + row.depth - 1e-6);
    }
    EXPECT_NEAR(ring.joints.front().angle, -90, 1e-6);
    EXPECT_NEAR(ring.joints.back().angle, 90, 1e-6);
    EXPECT_NEAR(ring.skewback[0], row.skewback, 1e-4);
    EXPECT_NEAR(ring.skewback[1], row.skewback, 1e-4);
  }
}

TEST(VoussoirsTest, OutlinesAreClosedNumberedFromTheLeftWithTheKeyInTheMiddle) {
  // A kiln's semicircle of inner radius 400 in 2.5 in courses with 3 mm
  // joints, 114 deep: each voussoir holds a 1/N share of the half annulus.
  const double r = 400, d = 114, R = r + d;
  const VoussoirRing ring = LaidOn({"", ArchKind::kCircular, 2 * r, r}, d, {0, 63.5, 3});
  ASSERT_EQ(ring.status, VoussoirStatus::kDone);
  const int n = ring.count.count;
  const double C = ring.count.course, J = ring.count.joint;
  ASSERT_EQ(ring.voussoirs.size(), static_cast<std::size_t>(n));
  const double share = kPiTest * (R * R - r * r) / 2 / n;
  EXPECT_NEAR(ring.outerLength, kPiTest * R, 0.01);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i + 1);
    const Voussoir& v = ring.voussoirs[i];
    const CurvePoints& o = v.outline;
    EXPECT_EQ(v.number, i + 1);
    EXPECT_EQ(v.key, i == n / 2);
    ASSERT_GE(o.count, 5);
    EXPECT_EQ(o.x[0], o.x[o.count - 1]);
    EXPECT_EQ(o.y[0], o.y[o.count - 1]);
    EXPECT_EQ(o.x[0], ring.joints[i].inner[0]);
    EXPECT_EQ(o.y[0], ring.joints[i].inner[1]);
    EXPECT_TRUE(HasVertex(o, ring.joints[i].outer));
    EXPECT_TRUE(HasVertex(o, ring.joints[i + 1].inner));
    EXPECT_TRUE(HasVertex(o, ring.joints[i + 1].outer));
    EXPECT_NEAR(TwiceArea(o) / 2, share, share * 5e-4);
    EXPECT_NEAR(v.innerLength, kPiTest * r / n, 0.01);
    EXPECT_NEAR(v.outerLength, kPiTest * R / n, 0.01);
    // A straight brick's joint opens by the ring's taper.
    EXPECT_NEAR(v.straightJoint, J + d * (C + J) / r, 0.02);
    if (i > 0) {
      EXPECT_GT(v.centre[0], ring.voussoirs[i - 1].centre[0]);
    }
    const Voussoir& mirror = ring.voussoirs[n - 1 - i];
    EXPECT_NEAR(v.centre[0], -mirror.centre[0], 0.01);
    EXPECT_NEAR(v.centre[1], mirror.centre[1], 0.01);
  }
  EXPECT_NEAR(ring.voussoirs[n / 2].centre[0], 0, 0.01);
}

TEST(VoussoirsTest, AFlatArchOfAPolylineHasUprightJointsAndSquareSkewbacks) {
  // A lintel 1000 long in five voussoirs, its ring 100 deep: joints at
  // x = -300, -100, 100, 300, each voussoir a 200 x 100 rectangle.
  const CurvePoints inner = FromPoints({{-500, 0}, {500, 0}});
  const OuterLine outer = RingOuterLine(inner, 100, RingEnds::kNormals);
  ASSERT_EQ(outer.status, OuterLineStatus::kDone);
  const VoussoirRing ring = LayVoussoirs(inner, outer.points, {5, 0, 0});
  ASSERT_EQ(ring.status, VoussoirStatus::kDone);
  ASSERT_EQ(ring.joints.size(), 6u);
  for (int k = 0; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(ring.joints[k].inner[0], -500 + 200 * k, 0.001);
    EXPECT_NEAR(ring.joints[k].outer[0], -500 + 200 * k, 0.01);
    EXPECT_NEAR(ring.joints[k].outer[1], 100, 0.01);
    EXPECT_NEAR(ring.joints[k].angle, 0, 0.01);
  }
  for (const Voussoir& v : ring.voussoirs) EXPECT_NEAR(TwiceArea(v.outline) / 2, 20000, 2);
  EXPECT_NEAR(ring.skewback[0], 90, 1e-9);
  EXPECT_NEAR(ring.skewback[1], 90, 1e-9);
  EXPECT_NEAR(ring.voussoirs[2].straightJoint, 0, 0.01);
}

TEST(VoussoirsTest, ACurveThatBendsBothWaysKeepsItsJointsInTheRing) {
  // y = 50 sin(x / 100) over two waves, its ring 20 deep on the left: its
  // radius is never below 200, and where it bends toward the ring its
  // polyline lies on the ring's side of the marks, a hair up each joint.
  const ParametricCurve wave{[](double x, double out[2]) {
                               out[0] = x;
                               out[1] = 50 * std::sin(x / 100);
                             },
                             0, 400 * kPiTest};
  const OuterLine outer = RingOuterLine(wave, 20, RingEnds::kNormals);
  ASSERT_EQ(outer.status, OuterLineStatus::kDone);
  const VoussoirRing ring = LayVoussoirs(wave, outer.points, {15, 0, 0});
  ASSERT_EQ(ring.status, VoussoirStatus::kDone);
  for (int k = 1; k < 15; ++k) {
    const VoussoirJoint& joint = ring.joints[k];
    const double slope = 0.5 * std::cos(joint.inner[0] / 100);
    const double dx = joint.outer[0] - joint.inner[0], dy = joint.outer[1] - joint.inner[1];
    EXPECT_NEAR(std::hypot(dx, dy), 20, 0.02) << k;
    EXPECT_NEAR(dx + slope * dy, 0, 1e-3) << k;  // square to the tangent (1, slope)
  }
}

// The count by brute force: of the odd counts up to a bound whose joint is
// not negative, the first whose joint lies nearest J; 0 when none.
int NearestByTrial(double L, double C, double J) {
  int best = 0;
  double bestMiss = INFINITY;
  for (int n = 1; n <= 40001; n += 2) {
    const double joint = L / n - C;
    if (joint < -1e-9) break;
    if (std::fabs(joint - J) < bestMiss) {
      best = n;
      bestMiss = std::fabs(joint - J);
    }
  }
  return best;
}

TEST(VoussoirsTest, CountFromCourseAndJointIsTheNearestOddCount) {
  struct Row {
    const char* what;
    double L, C, J;
    CountStatus status;
  };
  const Row rows[] = {
      {"kiln semicircle r 400, 2.5 in course, 3 mm joint", 400 * kPiTest, 63.5, 3,
       CountStatus::kDone},
      {"courses that fill the arc nine times, no joint", 900, 100, 0, CountStatus::kDone},
      {"a thick joint", 1000, 40, 25, CountStatus::kDone},
      {"just three", 330, 100, 10, CountStatus::kDone},
      {"999 exactly", 999 * 1.5, 1, 0.5, CountStatus::kDone},
      {"nearest is 1001", 1001 * 1.5, 1, 0.5, CountStatus::kTooMany},
      {"a 0.5 course on 5 m", 5000, 0.5, 0, CountStatus::kTooMany},
      {"one course and a joint fill it", 250, 100, 10, CountStatus::kTooFew},
      {"a course longer than the arc", 50, 100, 0, CountStatus::kTooFew},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const VoussoirCount count = CountVoussoirs(row.L, {0, row.C, row.J});
    ASSERT_EQ(count.status, row.status);
    const int nearest = NearestByTrial(row.L, row.C, row.J);
    if (row.status == CountStatus::kDone) {
      EXPECT_EQ(count.count, nearest);
      EXPECT_EQ(count.course, row.C);
      EXPECT_GE(count.joint, 0);
      EXPECT_NEAR(count.count * (count.course + count.joint), row.L, 1e-9 * row.L);
    } else {
      EXPECT_EQ(count.nearest, nearest);
      EXPECT_EQ(count.count, 0);
    }
  }
}

TEST(VoussoirsTest, CountsGivenAndSizesRefused) {
  struct Row {
    const char* what;
    double L;
    Coursing coursing;
    CountStatus status;
    double course;  // when done
  };
  const Row rows[] = {
      {"nine with 2 mm joints", 900, {9, 0, 2}, CountStatus::kDone, 98},
      {"three cut to the marks", 900, {3, 0, 0}, CountStatus::kDone, 300},
      {"999", 999, {999, 0, 0}, CountStatus::kDone, 1},
      {"even", 900, {8, 0, 0}, CountStatus::kBadCount, 0},
      {"one", 900, {1, 0, 0}, CountStatus::kBadCount, 0},
      {"1001", 900, {1001, 0, 0}, CountStatus::kBadCount, 0},
      {"negative", 900, {-3, 0, 0}, CountStatus::kBadCount, 0},
      {"a joint that leaves no course", 900, {9, 0, 100}, CountStatus::kBadSizes, 0},
      {"a negative joint", 900, {9, 0, -1}, CountStatus::kBadSizes, 0},
      {"no course", 900, {0, 0, 3}, CountStatus::kBadSizes, 0},
      {"a course not a number", 900, {0, NAN, 3}, CountStatus::kBadSizes, 0},
      {"an infinite course", 900, {0, INFINITY, 3}, CountStatus::kBadSizes, 0},
      {"a joint not a number", 900, {0, 60, NAN}, CountStatus::kBadSizes, 0},
      {"an arc of no length", 0, {9, 0, 0}, CountStatus::kBadSizes, 0},
      {"an infinite arc", INFINITY, {0, 60, 3}, CountStatus::kBadSizes, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const VoussoirCount count = CountVoussoirs(row.L, row.coursing);
    EXPECT_EQ(count.status, row.status);
    if (row.status == CountStatus::kDone) {
      EXPECT_EQ(count.count, row.coursing.count);
      EXPECT_DOUBLE_EQ(count.course, row.course);
      EXPECT_EQ(count.joint, row.coursing.joint);
    }
  }
}

TEST(VoussoirsTest, RingsThatCannotBeLaidSayWhere) {
  const ArchCase semicircle{"", ArchKind::kCircular, 800, 400};
  const ParametricCurve arch = ArchCurve(semicircle);
  const OuterLine outer = RingOuterLine(arch, 114, RingEnds::kSpringingLine);
  ASSERT_EQ(outer.status, OuterLineStatus::kDone);
  // The outer line's middle third only: the first joint's normal misses it.
  CurvePoints middle;
  for (int i = outer.points.count / 3; i < 2 * outer.points.count / 3; ++i) {
    middle.Reserve(static_cast<std::size_t>(middle.count) + 1);
    middle.x[middle.count] = outer.points.x[i];
    middle.y[middle.count++] = outer.points.y[i];
  }
  const CurvePoints line = FromPoints({{0, 0}, {100, 0}});
  struct Row {
    const char* what;
    VoussoirRing ring;
    VoussoirStatus status;
    int joint;
  };
  const Row rows[] = {
      {"outer line over the middle third", LayVoussoirs(arch, middle, {9, 0, 0}),
       VoussoirStatus::kJointMisses, 1},
      // Its joints meet the outer line in the wrong order, and the first
      // end joint, from (0, 0) to (100, 10), crosses the next.
      {"outer line run backward", LayVoussoirs(line, FromPoints({{100, 10}, {0, 10}}), {3, 0, 0}),
       VoussoirStatus::kJointsCross, 0},
      // A hook: the first joint's normal, up from (56.7, 0), meets the hook's
      // top at y = 20 on its way to the outer line at y = 100.
      {"joint across the inner curve",
       LayVoussoirs(FromPoints({{0, 0}, {100, 0}, {100, 20}, {50, 20}}),
                    FromPoints({{0, 100}, {100, 100}}), {3, 0, 0}),
       VoussoirStatus::kJointLeavesRing, 1},
      {"closed inner curve",
       LayVoussoirs(FromPoints({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), FromPoints({{0, 5}, {5, 5}}),
                    {3, 0, 0}),
       VoussoirStatus::kBadCurve, 0},
      {"inner point not a number",
       LayVoussoirs(FromPoints({{0, 0}, {NAN, 0}, {10, 0}}), FromPoints({{0, 5}, {10, 5}}),
                    {3, 0, 0}),
       VoussoirStatus::kBadCurve, 0},
      {"inner curve of one point",
       LayVoussoirs(FromPoints({{0, 0}}), FromPoints({{0, 5}, {10, 5}}), {3, 0, 0}),
       VoussoirStatus::kBadCurve, 0},
      {"outer line of one point", LayVoussoirs(line, FromPoints({{0, 10}}), {3, 0, 0}),
       VoussoirStatus::kBadOuter, 0},
      {"outer point infinite", LayVoussoirs(line, FromPoints({{0, 10}, {INFINITY, 10}}), {3, 0, 0}),
       VoussoirStatus::kBadOuter, 0},
      {"an even count", LayVoussoirs(arch, outer.points, {8, 0, 0}), VoussoirStatus::kCount, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.ring.status, row.status);
    EXPECT_EQ(row.ring.joint, row.joint);
    EXPECT_TRUE(row.ring.joints.empty());
    EXPECT_TRUE(row.ring.voussoirs.empty());
  }
  EXPECT_EQ(rows[8].ring.count.status, CountStatus::kBadCount);
}

TEST(VoussoirsTest, AwkwardLinesGiveAWholeRingOrARefusal) {
  // Random zigzags of 2 to 40 points, from a kilometre across down to a
  // millimetre, with outer lines as random, every other one wild and the
  // rest gently wavy: whatever comes back is whole (a joint for each mark
  // and end, each outline closed) or nothing.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> points(2, 40), half(1, 30);
  int laid = 0, refused = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const double size = std::pow(10.0, 3 * unit(random)) * 1000;
    const double wave = trial % 2 == 0 ? 1 : 0.002;
    CurvePoints inner, outer;
    for (CurvePoints* line : {&inner, &outer}) {
      const int n = points(random);
      line->Reserve(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        line->x[i] = size * (2.0 * i / n - 1 + wave * unit(random));
        line->y[i] = size * wave * unit(random) + (line == &outer ? size / 2 : 0);
      }
      line->count = n;
    }
    const int count = 2 * half(random) + 1;
    const VoussoirRing ring = LayVoussoirs(inner, outer, {count, 0, 0});
    if (ring.status != VoussoirStatus::kDone) {
      EXPECT_TRUE(ring.voussoirs.empty() && ring.joints.empty()) << trial;
      ++refused;
      continue;
    }
    ++laid;
    ASSERT_EQ(ring.joints.size(), static_cast<std::size_t>(count + 1)) << trial;
    ASSERT_EQ(ring.voussoirs.size(), static_cast<std::size_t>(count)) << trial;
    for (const Voussoir& v : ring.voussoirs) {
      const CurvePoints& o = v.outline;
      ASSERT_GE(o.count, 4) << trial;
      EXPECT_EQ(o.x[0], o.x[o.count - 1]) << trial;
      EXPECT_EQ(o.y[0], o.y[o.count - 1]) << trial;
      EXPECT_TRUE(std::isfinite(v.outerLength) && v.outerLength > 0) << trial;
    }
  }
  // Most of the gentle ones are rings, most of the wild ones not.
  EXPECT_GT(laid, 100);
  EXPECT_GT(refused, 150);
}

}  // namespace
