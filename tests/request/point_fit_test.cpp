// The arch kinds fitted to measured points: each kind comes back first with
// its sizes from noisy points, the tilt of a measurement on a slope, the
// ranking of kinds that fit alike, and nine points of a pointed arch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "request/point_fit.h"
#include "tests/curves/measured_points.h"

namespace {

// Sizes of each kind (mm) held out from the code's own tests: each far
// enough from every other kind's shape that the next kind's rms is at least
// three times the noise.
struct Held {
  const char* word;
  double W, H;
};

const Held kHeld[] = {
    {"cycloid", 1500, 420},       {"circular", 1500, 450},      {"elliptical", 1500, 520},
    {"parabolic", 1500, 900},     {"pointed", 1500, 1200},      {"three-centred", 1500, 500},
    {"catenary-arch", 1500, 1800},
};

constexpr double kNoise = 0.5;

TEST(PointFit, EachKindComesBackFirstWithItsSizes) {
  for (const Held& held : kHeld) {
    SCOPED_TRACE(held.word);
    measured::Taking taking;
    taking.noise = kNoise;
    taking.seed = 7;
    const CurvePoints points = measured::Points(measured::AtOf(held.word), held.W, held.H, taking);
    const PointFit fit = FitPoints(points, {});
    ASSERT_EQ(fit.kinds.size(), 7u);
    const KindFit& best = fit.kinds[0];
    EXPECT_EQ(std::string(best.kind->word), held.word);
    EXPECT_EQ(best.fit.refusal, "");
    EXPECT_NEAR(best.fit.W, held.W, 1);
    EXPECT_NEAR(best.fit.H, held.H, 1);
    EXPECT_LE(best.fit.rms, kNoise);
    EXPECT_LE(best.fit.max, 2 * kNoise);
    EXPECT_GE(fit.kinds[1].fit.rms, 3 * kNoise) << "held out: " << fit.kinds[1].kind->word;
  }
}

// A circle measured on a 5 degree slope, away from the origin, gives back
// the slope; measured from its right end to its left the same, the arch
// standing up in its frame either way.
TEST(PointFit, TiltOfAMeasurementOnASlope) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "right to left" : "left to right");
    measured::Taking taking;
    taking.noise = kNoise;
    taking.tiltDegrees = 5;
    taking.shift[0] = 2345.6;
    taking.shift[1] = -789.1;
    CurvePoints points = measured::Points(measured::Circular, 1500, 450, taking);
    if (reversed) {
      std::reverse(points.x.begin(), points.x.begin() + points.count);
      std::reverse(points.y.begin(), points.y.begin() + points.count);
    }
    const PointFit fit = FitPoints(points, {});
    EXPECT_NEAR(fit.frame.tilt, 5, 0.1);
    EXPECT_EQ(std::string(fit.kinds[0].kind->word), "circular");
    EXPECT_NEAR(fit.kinds[0].fit.H, 450, 1);
  }
}

TEST(PointFit, NinePointsOfAPointedArchRankPointedFirst) {
  measured::Taking taking;
  taking.count = 9;
  taking.noise = kNoise;
  const CurvePoints points = measured::Points(measured::Pointed, 1240, 980, taking);
  const PointFit fit = FitPoints(points, {});
  ASSERT_FALSE(fit.kinds.empty());
  EXPECT_EQ(std::string(fit.kinds[0].kind->word), "pointed");
  EXPECT_NEAR(fit.kinds[0].fit.H, 980, 1);
}

// A semicircle is a circular, an elliptical, a pointed and a three-centred
// arch alike: those four fit it within a rounding and keep the table's
// order, ahead of the kinds that do not fit it.
TEST(PointFit, KindsThatFitAlikeKeepTheTablesOrder) {
  measured::Taking taking;
  const CurvePoints points = measured::Points(measured::Circular, 1500, 750, taking);
  const PointFit fit = FitPoints(points, {});
  ASSERT_EQ(fit.kinds.size(), 7u);
  const char* expected[] = {"circular", "elliptical", "pointed", "three-centred"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(std::string(fit.kinds[i].kind->word), expected[i]) << i;
    EXPECT_LT(fit.kinds[i].fit.rms, 0.01);
    EXPECT_NEAR(fit.kinds[i].fit.H, 750, 0.01);
  }
  EXPECT_GT(fit.kinds[4].fit.rms, 1);
}

// Only the kinds asked for are fitted, in ranked order.
TEST(PointFit, OnlyTheKindsAskedFor) {
  measured::Taking taking;
  const CurvePoints points = measured::Points(measured::Parabolic, 1500, 900, taking);
  const PointFit fit =
      FitPoints(points, {KindRowOfWord("pointed"), KindRowOfWord("parabolic")});
  ASSERT_EQ(fit.kinds.size(), 2u);
  EXPECT_EQ(std::string(fit.kinds[0].kind->word), "parabolic");
  EXPECT_EQ(std::string(fit.kinds[1].kind->word), "pointed");
}

}  // namespace
