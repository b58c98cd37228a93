// The fit's own maths: the frame of the points and why it refuses, signed
// distances against a circle worked out afresh, the ranking rule, and a
// kind whose rises the points lie outside.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curves/arc_chain.h"
#include "curves/arch_fit.h"
#include "curves/circular_arch.h"
#include "curves/three_centred_arch.h"
#include "tests/curves/measured_points.h"

namespace {

bool CircularPolyline(double W, double H, double tol, CurvePoints* out) {
  return SampleArcChain(CircularArchChain(W, H), Scale{}, tol, out);
}
bool ThreeCentredPolyline(double W, double H, double tol, CurvePoints* out) {
  return SampleArcChain(ThreeCentredArchChain(W, H), Scale{}, tol, out);
}
const ArchFitShape kCircular{CircularArchHeights, CircularPolyline, nullptr};
const ArchFitShape kThreeCentred{ThreeCentredArchHeights, ThreeCentredPolyline, nullptr};

CurvePoints PointsOf(const std::vector<std::vector<double>>& xy) {
  CurvePoints points;
  points.Reserve(xy.size());
  for (std::size_t i = 0; i < xy.size(); ++i) {
    points.x[i] = xy[i][0];
    points.y[i] = xy[i][1];
  }
  points.count = static_cast<int>(xy.size());
  return points;
}

TEST(ArchFit, FrameRefusesPointsThatHoldNoArch) {
  const double big = std::numeric_limits<double>::max();
  const struct {
    const char* what;
    std::vector<std::vector<double>> points;
    const char* refusal;
  } cases[] = {
      {"two points", {{0, 0}, {10, 0}}, "too few points: 2, at least 3"},
      {"no point", {}, "too few points: 0, at least 3"},
      {"the ends on one spot", {{5, 5}, {6, 9}, {5, 5}},
       "the first and the last point are the same: no springing line"},
      {"a straight line", {{0, 0}, {3, 3}, {7, 7}, {10, 10}},
       "every point lies on the springing line: no rise"},
      {"a span that overflows", {{-big, 0}, {0, 1}, {big, 0}}, "the points lie too far apart"},
  };
  for (const auto& c : cases) {
    const FitFrame frame = FrameOfPoints(PointsOf(c.points));
    EXPECT_EQ(frame.refusal, c.refusal) << c.what;
    CurvePoints framed;
    PointsInFrame(frame, PointsOf(c.points), &framed);
    const ArchFit fit = FitArch(kCircular, frame, framed);
    EXPECT_EQ(fit.refusal, c.refusal) << c.what;
  }
}

// The springing line's middle, span and angle; the arch stands up in the
// frame whichever end comes first and whether the points were taken with y
// down (a photo's pixels).
TEST(ArchFit, FrameOfTheSpringingLine) {
  const struct {
    const char* what;
    std::vector<std::vector<double>> points;
    double tilt;
  } cases[] = {
      {"level, left to right", {{10, 20}, {30, 60}, {50, 20}}, 0},
      {"level, right to left", {{50, 20}, {30, 60}, {10, 20}}, 0},
      {"y down, as a photo's pixels", {{10, 20}, {30, -20}, {50, 20}}, 180},
      {"rising at 30 degrees", {{0, 0}, {std::sqrt(3.0) * 10 - 10, 10 + std::sqrt(3.0) * 10},
                                 {std::sqrt(3.0) * 20, 20}}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CurvePoints points = PointsOf(c.points);
    const FitFrame frame = FrameOfPoints(points);
    ASSERT_EQ(frame.refusal, "");
    EXPECT_NEAR(std::fabs(frame.tilt), c.tilt, 1e-9);
    EXPECT_NEAR(frame.W, 40, 1e-9);
    EXPECT_NEAR(frame.origin[0], (points.x[0] + points.x[2]) / 2, 1e-12);
    EXPECT_NEAR(frame.origin[1], (points.y[0] + points.y[2]) / 2, 1e-12);
    CurvePoints framed;
    PointsInFrame(frame, points, &framed);
    EXPECT_NEAR(framed.y[0], 0, 1e-9);
    EXPECT_NEAR(std::fabs(framed.x[0]), 20, 1e-9);
    EXPECT_GT(framed.y[1], 0) << "the arch above its springing line";
  }
}

// Points set off a circular arch along its radii by known amounts, inside
// and out, and beyond its feet: each distance is the offset, signed + out.
TEST(ArchFit, SignedDistancesToTheCurve) {
  const double W = 1500, H = 450, R = (W * W / 4 + H * H) / (2 * H), yc = H - R;
  const double half = std::atan2(W / 2, -yc);  // from the vertical to a foot
  std::vector<std::vector<double>> xy;
  std::vector<double> expected;
  for (int i = 0; i <= 20; ++i) {
    const double angle = kArchPi / 2 + half * (1 - i / 10.0), off = (i % 5) * 2.5 - 5;
    xy.push_back({(R + off) * std::cos(angle), yc + (R + off) * std::sin(angle)});
    expected.push_back(off);
  }
  // Below a foot, out along the springing line: the distance to the foot.
  xy.push_back({W / 2 + 3, -4});
  expected.push_back(5);
  std::vector<double> distances;
  ASSERT_TRUE(DistancesToArch(kCircular, W, H, PointsOf(xy), &distances));
  ASSERT_EQ(distances.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(distances[i], expected[i], 1e-6 * (W + H)) << "point " << i;
}

// A flat segment lies lower than any three-centred arch: it says so instead
// of giving the lowest rise it searched.
TEST(ArchFit, PointsOutsideTheKindsRisesAreRefused) {
  measured::Taking taking;
  const CurvePoints points = measured::Points(measured::Circular, 1500, 100, taking);
  const FitFrame frame = FrameOfPoints(points);
  CurvePoints framed;
  PointsInFrame(frame, points, &framed);
  EXPECT_EQ(FitArch(kThreeCentred, frame, framed).refusal,
            "its best rise lies below the rises it allows");
  const ArchFit circular = FitArch(kCircular, frame, framed);
  EXPECT_EQ(circular.refusal, "");
  EXPECT_NEAR(circular.H, 100, 1e-3);
  EXPECT_EQ(circular.distances.size(), static_cast<std::size_t>(points.count));
}

TEST(ArchFit, RankingRule) {
  const auto fit = [](double rms, const char* refusal = "") {
    ArchFit f;
    f.W = 1000;
    f.H = 500;
    f.rms = rms;
    f.refusal = refusal;
    return f;
  };
  const struct {
    const char* what;
    std::vector<ArchFit> fits;
    std::vector<int> order;
  } cases[] = {
      {"least rms first", {fit(3), fit(1), fit(2)}, {1, 2, 0}},
      {"within 10 % of the best: the table's order", {fit(1.09), fit(1.0), fit(5)}, {0, 1, 2}},
      {"just beyond 10 %: by rms", {fit(1.11), fit(1.0)}, {1, 0}},
      {"a band from each group's best", {fit(1.2), fit(1.15), fit(1.0), fit(1.08)}, {2, 3, 0, 1}},
      {"equal within the distances' accuracy", {fit(2e-5), fit(1e-5)}, {0, 1}},
      {"failures last, in order", {fit(0, "no"), fit(2), fit(0, "nor"), fit(1)}, {3, 1, 0, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(RankFits(c.fits), c.order) << c.what;
}

}  // namespace
