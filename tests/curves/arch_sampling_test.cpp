// The arches' polylines and DXF bulges: every vertex on the independent
// curve, every chord within the tolerance (measured by the closest point of
// the true curve to points along it), few vertices to spare, the mirrored
// halves, the refusals, and the bulges of the exact arc form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/curves/arch_cases.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kSqrt3 = std::sqrt(3.0);

// The two tolerances allow nearly the same real deviation: 0.0004 in is 0.01016 mm.
constexpr double kMmTolerance = 0.01;
constexpr double kInchTolerance = 0.0004;

// W and H in arch are the sizes before scaling. tol applies after it, since the chords are
// measured against the scaled curve.
struct SamplingCase {
  ArchCase arch;
  Scale scale;
  double tol;
};

// Each of the six kinds appears both unscaled and with unequal factors. Unequal factors turn
// circular arcs into elliptic ones, so a new kind needs a row of each sort to be covered equally
// well.
const SamplingCase kSamplings[] = {
    {{"circular, flat", ArchKind::kCircular, 122, 17}, {1, 1}, kMmTolerance},
    {{"circular, semicircle at scale 2", ArchKind::kCircular, 122, 61}, {2, 2}, kMmTolerance},
    {{"circular, stretched: elliptic arcs", ArchKind::kCircular, 122, 40}, {1.7, 0.4},
     kMmTolerance},
    {{"pointed, equilateral", ArchKind::kPointed, 122, 122 * kSqrt3 / 2}, {1, 1}, kMmTolerance},
    {{"pointed, lancet, squeezed", ArchKind::kPointed, 122, 300}, {0.3, 1.2}, kMmTolerance},
    {{"three-centred, low", ArchKind::kThreeCentred, 1220, 200}, {1, 1}, kMmTolerance},
    {{"three-centred, stretched", ArchKind::kThreeCentred, 122, 40}, {2, 0.5}, kMmTolerance},
    {{"three-centred in inches", ArchKind::kThreeCentred, 48, 18}, {1, 1}, kInchTolerance},
    {{"elliptical, wide", ArchKind::kElliptical, 1220, 60}, {1, 1}, kMmTolerance},
    {{"elliptical, tall, scaled", ArchKind::kElliptical, 122, 400}, {0.5, 2}, kMmTolerance},
    {{"elliptical in inches", ArchKind::kElliptical, 48, 10}, {1, 1}, kInchTolerance},
    {{"elliptical, 10 m semicircle", ArchKind::kElliptical, 10000, 5000}, {1, 1}, kMmTolerance},
    {{"parabolic, flat", ArchKind::kParabolic, 1220, 60}, {1, 1}, kMmTolerance},
    {{"parabolic, tall", ArchKind::kParabolic, 122, 900}, {1, 1}, kMmTolerance},
    {{"parabolic in inches, stretched", ArchKind::kParabolic, 48, 30}, {1.5, 0.6},
     kInchTolerance},
    {{"catenary, a kiln", ArchKind::kCatenary, 1200, 1500}, {1, 1}, kMmTolerance},
    {{"catenary, flat and stretched", ArchKind::kCatenary, 2000, 150}, {2, 0.5}, kMmTolerance},
    {{"catenary, narrowest and tallest", ArchKind::kCatenary, 1, 10000}, {1, 1}, kMmTolerance},
    {{"catenary in inches, squeezed", ArchKind::kCatenary, 30, 40}, {0.1, 2}, kInchTolerance},
};

// Vertex i of a polyline.
void VertexOf(const CurvePoints& points, int i, double out[2]) {
  // i must lie in 0..count-1. The bound is count and not the length of x and y, because a reused
  // polyline can hold a longer buffer than it has vertices.
  const std::size_t k = static_cast<std::size_t>(i);
  out[0] = points.x[k];
  out[1] = points.y[k];
}

// The curve to compare with comes from TrueArch, not from the sampler's own point functions, so an
// error shared by those functions and the polyline still shows.
TEST(ArchSamplingTest, VerticesOnTheCurveAndChordsWithinTheTolerance) {
  for (const SamplingCase& c : kSamplings) {
    SCOPED_TRACE(c.arch.what);
    CurvePoints points;
    ASSERT_TRUE(SampleOf(c.arch, c.scale, c.tol, &points));
    // Two feet and a crown make three vertices at least. Stopping here also keeps the reads of the
    // first and last vertex valid and the division by count - 1 below away from zero.
    ASSERT_GE(points.count, 3);
    const auto truth = TrueArch(c.arch.kind, c.arch.W, c.arch.H, c.scale);
    // Scaled span plus scaled rise, so that the rounding allowances grow with the arch: a span of
    // 122 and a rise of 61 at scale 2 give 366, and 1e-12 of that for the feet.
    const double size = c.arch.W * c.scale.width + c.arch.H * c.scale.height;
    double first[2], last[2];
    VertexOf(points, 0, first);
    VertexOf(points, points.count - 1, last);
    EXPECT_NEAR(first[0], -c.arch.W / 2 * c.scale.width, 1e-12 * size);
    EXPECT_NEAR(first[1], 0, 1e-12 * size);
    EXPECT_NEAR(last[0], c.arch.W / 2 * c.scale.width, 1e-12 * size);
    EXPECT_NEAR(last[1], 0, 1e-12 * size);

    bool crown = false;
    double worst = 0, used = 0;
    for (int i = 0; i < points.count; ++i) {
      double p[2];
      VertexOf(points, i, p);
      EXPECT_LT(MissFromArch(truth, p), 1e-9 * size) << "vertex " << i;
      crown = crown || std::hypot(p[0], p[1] - c.arch.H * c.scale.height) < 1e-12 * size;
      // The first vertex ends no chord; from the second on, q is the chord's left end and p its
      // right end.
      if (i == 0) continue;
      double q[2];
      VertexOf(points, i - 1, q);
      // x must strictly increase from foot to foot. The chord's middle then lies between its ends
      // and can pick the piece beneath it, which a vertex on a join between two pieces could not
      // do clearly.
      ASSERT_LT(q[0], p[0]) << "vertex " << i;
      // The closest true point to each point along the chord, found between
      // the two vertices' own parameters on the piece under the chord.
      const TruePiece& piece = PieceAt(truth, (p[0] + q[0]) / 2);
      const double t0 = piece.parameter(q), t1 = piece.parameter(p);
      double farthest = 0;
      // Fifteen inner points; the ends are left out because they are vertices, already checked
      // against the curve. k = 8 is the chord's middle, where a short chord of a smooth curve
      // strays about farthest.
      for (int k = 1; k < 16; ++k) {
        const double f = k / 16.0;
        const double along[2] = {q[0] + (p[0] - q[0]) * f, q[1] + (p[1] - q[1]) * f};
        farthest = std::max(farthest, DistanceToPiece(piece, t0, t1, along));
      }
      EXPECT_LE(farthest, c.tol * (1 + 1e-6)) << "segment " << i;
      worst = std::max(worst, farthest);
      // How many chords of exactly tol would do the chord's work.
      used += std::sqrt(farthest / c.tol);
    }
    EXPECT_TRUE(crown) << "no vertex on the crown";
    // Not wasteful: the chords come close to the tolerance, and about as few
    // chords as a polyline of deviation tol throughout would do.
    EXPECT_GT(worst, 0.9 * c.tol);
    // A short chord's deviation grows with the square of its length, so the square root turns
    // deviation into a share of a full-length chord. With tol 0.01, a chord that strays 0.0025
    // counts as sqrt(0.25) = 0.5. The average share over all chords has to exceed 0.85.
    EXPECT_GT(used / (points.count - 1), 0.85) << points.count << " vertices";
  }
}

TEST(ArchSamplingTest, HalvesMirrorEachOther) {
  for (const SamplingCase& c : kSamplings) {
    SCOPED_TRACE(c.arch.what);
    CurvePoints points;
    ASSERT_TRUE(SampleOf(c.arch, c.scale, c.tol, &points));
    // With an odd count the middle vertex is compared with itself below, so x = -x holds it to the
    // axis.
    ASSERT_EQ(points.count % 2, 1) << "one vertex on the crown, the rest in pairs";
    // The mirrored sampler's halves are exact mirrors; the arcs' are cut
    // alike, their angles rounding alike.
    const bool mirrored = c.arch.kind == ArchKind::kElliptical ||
                          c.arch.kind == ArchKind::kParabolic || c.arch.kind == ArchKind::kCatenary;
    // A bound of 0 makes EXPECT_NEAR demand equal values.
    const double near = mirrored ? 0 : 1e-9 * c.arch.W;
    for (int i = 0; i < points.count; ++i) {
      double p[2], q[2];
      VertexOf(points, i, p);
      VertexOf(points, points.count - 1 - i, q);
      EXPECT_NEAR(p[0], -q[0], near) << "vertex " << i;
      EXPECT_NEAR(p[1], q[1], near) << "vertex " << i;
    }
  }
}

// A polyline keeps its buffers and is sampled again to the same vertices.
TEST(ArchSamplingTest, ResamplingIntoTheSameBufferGivesTheSameVertices) {
  const ArchCase arch{"elliptical", ArchKind::kElliptical, 300, 80};
  CurvePoints coarse, reused;
  // The finer tolerance goes first, so the buffer has held many more vertices than the last call
  // needs: a hundredth of the tolerance takes about ten times the chords. Left-over vertices would
  // show as a wrong count or wrong coordinates.
  ASSERT_TRUE(SampleOf(arch, Scale{}, 0.001, &reused));
  ASSERT_TRUE(SampleOf(arch, Scale{}, 0.1, &coarse));
  ASSERT_TRUE(SampleOf(arch, Scale{}, 0.1, &reused));
  ASSERT_EQ(reused.count, coarse.count);
  for (int i = 0; i < coarse.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    EXPECT_EQ(reused.x[k], coarse.x[k]);
    EXPECT_EQ(reused.y[k], coarse.y[k]);
  }
}

TEST(ArchSamplingTest, RefusesToleranceAndChainsItCannotSample) {
  struct Case {
    const char* what;
    ArchCase arch;
    double tol;
  };
  // These three shapes have an ordinary span and rise, so in their rows the tolerance is the only
  // ground for refusal.
  const ArchCase pointed{"pointed", ArchKind::kPointed, 122, 90};
  const ArchCase elliptical{"elliptical", ArchKind::kElliptical, 122, 90};
  const ArchCase parabolic{"parabolic", ArchKind::kParabolic, 122, 90};
  // NaN compares false with everything, so a plain test for tol <= 0 would let it pass, and
  // infinity is positive. For the vertex limit, a semicircle of radius 5000 at 1e-12 needs chords
  // of sqrt(8 * 1e-12 / 5000) = 4e-8 radians, some 78 million of them.
  const Case cases[] = {
      {"zero tolerance, arcs", pointed, 0},         {"negative tolerance, arcs", pointed, -0.01},
      {"NaN tolerance, arcs", pointed, kNan},       {"infinite tolerance, arcs", pointed, kInf},
      {"zero tolerance, ellipse", elliptical, 0},   {"NaN tolerance, parabola", parabolic, kNan},
      {"more vertices than allowed, arcs", {"", ArchKind::kCircular, 10000, 5000}, 1e-12},
      {"more vertices than allowed, ellipse", {"", ArchKind::kElliptical, 10000, 5000}, 1e-12},
      {"a NaN rise", {"", ArchKind::kParabolic, 122, kNan}, 0.01},
      {"zero tolerance, catenary", {"", ArchKind::kCatenary, 122, 90}, 0},
      {"a catenary of no rise", {"", ArchKind::kCatenary, 122, 0}, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The equal and the unequal scale make the arc chains refuse both as circular and as elliptic
    // arcs.
    for (const Scale& s : {Scale{1, 1}, Scale{1, 0.5}}) {
      CurvePoints points;
      // A count other than zero beforehand shows that the refusing call itself empties the
      // polyline.
      points.count = 5;
      EXPECT_FALSE(SampleOf(c.arch, s, c.tol, &points));
      EXPECT_EQ(points.count, 0);
    }
  }
  CurvePoints points;
  // A chain without arcs is a failure here, whereas ArcChainBulges answers it with an empty list.
  EXPECT_FALSE(SampleArcChain(ArcChain{}, Scale{}, 0.01, &points));
  EXPECT_FALSE(SampleArcChain(ArcChain{{Arc{0, 0, 0, 3, -1}}}, Scale{}, 0.01, &points));
  EXPECT_EQ(points.count, 0);
}

// A DXF bulge is the tangent of a quarter of the arc's angle, negative when clockwise, and belongs
// to the vertex where the arc starts. The chains run from the left foot over the crown, hence the
// minus signs, and the last vertex carries 0.
TEST(ArchSamplingTest, BulgesOfTheExactArcForm) {
  // A haunch arc is centred on the springing line at -61 + r1. Turning 60 degrees from the foot
  // ends it at x = -61 + r1 - r1 / 2 and y = r1 * sqrt(3) / 2, the join expected below.
  const double W = 122, r1 = ThreeCentredArchRadii(W, 40).haunch;
  // tan(-15 degrees): the bulge of a clockwise 60-degree arc.
  const double sixty = -(2 - kSqrt3);
  struct Case {
    const char* what;
    ArcChain chain;
    std::vector<BulgeVertex> expected;
  };
  // The half turn gives -tan(45 degrees) = -1. For the rise of 17, sagitta over half chord is the
  // same tangent: 17 / 61, about 0.279. Doubling the chain doubles the positions and leaves the
  // bulges alone, as angles do not change.
  const Case cases[] = {
      {"semicircle: one half turn", CircularArchChain(W, 61), {{-61, 0, -1}, {61, 0, 0}}},
      {"circular: bulge = -sagitta / half chord", CircularArchChain(W, 17),
       {{-61, 0, -17 / 61.0}, {61, 0, 0}}},
      {"equilateral pointed: two 60-degree arcs", PointedArchChain(W, W * kSqrt3 / 2),
       {{-61, 0, sixty}, {0, W * kSqrt3 / 2, sixty}, {61, 0, 0}}},
      {"three-centred: three 60-degree arcs", ThreeCentredArchChain(W, 40),
       {{-61, 0, sixty},
        {-61 + r1 / 2, r1 * kSqrt3 / 2, sixty},
        {61 - r1 / 2, r1 * kSqrt3 / 2, sixty},
        {61, 0, 0}}},
      {"scaled by 2: the same bulges", ScaledArcChain(ThreeCentredArchChain(W, 40), 2),
       {{-122, 0, sixty},
        {-122 + r1, r1 * kSqrt3, sixty},
        {122 - r1, r1 * kSqrt3, sixty},
        {122, 0, 0}}},
      {"no arcs, no vertices", ArcChain{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<BulgeVertex> bulges = ArcChainBulges(c.chain);
    ASSERT_EQ(bulges.size(), c.expected.size());
    for (std::size_t i = 0; i < bulges.size(); ++i) {
      EXPECT_NEAR(bulges[i].x, c.expected[i].x, 1e-12 * W) << "vertex " << i;
      EXPECT_NEAR(bulges[i].y, c.expected[i].y, 1e-12 * W) << "vertex " << i;
      // Bulges are pure ratios, at most 1 in size here, so their bound does not grow with W as the
      // positions' does.
      EXPECT_NEAR(bulges[i].bulge, c.expected[i].bulge, 1e-15) << "vertex " << i;
    }
  }
}

// The comparison has no slack: factors that differ by one part in ten million already count as
// unequal.
TEST(ArchSamplingTest, OnlyEqualScaleFactorsKeepArcsCircular) {
  EXPECT_TRUE(KeepsArcs(Scale{1, 1}));
  EXPECT_TRUE(KeepsArcs(Scale{0.3, 0.3}));
  EXPECT_FALSE(KeepsArcs(Scale{1, 1.0000001}));
  EXPECT_FALSE(KeepsArcs(Scale{2, 0.5}));
  // The uniformly scaled chain is the scaled curve: its points are the
  // unscaled chain's times the factor.
  const ArcChain chain = PointedArchChain(122, 90);
  const ArcChain doubled = ScaledArcChain(chain, 2);
  EXPECT_DOUBLE_EQ(ArcChainLength(doubled), 2 * ArcChainLength(chain));
  // The factor enters once on each side: through Scale for chain, and through the arcs themselves
  // for doubled, which therefore takes the default Scale. The integer counter makes the parameter
  // hit -1, 0 and 1 exactly.
  for (int k = -10; k <= 10; ++k) {
    double p[2], q[2];
    ArcChainArchPoint(chain, k / 10.0, Scale{2, 2}, p);
    ArcChainArchPoint(doubled, k / 10.0, Scale{}, q);
    EXPECT_NEAR(p[0], q[0], 1e-12 * 122);
    EXPECT_NEAR(p[1], q[1], 1e-12 * 122);
  }
}

}  // namespace
