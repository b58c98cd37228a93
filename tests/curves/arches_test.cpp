// The arch shapes against their closed forms: ranges of rises, the
// points from springing to crown, even spread by length, lengths, radii,
// the tangency of the three-centred arcs and the semicircle limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/curves/arch_cases.h"

namespace {

// Checks six arch shapes, their valid rises, points, lengths, radii, arc chains and frame, against
// formulas written out again here and against the separate curves of TrueArch. One table of sample
// arches drives the point and length tests through PointOf and LengthOf; the other tests call the
// shape functions directly or use smaller tables of their own. The position u is a signed share of
// the arch's length, -1 at the left springing point, 0 at the crown and 1 at the right one, while
// ArcChainPointAt takes a plain fraction from 0 to 1. Most tolerances are multiples of the span,
// so they follow the size of the arch.
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kSqrt3 = std::sqrt(3.0);
const double kTestPi = std::acos(-1.0);

// A span that is no round number, so that a W/2 mistaken for W or a swapped
// W and H shows; rises on both sides of the semicircle's W/2 = 61.
constexpr double kW = 122;

const ArchCase kArches[] = {
    {"circular, flat", ArchKind::kCircular, kW, 17},
    {"circular, semicircle", ArchKind::kCircular, kW, kW / 2},
    {"pointed, low", ArchKind::kPointed, kW, 70},
    {"pointed, equilateral", ArchKind::kPointed, kW, kW * kSqrt3 / 2},
    {"pointed, lancet", ArchKind::kPointed, kW, 300},
    {"three-centred, near its lowest", ArchKind::kThreeCentred, kW, 16.5},
    {"three-centred, middling", ArchKind::kThreeCentred, kW, 40},
    {"elliptical, wide", ArchKind::kElliptical, kW, 9},
    {"elliptical, tall", ArchKind::kElliptical, kW, 250},
    {"parabolic, flat", ArchKind::kParabolic, kW, 9},
    {"parabolic, tall", ArchKind::kParabolic, kW, 250},
    {"catenary, flat", ArchKind::kCatenary, kW, 9},
    {"catenary, tall", ArchKind::kCatenary, kW, 250},
};

TEST(ArchesTest, RangesOfRisesForOneSpan) {
  struct Case {
    const char* what;
    HeightRange range;
    double lowest, highest;
    bool lowestExcluded;
  };
  // The lower bound is excluded where the shape breaks down at it: a circular arch of rise 0 would
  // need an infinite radius, and the lowest three-centred arch a haunch radius of 0. The pointed
  // arch keeps its bound, since at H = W/2 its two centres merge and it is a proper semicircle.
  const Case cases[] = {
      {"circular: above 0 up to the semicircle", CircularArchHeights(kW), 0, kW / 2, true},
      {"pointed: from the semicircle up", PointedArchHeights(kW), kW / 2, kInf, false},
      {"three-centred: above W(1 - sqrt3/2) up to the semicircle",
       ThreeCentredArchHeights(kW), kW * (1 - kSqrt3 / 2), kW / 2, true},
      {"elliptical: any above 0", EllipticalArchHeights(kW), 0, kInf, true},
      {"parabolic: any above 0", ParabolicArchHeights(kW), 0, kInf, true},
      {"catenary: any above 0", CatenaryArchHeights(kW), 0, kInf, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.range.lowest, c.lowest);
    EXPECT_DOUBLE_EQ(c.range.highest, c.highest);
    EXPECT_EQ(c.range.lowestExcluded, c.lowestExcluded);
  }
}

TEST(ArchesTest, ValidSizesStopAtTheRangeEdges) {
  // The bound comes from the function itself rather than from a formula repeated here: two
  // roundings that differ in the last bit would put the nextafter case below on the wrong side of
  // the edge.
  const double low3 = ThreeCentredArchHeights(kW).lowest;
  struct Case {
    const char* what;
    bool (*valid)(double W, double H);
    double W, H;
    bool expected;
  };
  // nextafter gives the neighbouring double, so these rows pin each tested edge to the last bit
  // and tell < from <=. The rows with NaN, infinite, zero and negative sizes must yield false as
  // well, whichever of the two sizes is bad.
  const Case cases[] = {
      {"circular: the semicircle", ValidCircularArch, kW, kW / 2, true},
      {"circular: just above the semicircle", ValidCircularArch, kW, std::nextafter(kW / 2, kInf),
       false},
      {"circular: a hair above 0", ValidCircularArch, kW, 1e-9, true},
      {"circular: 0", ValidCircularArch, kW, 0, false},
      {"pointed: the semicircle", ValidPointedArch, kW, kW / 2, true},
      {"pointed: just below the semicircle", ValidPointedArch, kW, std::nextafter(kW / 2, 0.0),
       false},
      {"pointed: very tall, bounded by the caller only", ValidPointedArch, kW, 1e6, true},
      {"three-centred: the lowest, excluded", ValidThreeCentredArch, kW, low3, false},
      {"three-centred: just above the lowest", ValidThreeCentredArch, kW,
       std::nextafter(low3, kInf), true},
      {"three-centred: the semicircle", ValidThreeCentredArch, kW, kW / 2, true},
      {"three-centred: just above the semicircle", ValidThreeCentredArch, kW,
       std::nextafter(kW / 2, kInf), false},
      {"elliptical: a hair above 0", ValidEllipticalArch, kW, 1e-9, true},
      {"elliptical: 0", ValidEllipticalArch, kW, 0, false},
      {"elliptical: very tall", ValidEllipticalArch, kW, 1e6, true},
      {"parabolic: negative", ValidParabolicArch, kW, -1, false},
      {"parabolic: very tall", ValidParabolicArch, kW, 1e6, true},
      {"catenary: 0", ValidCatenaryArch, kW, 0, false},
      {"catenary: very tall", ValidCatenaryArch, kW, 1e6, true},
      {"a NaN rise", ValidPointedArch, kW, kNan, false},
      {"an infinite rise", ValidPointedArch, kW, kInf, false},
      {"a span of 0", ValidEllipticalArch, 0, 1, false},
      {"a negative span", ValidCircularArch, -kW, 1, false},
      {"an infinite span", ValidPointedArch, kInf, 1e300, false},
      {"a NaN span", ValidParabolicArch, kNan, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.valid(c.W, c.H), c.expected) << c.what;
  }
}

// Each arch's point function runs from the left springing point through the
// crown at u = 0 to the right one, on the independent curve all the way, and
// the scale factors multiply the unscaled point.
TEST(ArchesTest, PointsRunFromSpringingThroughCrownOnTheTrueCurve) {
  // The two factors differ, so that width and height applied to the wrong axis would show.
  const Scale unscaled{}, stretched{1.5, 0.25};
  for (const ArchCase& c : kArches) {
    SCOPED_TRACE(c.what);
    // The tolerance grows with span and rise together, since a tall arch rounds in proportion to
    // its height: for the lancet it is 1e-12 · 422.
    const double near = 1e-12 * (c.W + c.H);
    const double expected[3][2] = {{-c.W / 2, 0}, {0, c.H}, {c.W / 2, 0}};
    for (int i = 0; i < 3; ++i) {
      double p[2];
      PointOf(c, i - 1.0, unscaled, p);
      EXPECT_NEAR(p[0], expected[i][0], near) << "u = " << i - 1;
      EXPECT_NEAR(p[1], expected[i][1], near) << "u = " << i - 1;
    }
    const auto truth = TrueArch(c.kind, c.W, c.H, unscaled);
    // Starting at minus infinity lets the first point pass; from then on x must strictly grow,
    // which catches points that repeat or run backwards though they lie on the curve.
    double before = -kInf;
    for (int k = -100; k <= 100; ++k) {
      const double u = k / 100.0;
      double p[2], q[2];
      PointOf(c, u, unscaled, p);
      // MissFromArch finds the piece and its parameter from the point alone and never sees u, so
      // this proves that the point is on the curve, not that it is the right point for u. The even
      // spacing is left to the next test.
      EXPECT_LT(MissFromArch(truth, p), near) << "u = " << u;
      EXPECT_GT(p[0], before) << "u = " << u;
      before = p[0];
      PointOf(c, u, stretched, q);
      EXPECT_DOUBLE_EQ(q[0], p[0] * 1.5) << "u = " << u;
      EXPECT_DOUBLE_EQ(q[1], p[1] * 0.25) << "u = " << u;
    }
  }
}

// Even steps of u are even steps of length: the length along a fine polyline
// through the points up to u is the fraction (u + 1) / 2 of the arch's
// length, and the whole polyline's length is the closed form's.
TEST(ArchesTest, EvenStepsOfUAreEvenStepsAlongTheArchOfTheClosedFormsLength) {
  // Chords fall short of the arc by a share of about step²/(24·r²), so the count must suit the
  // tightest bend. For the three-centred rise of 16.5 the step is about 0.0032 on a radius of
  // 0.21, and the whole loss stays near 3e-8 of the length, under the 1e-7 allowed. Keep the count
  // even, so that a step lands on u = 0 and no chord cuts off a pointed crown.
  constexpr int kSteps = 40000;
  for (const ArchCase& c : kArches) {
    SCOPED_TRACE(c.what);
    const double length = LengthOf(c);
    double along = 0, p[2], q[2];
    PointOf(c, -1, Scale{}, p);
    for (int k = 1; k <= kSteps; ++k) {
      const double u = -1 + 2.0 * k / kSteps;
      PointOf(c, u, Scale{}, q);
      along += std::hypot(q[0] - p[0], q[1] - p[1]);
      p[0] = q[0];
      p[1] = q[1];
      // Compares eight times, at u = -0.75, -0.5 and so on up to 1. The last one checks the full
      // length, and it is reached only while kSteps is a multiple of 8.
      if (k % (kSteps / 8) == 0) {
        EXPECT_NEAR(along, length * (u + 1) / 2, 1e-7 * length) << "u = " << u;
      }
    }
  }
}

TEST(ArchesTest, LengthsOfTheCircularPartsAreRadiusTimesAngle) {
  // From R² = (W/2)² + (R − H)²; here (3721 + 289)/34 ≈ 117.94. The rise is below W/2, so half the
  // arc's angle is below a right angle and asin gives it without ambiguity.
  const double R = (kW * kW / 4 + 17 * 17) / 34.0;
  // Each pointed arc runs from the springing line to x = 0, a horizontal distance c from its
  // centre, so it turns through acos(c/r).
  const double c = (300 * 300 - kW * kW / 4) / kW, r = c + kW / 2;
  const double r1 = (40 - kW * (1 - kSqrt3 / 2)) / (kSqrt3 - 1);
  EXPECT_NEAR(ArcChainLength(CircularArchChain(kW, 17)), 2 * R * std::asin(kW / 2 / R), 1e-12 * R);
  EXPECT_NEAR(ArcChainLength(PointedArchChain(kW, 300)), 2 * r * std::acos(c / r), 1e-12 * r);
  // All three arcs turn through 60 degrees, two of radius r1 and one of radius W − r1, so the
  // length is pi/3 · (2·r1 + W − r1) = pi/3 · (W + r1).
  EXPECT_NEAR(ArcChainLength(ThreeCentredArchChain(kW, 40)), kTestPi / 3 * (kW + r1), 1e-12 * kW);
}

TEST(ArchesTest, RadiiOfTheCircularParts) {
  EXPECT_DOUBLE_EQ(CircularArchRadius(kW, 17), (kW * kW / 4 + 17 * 17) / 34.0);
  EXPECT_DOUBLE_EQ(PointedArchCentreOffset(kW, 70), (70 * 70 - kW * kW / 4) / kW);
  EXPECT_DOUBLE_EQ(PointedArchRadius(kW, 70), (70 * 70 - kW * kW / 4) / kW + kW / 2);
  // For a rise of 40 the haunch radius is about 32.31 and the crown radius about 89.69, which
  // together make the span of 122.
  const ThreeCentredRadii r = ThreeCentredArchRadii(kW, 40);
  EXPECT_DOUBLE_EQ(r.haunch, (40 - kW * (1 - kSqrt3 / 2)) / (kSqrt3 - 1));
  EXPECT_DOUBLE_EQ(r.crown, kW - r.haunch);
  // Each chain's arcs have these radii.
  EXPECT_EQ(CircularArchChain(kW, 17).arcs.at(0).radius, CircularArchRadius(kW, 17));
  for (const Arc& arc : PointedArchChain(kW, 70).arcs) {
    EXPECT_EQ(arc.radius, PointedArchRadius(kW, 70));
  }
  const ArcChain three = ThreeCentredArchChain(kW, 40);
  // A fatal check, so that a chain with fewer arcs ends the test here instead of being indexed
  // past its end.
  ASSERT_EQ(three.arcs.size(), 3u);
  EXPECT_EQ(three.arcs[0].radius, r.haunch);
  EXPECT_EQ(three.arcs[1].radius, r.crown);
  EXPECT_EQ(three.arcs[2].radius, r.haunch);
}

TEST(ArchesTest, EquilateralPointedArchHasRadiusW) {
  // With H² = 3W²/4 the centre offset is (3W²/4 − W²/4)/W = W/2 and the radius W/2 + W/2 = W. Each
  // arc then turns acos(1/2) = pi/3, negative because the chain runs clockwise.
  const double H = kW * kSqrt3 / 2;
  EXPECT_NEAR(PointedArchRadius(kW, H), kW, 1e-12 * kW);
  EXPECT_NEAR(PointedArchCentreOffset(kW, H), kW / 2, 1e-12 * kW);
  const ArcChain chain = PointedArchChain(kW, H);
  ASSERT_EQ(chain.arcs.size(), 2u);
  for (const Arc& arc : chain.arcs) EXPECT_NEAR(arc.sweep, -kTestPi / 3, 1e-15);
  // The left arc turns about the right springing point and the right one about the left.
  EXPECT_NEAR(chain.arcs[0].cx, kW / 2, 1e-12 * kW);
  EXPECT_NEAR(chain.arcs[1].cx, -kW / 2, 1e-12 * kW);
}

// The direction of travel along an arc at angle a.
void Heading(const Arc& arc, double a, double out[2]) {
  // (−sin a, cos a) is the unit tangent for a growing angle; a negative sweep runs the other way.
  // At the left springing point a is pi, and clockwise travel gives (0, 1), straight up.
  const double turn = arc.sweep < 0 ? -1 : 1;
  out[0] = -std::sin(a) * turn;
  out[1] = std::cos(a) * turn;
}

// Every chain runs clockwise from the left springing point to the right one,
// each arc starting where the one before ends. The three-centred arcs meet
// tangent, at every rise; the pointed arcs meet in a corner above the
// semicircle, whose two arcs meet tangent.
TEST(ArchesTest, ArcsMeetEndToEndTangentOrAtTheCrownsCorner) {
  struct Case {
    const char* what;
    ArcChain chain;
    double W;
    bool tangent;
  };
  // A rise just 0.01 above this gives a haunch radius of about 0.014, the hardest case for the
  // joins, since the short arcs still have to turn through their full 60 degrees.
  const double low3 = ThreeCentredArchHeights(kW).lowest;
  const Case cases[] = {
      {"three-centred near its lowest", ThreeCentredArchChain(kW, low3 + 0.01), kW, true},
      {"three-centred middling", ThreeCentredArchChain(kW, 40), kW, true},
      {"three-centred, wide", ThreeCentredArchChain(5000, 1000), 5000, true},
      {"pointed semicircle", PointedArchChain(kW, kW / 2), kW, true},
      {"pointed low", PointedArchChain(kW, 70), kW, false},
      {"pointed lancet", PointedArchChain(kW, 300), kW, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double near = 1e-12 * c.W;
    double p[2];
    ArcPoint(c.chain.arcs.front(), 0, p);
    EXPECT_NEAR(p[0], -c.W / 2, near);
    EXPECT_NEAR(p[1], 0, near);
    ArcPoint(c.chain.arcs.back(), 1, p);
    EXPECT_NEAR(p[0], c.W / 2, near);
    EXPECT_NEAR(p[1], 0, near);
    for (std::size_t i = 0; i < c.chain.arcs.size(); ++i) {
      EXPECT_LT(c.chain.arcs[i].sweep, 0) << "arc " << i;
      if (i == 0) continue;
      const Arc& before = c.chain.arcs[i - 1];
      const Arc& after = c.chain.arcs[i];
      double end[2], start[2], outgoing[2], incoming[2];
      ArcPoint(before, 1, end);
      ArcPoint(after, 0, start);
      EXPECT_NEAR(end[0], start[0], near) << "join " << i;
      EXPECT_NEAR(end[1], start[1], near) << "join " << i;
      // The heading where the earlier arc ends, at start + sweep, is set against the heading where
      // the next arc begins.
      Heading(before, before.start + before.sweep, incoming);
      Heading(after, after.start, outgoing);
      // Both headings have length 1, so this is the sine of the turn at the join: 0 when they are
      // parallel, negative for a clockwise turn.
      const double cross = incoming[0] * outgoing[1] - incoming[1] * outgoing[0];
      if (c.tangent) {
        EXPECT_NEAR(cross, 0, 1e-12) << "join " << i;
        // A zero cross product also fits an arc that doubles straight back; a positive dot product
        // rules that out.
        EXPECT_GT(incoming[0] * outgoing[0] + incoming[1] * outgoing[1], 0) << "join " << i;
      } else {
        // The lowest pointed case has c ≈ 9.66 and r ≈ 70.66, so its headings are about (0.991,
        // 0.137) and (0.991, −0.137) and the cross product about −0.27, well past the limit. A
        // rise much closer to W/2 would not reach it.
        EXPECT_LT(cross, -0.1) << "join " << i << ": a corner turning clockwise";
      }
    }
  }
}

// At H = W/2 the circular, pointed, three-centred and elliptical arches are
// all the semicircle: each point at the angle pi(1 - u)/2, radius W/2.
TEST(ArchesTest, EveryShapeAtHalfItsSpanIsTheSemicircle) {
  const double half = kW / 2;
  const ArchCase cases[] = {
      {"circular", ArchKind::kCircular, kW, half},
      {"pointed", ArchKind::kPointed, kW, half},
      {"three-centred", ArchKind::kThreeCentred, kW, half},
      {"elliptical", ArchKind::kElliptical, kW, half},
  };
  for (const ArchCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(LengthOf(c), kTestPi * half, 1e-12 * kW);
    for (int k = -50; k <= 50; ++k) {
      // Even steps of length on a semicircle are even steps of angle, so u = −1, 0 and 1 map to
      // pi, pi/2 and 0.
      const double u = k / 50.0, a = kTestPi * (1 - u) / 2;
      double p[2];
      PointOf(c, u, Scale{}, p);
      EXPECT_NEAR(p[0], half * std::cos(a), 1e-9 * kW) << "u = " << u;
      EXPECT_NEAR(p[1], half * std::sin(a), 1e-9 * kW) << "u = " << u;
    }
  }
  EXPECT_DOUBLE_EQ(CircularArchRadius(kW, half), half);
  // (H² − W²/4)/W is (3721 − 3721)/122, with nothing to round, so an exact 0 is expected.
  EXPECT_EQ(PointedArchCentreOffset(kW, half), 0);
  EXPECT_DOUBLE_EQ(ThreeCentredArchRadii(kW, half).haunch, half);
  EXPECT_DOUBLE_EQ(ThreeCentredArchRadii(kW, half).crown, half);
}

TEST(ArchesTest, SmallestRadiusAndWhereItHolds) {
  const double r1 = ThreeCentredArchRadii(kW, 40).haunch;
  struct Case {
    const char* what;
    SmallestRadius smallest;
    double radius, uFrom, uTo;
  };
  // uFrom and uTo bound the distance from the crown, one range standing for both halves: 0 to 1 is
  // the whole arch, 0 to 0 the crown, 1 to 1 the springing points. The three-centred crown arc is
  // pi/3 · (W − r1) long out of pi/3 · (W + r1), so its haunches begin at (W − r1)/(W + r1), about
  // 0.58 here.
  const Case cases[] = {
      {"circular: R all along", ArcChainSmallestRadius(CircularArchChain(kW, 17)),
       CircularArchRadius(kW, 17), 0, 1},
      {"pointed: r all along", ArcChainSmallestRadius(PointedArchChain(kW, 70)),
       PointedArchRadius(kW, 70), 0, 1},
      {"three-centred: r1 along the haunches",
       ArcChainSmallestRadius(ThreeCentredArchChain(kW, 40)), r1, (kW - r1) / (kW + r1), 1},
      {"three-centred semicircle: all along",
       ArcChainSmallestRadius(ThreeCentredArchChain(kW, kW / 2)), kW / 2, 0, 1},
      {"elliptical, wide: H^2/(W/2) at the springing", EllipticalArchSmallestRadius(kW, 9),
       81 / (kW / 2), 1, 1},
      {"elliptical, tall: (W/2)^2/H at the crown", EllipticalArchSmallestRadius(kW, 250),
       kW * kW / 4 / 250, 0, 0},
      {"elliptical semicircle: all along", EllipticalArchSmallestRadius(kW, kW / 2), kW / 2, 0, 1},
      {"parabolic: W^2/(8H) at the crown", ParabolicArchSmallestRadius(kW, 9), kW * kW / 72, 0, 0},
      {"catenary: a at the crown", CatenaryArchSmallestRadius(kW, 250),
       TrueCatenaryParameter(kW, 250), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.smallest.radius, c.radius, 1e-12 * kW);
    EXPECT_NEAR(c.smallest.uFrom, c.uFrom, 1e-12);
    EXPECT_NEAR(c.smallest.uTo, c.uTo, 1e-12);
  }
  // An empty chain has no radius and must report NaN, which needs isnan because NaN compares
  // unequal even to itself.
  EXPECT_TRUE(std::isnan(ArcChainSmallestRadius(ArcChain{}).radius));
}

// The ellipse's, parabola's and catenary's smallest radius measured on the independent
// curve: the circle through three close points where it is said to hold, and
// no tighter circle anywhere along the arch.
TEST(ArchesTest, SmallestRadiusIsTheTightestBendOfTheTrueCurve) {
  const ArchCase cases[] = {
      {"elliptical, wide", ArchKind::kElliptical, kW, 9},
      {"elliptical, tall", ArchKind::kElliptical, kW, 250},
      {"parabolic, flat", ArchKind::kParabolic, kW, 9},
      {"parabolic, tall", ArchKind::kParabolic, kW, 250},
      {"catenary, flat", ArchKind::kCatenary, kW, 9},
      {"catenary, tall", ArchKind::kCatenary, kW, 250},
  };
  // The radius of the circle through the curve's points at t − d, t, t + d.
  const auto bend = [](const TruePiece& piece, double t, double d) {
    double a[2], b[2], c[2];
    piece.at(t - d, a);
    piece.at(t, b);
    piece.at(t + d, c);
    const double ab = std::hypot(b[0] - a[0], b[1] - a[1]);
    const double bc = std::hypot(c[0] - b[0], c[1] - b[1]);
    const double ca = std::hypot(a[0] - c[0], a[1] - c[1]);
    // Twice the triangle's area, by the cross product. The circle's radius is ab·bc·ca/(4·area),
    // hence the 2 below: points (−1, 0), (0, 1), (1, 0) give 4/(2·2) = 1. Points in one line give
    // an infinite radius, which passes the lower bound checked later.
    const double area2 = std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
    return ab * bc * ca / (2 * area2);
  };
  for (const ArchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SmallestRadius smallest = c.kind == ArchKind::kElliptical
                                        ? EllipticalArchSmallestRadius(c.W, c.H)
                                    : c.kind == ArchKind::kParabolic
                                        ? ParabolicArchSmallestRadius(c.W, c.H)
                                        : CatenaryArchSmallestRadius(c.W, c.H);
    // The three kinds tested here each consist of a single piece, so the front one is the whole
    // arch.
    const TruePiece piece = TrueArch(c.kind, c.W, c.H, Scale{}).front();
    double where[2];
    PointOf(c, smallest.uFrom, Scale{}, where);
    // uFrom is a share of the length, but the piece runs by angle or x, so the point itself serves
    // to carry one over to the other.
    const double t = piece.parameter(where);
    // A step in the piece's own parameter: 1e-4 radians on the ellipse, 0.0122 in x on the others.
    // At a springing point t + d lies beyond the arch, where the piece's formula simply carries
    // on.
    const double d = 1e-4 * (c.kind == ArchKind::kElliptical ? 1 : c.W);
    EXPECT_NEAR(bend(piece, t, d), smallest.radius, 1e-6 * smallest.radius);
    // The arches are symmetric, so the right half is enough: from parameter 0 at the crown to pi/2
    // on the ellipse, or to x = W/2.
    const double end = c.kind == ArchKind::kElliptical ? kTestPi / 2 : c.W / 2;
    for (int k = 0; k <= 1000; ++k) {
      EXPECT_GE(bend(piece, end * k / 1000, d), smallest.radius * (1 - 1e-6)) << k;
    }
  }
}

TEST(ArchesTest, FrameIsTheTwoSpringingPointsScaled) {
  const CurveFrame frame = ArchFrame(kW, Scale{1.5, 0.25});
  // Exact comparison holds because 61 · 1.5 = 91.5 and 122 · 1.5 = 183 have exact doubles.
  EXPECT_EQ(frame.left[0], -kW / 2 * 1.5);
  EXPECT_EQ(frame.left[1], 0);
  EXPECT_EQ(frame.right[0], kW / 2 * 1.5);
  EXPECT_EQ(frame.right[1], 0);
  EXPECT_EQ(frame.Width(), kW * 1.5);
}

TEST(ArchesTest, ArcChainPointAtAFractionOfItsLength) {
  const ArcChain chain = ThreeCentredArchChain(kW, 40);
  // The first haunch takes r1/(W + r1) ≈ 0.209 of the length. It ends at 120 degrees about its
  // centre (−W/2 + r1, 0), which puts the join at (−W/2 + r1/2, r1·sqrt3/2), about (−44.84,
  // 27.98).
  const double r1 = chain.arcs[0].radius, haunch = r1 * kTestPi / 3;
  const double length = ArcChainLength(chain);
  struct Case {
    const char* what;
    double fraction;
    double x, y;
  };
  const Case cases[] = {
      {"start", 0, -kW / 2, 0},
      {"below 0 clamps to the start", -0.5, -kW / 2, 0},
      {"the first join", haunch / length, -kW / 2 + r1 / 2, r1 * kSqrt3 / 2},
      {"the crown", 0.5, 0, 40},
      {"end", 1, kW / 2, 0},
      {"above 1 clamps to the end", 7, kW / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double p[2];
    ArcChainPointAt(chain, c.fraction, p);
    EXPECT_NEAR(p[0], c.x, 1e-12 * kW);
    EXPECT_NEAR(p[1], c.y, 1e-12 * kW);
  }
  double p[2];
  // With no arcs there is no point to clamp to, so both coordinates must come back as NaN.
  ArcChainPointAt(ArcChain{}, 0.5, p);
  EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
}

}  // namespace
