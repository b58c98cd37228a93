#include "curves/offset_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/catenary.h"
#include "curves/trochoid.h"

namespace {

const Scale kUnscaled;

struct P {
  double x, y;
};

// A point function with its exact unit normal (to the left of travel), made
// from the derivative the test writes out itself.
struct TestCurve {
  const char* what;
  ParametricCurve curve;
  std::function<P(double)> derivative;
};

double SegmentDistance(P q, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
  const double t =
      squared > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
  return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

// The curve sampled densely and evenly in its parameter, independent of the
// adaptive sampling under test.
std::vector<P> Dense(const ParametricCurve& curve, int n) {
  std::vector<P> out;
  for (int i = 0; i <= n; ++i) {
    double p[2];
    curve.point(curve.u0 + (curve.u1 - curve.u0) * i / n, p);
    out.push_back({p[0], p[1]});
  }
  return out;
}

double DistanceTo(const std::vector<P>& path, P q) {
  double best = INFINITY;
  for (std::size_t i = 1; i < path.size(); ++i)
    best = std::min(best, SegmentDistance(q, path[i - 1], path[i]));
  return best;
}

std::vector<P> PathOf(const CurvePoints& points) {
  std::vector<P> out;
  for (int i = 0; i < points.count; ++i) out.push_back({points.x[i], points.y[i]});
  return out;
}

double Orientation(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Every pair of segments that are not neighbours, checked for a proper or a
// touching crossing.
bool CrossesItself(const std::vector<P>& path) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    for (std::size_t j = i + 2; j < path.size(); ++j) {
      const P a = path[i - 1], b = path[i], c = path[j - 1], d = path[j];
      const double d1 = Orientation(a, b, c), d2 = Orientation(a, b, d);
      const double d3 = Orientation(c, d, a), d4 = Orientation(c, d, b);
      if (d1 * d2 <= 0 && d3 * d4 <= 0 && std::max(std::fabs(d1), std::fabs(d2)) > 0) return true;
    }
  }
  return false;
}

// A curve point with its unit normal, to the left of travel.
struct Normal {
  P at, normal;
};

// The distance rule on a result: every vertex of every piece within the
// tolerance of |D| from the curve; and every curve point whose normal offset
// point no other part of the curve comes nearer to has that point on one of
// the pieces.
void CheckDistances(const std::vector<P>& curve, const std::vector<Normal>& normals, double D,
                    const std::vector<CurvePoints>& pieces) {
  std::vector<std::vector<P>> paths;
  for (const CurvePoints& piece : pieces) paths.push_back(PathOf(piece));
  const double distance = std::fabs(D);
  double worst = 0;
  for (const std::vector<P>& path : paths) {
    for (const P& q : path) worst = std::max(worst, std::fabs(DistanceTo(curve, q) - distance));
  }
  EXPECT_LT(worst, kOffsetTolerance) << "vertex off |D|";
  std::size_t covered = 0;
  for (const Normal& n : normals) {
    const P q{n.at.x + D * n.normal.x, n.at.y + D * n.normal.y};
    if (DistanceTo(curve, q) < distance - 1e-4) continue;
    ++covered;
    double nearest = INFINITY;
    for (const std::vector<P>& path : paths) nearest = std::min(nearest, DistanceTo(path, q));
    EXPECT_LT(nearest, kOffsetTolerance) << "offset point missing at " << n.at.x << " " << n.at.y;
  }
  EXPECT_GT(covered, 40u);  // enough of the rule is tested
}

void CheckDistances(const std::vector<P>& curve, const std::vector<Normal>& normals, double D,
                    const CurvePoints& offset) {
  CheckDistances(curve, normals, D, std::vector<CurvePoints>{offset});
}

std::vector<Normal> NormalsOf(const TestCurve& c) {
  std::vector<Normal> normals;
  for (int i = 0; i <= 400; ++i) {
    const double u = c.curve.u0 + (c.curve.u1 - c.curve.u0) * i / 400;
    double p[2];
    c.curve.point(u, p);
    const P tangent = c.derivative(u);
    const double speed = std::hypot(tangent.x, tangent.y);
    normals.push_back({{p[0], p[1]}, {-tangent.y / speed, tangent.x / speed}});
  }
  return normals;
}

// Two arches of a curtate cycloid, 100 wide: r = 12 < R = 15.9 gives feet
// of radius (R - r)^2 / r = 1.28, far sharper than the offsets; the middle
// foot lies inside the curve, where the upper offset's loop must be cut.
TestCurve Cycloid() {
  const double R = TrochoidR(100), r = 12;
  return {"two curtate arches",
          {[=](double t, double out[2]) { TrochoidPoint(R, r, t, kUnscaled, out); }, -kPi, 3 * kPi},
          [=](double t) {
            return P{R + r * std::cos(t), -r * std::sin(t)};
          }};
}

// A catenary 300 wide and 80 deep, running left to right.
TestCurve Catenary() {
  const double a = CatenaryParameter(150, 80);
  return {"catenary",
          {[=](double x, double out[2]) { CatenaryPoint(a, x, kUnscaled, out); }, -150, 150},
          [=](double x) {
            return P{1, std::sinh(x / a)};
          }};
}

TEST(OffsetCurveTest, ParametricOffsetsKeepTheDistanceAndNeverCrossThemselves) {
  struct Case {
    TestCurve curve;
    double D;
    bool loopCut;  // whether the plain offset loops and must be cut
  };
  const Case cases[] = {
      {Cycloid(), 5, true},                               // above: the feet bend toward the offset
      {Cycloid(), -5, false},                             // below: round about the feet
      {Cycloid(), 20, true},   {Catenary(), -30, false},  // outside the U
      {Catenary(), 30, false},                            // inside, its bottom bends wider than 30
      {Catenary(), 160, true},  // inside, deeper than the bottom's radius (about 152)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.curve.what) + " D = " + std::to_string(c.D));
    const OffsetResult result = OffsetOf(c.curve.curve, c.D);
    ASSERT_EQ(result.status, OffsetStatus::kDone);
    ASSERT_EQ(result.pieces.size(), 1u);
    EXPECT_EQ(result.sideBend.radius < std::fabs(c.D), c.loopCut);
    CheckDistances(Dense(c.curve.curve, 40000), NormalsOf(c.curve), c.D, result.pieces[0]);
    EXPECT_FALSE(CrossesItself(PathOf(result.pieces[0])));
  }
}

TEST(OffsetCurveTest, EndsAreTheEndPointsMovedAlongTheirNormals) {
  const TestCurve c = Catenary();
  const double D = 30;
  const OffsetResult result = OffsetOf(c.curve, D);
  ASSERT_EQ(result.status, OffsetStatus::kDone);
  ASSERT_EQ(result.pieces.size(), 1u);
  for (int end = 0; end < 2; ++end) {
    const double u = end == 0 ? c.curve.u0 : c.curve.u1;
    double p[2];
    c.curve.point(u, p);
    const P t = c.derivative(u);
    const double speed = std::hypot(t.x, t.y);
    const int i = end == 0 ? 0 : result.pieces[0].count - 1;
    EXPECT_NEAR(result.pieces[0].x[i], p[0] - D * t.y / speed, 1e-3) << end;
    EXPECT_NEAR(result.pieces[0].y[i], p[1] + D * t.x / speed, 1e-3) << end;
  }
}

TEST(OffsetCurveTest, TheTightestBendOnEachSideIsTheClosedForm) {
  // The cycloid's feet: (R - r)^2 / r, bending left. Bending right, the
  // curvature r (R c + r) / (R^2 + r^2 + 2 R r c)^1.5 at c = cos t is
  // largest at c = (R^2 - 2 r^2) / (R r), here inside [-1, 1].
  const double R = TrochoidR(100), r = 12;
  const double c = (R * R - 2 * r * r) / (R * r);
  const double rightRadius = std::pow(R * R + r * r + 2 * R * r * c, 1.5) / (r * (R * c + r));
  const OffsetResult result = OffsetOf(Cycloid().curve, 5);
  ASSERT_TRUE(result.bends.left.found);
  ASSERT_TRUE(result.bends.right.found);
  EXPECT_NEAR(result.bends.left.radius, (R - r) * (R - r) / r, 1e-6);
  EXPECT_NEAR(result.bends.left.x, 50, 1e-3);  // the middle foot
  EXPECT_NEAR(result.bends.right.radius, rightRadius, 1e-6);
  EXPECT_EQ(result.sideBend.radius, result.bends.left.radius);
}

// An asymmetric zigzag: a corner turning right, then one turning left, so
// each side of each offset gets one round join and one cut.
CurvePoints Zigzag() {
  CurvePoints points;
  const double xy[][2] = {{0, 0}, {40, 30}, {70, 5}, {110, 20}};
  points.Reserve(4);
  for (const auto& p : xy) points.x[points.count] = p[0], points.y[points.count++] = p[1];
  return points;
}

TEST(OffsetCurveTest, PolylineCornersGetRoundJoinsOutsideAndCutsInside) {
  const CurvePoints zigzag = Zigzag();
  const std::vector<P> curve = PathOf(zigzag);
  for (double D : {8.0, -8.0}) {
    SCOPED_TRACE(D);
    const OffsetResult result = OffsetOf(zigzag, D);
    ASSERT_EQ(result.status, OffsetStatus::kDone);
    ASSERT_EQ(result.pieces.size(), 1u);
    const std::vector<P> path = PathOf(result.pieces[0]);
    for (const P& q : path) EXPECT_NEAR(DistanceTo(curve, q), 8, 1e-3);
    EXPECT_FALSE(CrossesItself(path));
    // Round joins: vertices at 8 from the corner on its outer side, away from
    // both segments' offset lines. Corner (40, 30) turns right, (70, 5) left.
    const P outer = D > 0 ? P{40, 30} : P{70, 5};
    int onJoin = 0;
    for (const P& q : path)
      onJoin += std::fabs(std::hypot(q.x - outer.x, q.y - outer.y) - 8) < 1e-6;
    EXPECT_GT(onJoin, 5);
    // Every point 8 from the curve on the offset's side, whatever its
    // nearest curve point, lies on the offset: a walk round each corner.
    for (const P corner : {P{40, 30}, P{70, 5}}) {
      for (int k = 0; k < 360; ++k) {
        const P q{corner.x + 8 * std::cos(k * M_PI / 180), corner.y + 8 * std::sin(k * M_PI / 180)};
        // Near these corners the chord's side stands for the offset's side.
        const bool leftSide = Orientation({0, 0}, {110, 20}, q) > 0;
        if (DistanceTo(curve, q) < 8 - 1e-9 || leftSide != (D > 0) || q.x < 5 || q.x > 105)
          continue;
        EXPECT_LT(DistanceTo(path, q), 1e-3) << q.x << " " << q.y;
      }
    }
  }
}

// A slow wave with ripples of radius about 10 sampled every 2: every vertex
// is a corner, the ripples' inner sides cut at D = 50, not at D = 5.
TEST(OffsetCurveTest, RippledPolylineOffsetsKeepTheDistance) {
  CurvePoints ripples;
  ripples.Reserve(300);
  for (int i = 0; i < 300; ++i, ++ripples.count) {
    ripples.x[i] = 2.0 * i;
    ripples.y[i] = 40 * std::sin(0.02 * i) + 3 * std::sin(0.37 * i);
  }
  const std::vector<P> curve = PathOf(ripples);
  std::vector<Normal> normals;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const P a = curve[i - 1], b = curve[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    normals.push_back(
        {{(a.x + b.x) / 2, (a.y + b.y) / 2}, {-(b.y - a.y) / length, (b.x - a.x) / length}});
  }
  for (double D : {5.0, -5.0, 50.0, -50.0}) {
    SCOPED_TRACE(D);
    const OffsetResult result = OffsetOf(ripples, D);
    ASSERT_EQ(result.status, OffsetStatus::kDone);
    ASSERT_EQ(result.pieces.size(), 1u);
    CheckDistances(curve, normals, D, result.pieces[0]);
    EXPECT_FALSE(CrossesItself(PathOf(result.pieces[0])));
  }
}

TEST(OffsetCurveTest, NothingLeftNamesTheRadiusOnThatSide) {
  // A half circle of radius 487.5 from left to right: -500 lies below it,
  // inside, beyond its centre.
  const double radius = 487.5;
  const ParametricCurve leftToRightTop{[=](double a, double out[2]) {
                                         out[0] = radius * std::cos(M_PI - a);
                                         out[1] = radius * std::sin(M_PI - a);
                                       },
                                       0, M_PI};
  const OffsetResult result = OffsetOf(leftToRightTop, -500);
  EXPECT_EQ(result.status, OffsetStatus::kNothingLeft);
  EXPECT_TRUE(result.pieces.empty());
  ASSERT_TRUE(result.sideBend.found);
  EXPECT_NEAR(result.sideBend.radius, radius, 1e-4);
  // The same arch offset outward is whole.
  EXPECT_EQ(OffsetOf(leftToRightTop, 500).status, OffsetStatus::kDone);
}

TEST(OffsetCurveTest, RefusesWhatHasNoOffset) {
  CurvePoints one;
  one.Reserve(3);
  one.count = 3;  // three times the same point
  const ParametricCurve nan{[](double, double out[2]) { out[0] = out[1] = NAN; }, 0, 1};
  EXPECT_EQ(OffsetOf(one, 5).status, OffsetStatus::kInvalid);
  EXPECT_EQ(OffsetOf(Zigzag(), NAN).status, OffsetStatus::kInvalid);
  EXPECT_EQ(OffsetOf(Zigzag(), -2 * kMaxOffset).status, OffsetStatus::kInvalid);
  EXPECT_EQ(OffsetOf(ArcChain{{{0, 0, 10, 0, 1}}}, INFINITY).status, OffsetStatus::kInvalid);
  EXPECT_EQ(OffsetOf(ArcChain{{{0, 0, -10, 0, 1}}}, 1).status, OffsetStatus::kInvalid);
  EXPECT_EQ(OffsetOf(nan, 5).status, OffsetStatus::kInvalid);
  EXPECT_EQ(OffsetOf(ArcChain{}, 5).status, OffsetStatus::kInvalid);
}

// ---- Arc chains ----

Arc MakeArc(double cx, double cy, double radius, double start, double end) {
  return {cx, cy, radius, start, end - start};
}

// A pointed arch 100 wide: two clockwise arcs of radius 80 centred at
// (+-30, 0), meeting at the crown (0, sqrt(80^2 - 30^2)) at an angle.
ArcChain PointedArch() {
  const double crownAngleLeft = std::atan2(std::sqrt(6400.0 - 900), -30);  // seen from (30, 0)
  const double crownAngleRight = M_PI - crownAngleLeft;                    // seen from (-30, 0)
  return {{MakeArc(30, 0, 80, M_PI, crownAngleLeft), MakeArc(-30, 0, 80, crownAngleRight, 0)}};
}

P ArcEnd(const Arc& a) {
  return {a.cx + a.radius * std::cos(a.start + a.sweep),
          a.cy + a.radius * std::sin(a.start + a.sweep)};
}
P ArcStart(const Arc& a) {
  return {a.cx + a.radius * std::cos(a.start), a.cy + a.radius * std::sin(a.start)};
}

TEST(OffsetCurveTest, ArcChainOffsetsAreConcentricArcs) {
  // A three-centred arch: clockwise arcs of radius 30 about (+-40, 0) and
  // 90 about (0, -h), meeting tangentially on the lines through the centres.
  const double small = 30, big = 90, c = 40;
  const double h = std::sqrt((big - small) * (big - small) - c * c);
  const double jl = std::atan2(h, -c), jr = std::atan2(h, c);
  const ArcChain chain{
      {MakeArc(-c, 0, small, M_PI, jl), MakeArc(0, -h, big, jl, jr), MakeArc(c, 0, small, jr, 0)}};
  for (double D : {10.0, -10.0}) {
    SCOPED_TRACE(D);
    const ArcOffsetResult result = OffsetOf(chain, D);
    ASSERT_EQ(result.status, OffsetStatus::kDone);
    ASSERT_EQ(result.pieces.size(), 1u);
    ASSERT_EQ(result.pieces[0].arcs.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      const Arc& in = chain.arcs[k];
      const Arc& out = result.pieces[0].arcs[k];
      EXPECT_DOUBLE_EQ(out.cx, in.cx);
      EXPECT_DOUBLE_EQ(out.cy, in.cy);
      EXPECT_NEAR(out.radius, in.radius + D, 1e-12);  // clockwise: r + D
      EXPECT_NEAR(out.start, in.start, 1e-12);
      EXPECT_NEAR(out.sweep, in.sweep, 1e-12);
    }
  }
  EXPECT_EQ(OffsetOf(chain, -10).sideBend.radius, 30);
}

TEST(OffsetCurveTest, PointedCrownGetsARoundJoinOutsideAndACutInside) {
  const ArcChain arch = PointedArch();
  const double crownY = std::sqrt(6400.0 - 900);
  {
    const ArcOffsetResult outside = OffsetOf(arch, 12);
    ASSERT_EQ(outside.status, OffsetStatus::kDone);
    ASSERT_EQ(outside.pieces.size(), 1u);
    ASSERT_EQ(outside.pieces[0].arcs.size(), 3u);
    const Arc& join = outside.pieces[0].arcs[1];
    EXPECT_NEAR(join.cx, 0, 1e-12);
    EXPECT_NEAR(join.cy, crownY, 1e-12);
    EXPECT_DOUBLE_EQ(join.radius, 12);
    EXPECT_LT(join.sweep, 0);  // clockwise, as the arch turns
    // The join runs from the left arc's offset end to the right arc's start.
    EXPECT_NEAR(ArcStart(join).x, ArcEnd(outside.pieces[0].arcs[0]).x, 1e-9);
    EXPECT_NEAR(ArcEnd(join).y, ArcStart(outside.pieces[0].arcs[2]).y, 1e-9);
    EXPECT_NEAR(outside.pieces[0].arcs[0].radius, 92, 1e-12);
  }
  {
    const ArcOffsetResult inside = OffsetOf(arch, -12);
    ASSERT_EQ(inside.status, OffsetStatus::kDone);
    ASSERT_EQ(inside.pieces.size(), 1u);
    ASSERT_EQ(inside.pieces[0].arcs.size(), 2u);
    // The inner arcs of radius 68 about (+-30, 0) cross on the middle line.
    const P end = ArcEnd(inside.pieces[0].arcs[0]), start = ArcStart(inside.pieces[0].arcs[1]);
    EXPECT_NEAR(end.x, 0, 1e-9);
    EXPECT_NEAR(end.y, std::sqrt(68.0 * 68 - 900), 1e-9);
    EXPECT_NEAR(start.x, 0, 1e-9);
    EXPECT_NEAR(start.y, end.y, 1e-9);
    EXPECT_NEAR(inside.pieces[0].arcs[1].radius, 68, 1e-12);
    // The feet stay whole: the offsets start and end on the base line.
    EXPECT_NEAR(ArcStart(inside.pieces[0].arcs[0]).x, -38, 1e-9);
    EXPECT_NEAR(ArcEnd(inside.pieces[0].arcs[1]).x, 38, 1e-9);
  }
}

TEST(OffsetCurveTest, ArcsThatVanishLeaveTheirNeighboursOrNothing) {
  // A half circle of radius 487.5, left to right (clockwise): 500 inside
  // leaves nothing; 400 inside leaves the whole arc of radius 87.5.
  const ArcChain half{{MakeArc(0, 0, 487.5, M_PI, 0)}};
  const ArcOffsetResult none = OffsetOf(half, -500);
  EXPECT_EQ(none.status, OffsetStatus::kNothingLeft);
  EXPECT_TRUE(none.pieces.empty());
  EXPECT_EQ(none.sideBend.radius, 487.5);
  const ArcOffsetResult some = OffsetOf(half, -400);
  ASSERT_EQ(some.status, OffsetStatus::kDone);
  ASSERT_EQ(some.pieces.size(), 1u);
  EXPECT_NEAR(some.pieces[0].arcs[0].radius, 87.5, 1e-12);
  // A tight crown between two wide arcs, all clockwise and tangent: radius
  // 10 about the origin from 120 to 60 degrees, 90 about (+-40, -69.3) on
  // either side. 40 inside, the crown's offset vanishes and the wide arcs'
  // offsets (radius 50) meet on the middle line.
  const double s = 10, B = 90, phi = M_PI / 3, alpha = 40 * M_PI / 180;
  const double cx = (B - s) * std::cos(phi), cy = -(B - s) * std::sin(phi);
  const ArcChain crown{{MakeArc(cx, cy, B, M_PI - phi + alpha, M_PI - phi),
                        MakeArc(0, 0, s, M_PI - phi, phi), MakeArc(-cx, cy, B, phi, phi - alpha)}};
  const ArcOffsetResult cut = OffsetOf(crown, -40);
  ASSERT_EQ(cut.status, OffsetStatus::kDone);
  ASSERT_EQ(cut.pieces.size(), 1u);
  ASSERT_EQ(cut.pieces[0].arcs.size(), 2u);
  const P meet = ArcEnd(cut.pieces[0].arcs[0]);
  EXPECT_NEAR(meet.x, 0, 1e-9);
  EXPECT_NEAR(meet.y, cy + std::sqrt(50.0 * 50 - cx * cx), 1e-9);
  EXPECT_NEAR(ArcStart(cut.pieces[0].arcs[1]).y, meet.y, 1e-9);
  EXPECT_EQ(cut.sideBend.radius, 10);
}

// A prolate cycloid of two arches 400 wide (r = 150 > R = 31.8): each arch
// loops, and 50 inside each loop the offset runs round it but for where the
// other loop comes nearer than 50, so it falls into two mirror pieces, one
// in each loop.
TEST(OffsetCurveTest, AnOffsetInPiecesKeepsEveryPiece) {
  const double R = TrochoidR(200), r = 150;
  const TestCurve loops{
      "two looping arches",
      {[=](double t, double out[2]) { TrochoidPoint(R, r, t, kUnscaled, out); }, -2 * kPi, 2 * kPi},
      [=](double t) {
        return P{R + r * std::cos(t), -r * std::sin(t)};
      }};
  const OffsetResult result = OffsetOf(loops.curve, -50);
  ASSERT_EQ(result.status, OffsetStatus::kDone);
  ASSERT_EQ(result.pieces.size(), 2u);
  CheckDistances(Dense(loops.curve, 40000), NormalsOf(loops), -50, result.pieces);
  const CurvePoints& left = result.pieces[0];
  const CurvePoints& right = result.pieces[1];
  // The curve is symmetric about x = 0, run the other way: the second piece
  // is the first mirrored and reversed.
  EXPECT_LT(left.x[left.count - 1], 0);
  EXPECT_NEAR(left.x[0], -right.x[right.count - 1], 0.01);
  EXPECT_NEAR(left.y[0], right.y[right.count - 1], 0.01);
  EXPECT_NEAR(left.x[left.count - 1], -right.x[0], 0.01);
  EXPECT_NEAR(PolylineLength(left), PolylineLength(right), 0.01);
  for (const CurvePoints& piece : result.pieces) EXPECT_FALSE(CrossesItself(PathOf(piece)));
}

// A closed curve (its first point its last) has closed offsets on both
// sides: an ellipse 600 x 300 (its smallest radius 75) and a square whose
// first vertex is a corner, so that the closing vertex has a miter inside
// and a round join outside.
TEST(OffsetCurveTest, AClosedCurveHasClosedOffsets) {
  CurvePoints ellipse, square;
  ellipse.Reserve(401);
  for (int i = 0; i <= 400; ++i, ++ellipse.count) {
    ellipse.x[i] = 300 * std::cos(2 * kPi * i / 400);
    ellipse.y[i] = 150 * std::sin(2 * kPi * i / 400);
  }
  ellipse.x[400] = ellipse.x[0], ellipse.y[400] = ellipse.y[0];
  const double corners[][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  square.Reserve(5);
  for (const auto& c : corners) square.x[square.count] = c[0], square.y[square.count++] = c[1];
  struct Case {
    const char* what;
    const CurvePoints& curve;
    double D;
    double length;  // of the offset: the curve's, less or more 2 pi D or 8 D
  };
  const double perimeter = PolylineLength(ellipse);
  const Case cases[] = {
      {"ellipse, inside", ellipse, 10, perimeter - 2 * kPi * 10},
      {"ellipse, outside", ellipse, -10, perimeter + 2 * kPi * 10},
      {"square, inside", square, 5, 400 - 8 * 5},
      {"square, outside", square, -5, 400 + 2 * kPi * 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OffsetResult result = OffsetOf(c.curve, c.D);
    ASSERT_EQ(result.status, OffsetStatus::kDone);
    ASSERT_EQ(result.pieces.size(), 1u);
    const CurvePoints& piece = result.pieces[0];
    EXPECT_EQ(piece.x[0], piece.x[piece.count - 1]);
    EXPECT_EQ(piece.y[0], piece.y[piece.count - 1]);
    EXPECT_NEAR(PolylineLength(piece), c.length, 0.05);
    const std::vector<P> curve = PathOf(c.curve), path = PathOf(piece);
    for (const P& q : path) EXPECT_NEAR(DistanceTo(curve, q), std::fabs(c.D), kOffsetTolerance);
    EXPECT_FALSE(CrossesItself(std::vector<P>(path.begin(), path.end() - 1)));
  }
}

// Points too close for a direction between them (their squares vanish in a
// double) are one point; a curve of them alone has no offset, and nothing
// not finite comes out of one that has others.
TEST(OffsetCurveTest, PointsTooCloseForADirectionAreOne) {
  struct Case {
    const char* what;
    std::vector<P> points;
    OffsetStatus expected;
  };
  const Case cases[] = {
      {"two points 1e-200 apart", {{0, 0}, {1e-200, 0}}, OffsetStatus::kInvalid},
      {"a step of 1e-200, then 10 along", {{0, 0}, {1e-200, 0}, {10, 0}}, OffsetStatus::kDone},
      {"a step of 1e-13 at 1000", {{1000, 0}, {1000 + 1e-13, 0}, {1010, 0}}, OffsetStatus::kDone},
      {"a coordinate beyond 1e9", {{0, 0}, {2e9, 0}}, OffsetStatus::kInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurvePoints curve;
    curve.Reserve(c.points.size());
    for (const P& p : c.points) curve.x[curve.count] = p.x, curve.y[curve.count++] = p.y;
    const OffsetResult result = OffsetOf(curve, 5);
    ASSERT_EQ(result.status, c.expected);
    for (const CurvePoints& piece : result.pieces) {
      ASSERT_GE(piece.count, 2);
      for (int i = 0; i < piece.count; ++i) {
        ASSERT_TRUE(std::isfinite(piece.x[i]) && std::isfinite(piece.y[i])) << i;
        EXPECT_NEAR(DistanceTo(c.points, {piece.x[i], piece.y[i]}), 5, kOffsetTolerance) << i;
      }
    }
  }
}

// Curves whose plain offset would be millions of join vertices, nearly all
// cut: zigzags of 1 mm with cusps 0.0001 apart offset by a metre either way
// (each cusp's join a half circle of 1571 chords), and an arch of 10,000
// points with a 0.5 mm ripple. Each comes out whole and at its distance (the
// zigzags as half a circle of |D| round them), with about as many vertices
// as the round it makes needs.
TEST(OffsetCurveTest, HostileCurvesComeOutWholeAtTheirDistance) {
  const auto zigzag = [](int n) {
    std::vector<P> points;
    for (int i = 0; i < n; ++i) points.push_back({static_cast<double>(i % 2), i / 10000.0});
    return points;
  };
  std::vector<P> arch;
  for (int i = 0; i < 10000; ++i) {
    const double a = kPi * (1 - i / 9999.0), radius = 1000 + (i % 2 ? 0.25 : -0.25);
    arch.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  struct Case {
    const char* what;
    std::vector<P> points;
    double D;
    // The length of the offset, within 1 %, when it is half a circle; else
    // 0, and the offset holds every point of the normals that no other part
    // of the curve comes nearer to.
    double halfCircle;
  };
  const Case cases[] = {
      {"100-point zigzag, +1000", zigzag(100), 1000, kPi * 1000},
      {"100-point zigzag, -500", zigzag(100), -500, kPi * 500},
      {"1000-point zigzag, +1000", zigzag(1000), 1000, kPi * 1000},
      {"1000-point zigzag, -1000", zigzag(1000), -1000, kPi * 1000},
      {"rippled arch, +1000 outside", arch, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurvePoints curve;
    curve.Reserve(c.points.size());
    for (const P& p : c.points) curve.x[curve.count] = p.x, curve.y[curve.count++] = p.y;
    const OffsetResult result = OffsetOf(curve, c.D);
    ASSERT_EQ(result.status, OffsetStatus::kDone);
    ASSERT_EQ(result.pieces.size(), 1u);
    const CurvePoints& piece = result.pieces[0];
    // A round of |D| needs a vertex every 2 sqrt(2 tol / |D|) or so: 1571 for
    // half a circle of a metre; the ripple's crests one each.
    EXPECT_LT(piece.count, 20000);
    if (c.halfCircle > 0) {
      EXPECT_NEAR(PolylineLength(piece), c.halfCircle, 0.01 * c.halfCircle);
      double worst = 0;
      for (int i = 0; i < piece.count; ++i) {
        const double d = DistanceTo(c.points, {piece.x[i], piece.y[i]});
        worst = std::max(worst, std::fabs(d - std::fabs(c.D)));
      }
      EXPECT_LT(worst, kOffsetTolerance);
      continue;
    }
    // The arch's outer crests, each with its radial normal: 1000 out from
    // one lies no nearer to any other.
    std::vector<Normal> normals;
    for (std::size_t i = 1; i < c.points.size(); i += 14) {
      const P top = c.points[i];
      const double radius = std::hypot(top.x, top.y);
      normals.push_back({top, {top.x / radius, top.y / radius}});
    }
    CheckDistances(c.points, normals, c.D, result.pieces);
  }
}

}  // namespace
