#include "curves/brick_mix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

const double kPiTest = std::acos(-1.0);

// The series as written down here, in inches, apart from the code's table:
// thickness at the outer face, then at the inner face.
struct TestSeries {
  double depth;
  double shapes[4][2];
};
const TestSeries kArchSeries{4.5, {{2.5, 2.5}, {2.5, 2.125}, {2.5, 1.75}, {2.5, 1}}};
const TestSeries kWedgeSeries{9, {{2.5, 2.5}, {2.5, 2.25}, {2.5, 1.875}, {2.5, 1.5}}};

const TestSeries& TestSizes(BrickSeries series) {
  return series == BrickSeries::kWedge ? kWedgeSeries : kArchSeries;
}

// May shapes i < j be mixed: two neighbours, or the straight and another.
bool Mixable(int i, int j) { return i == 0 || j == i + 1; }

// How many bricks of each shape.
using Counts = std::array<int, 4>;

struct Trial {
  bool found = false;
  Counts counts{};
  double miss = INFINITY;
  bool unique = true;  // no other mix within 1e-9 of the least miss
};

double InnerJoint(const TestSeries& s, const Counts& c, double r, double angle, double u) {
  const int n = c[0] + c[1] + c[2] + c[3];
  double faces = 0;
  for (int i = 0; i < 4; ++i) faces += c[i] * s.shapes[i][1] * u;
  return (r * angle - faces) / n;
}

double OuterJoint(const TestSeries& s, const Counts& c, double r, double angle, double u) {
  const int n = c[0] + c[1] + c[2] + c[3];
  double faces = 0;
  for (int i = 0; i < 4; ++i) faces += c[i] * s.shapes[i][0] * u;
  return ((r + s.depth * u) * angle - faces) / n;
}

// Every count of every mixable pair up to what the thinnest shape with no
// joint would need.
Trial ByTrial(const TestSeries& s, double r, double angle, double u, double J) {
  Trial best;
  const int most = static_cast<int>(r * angle / (1.0 * u)) + 2;
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (!Mixable(i, j)) continue;
      for (int a = 0; a <= most; ++a) {
        for (int b = 0; a + b <= most; ++b) {
          if (a + b == 0) continue;
          Counts c{};
          c[i] = a;
          c[j] = b;
          const double in = InnerJoint(s, c, r, angle, u), out = OuterJoint(s, c, r, angle, u);
          if (in < J / 2 || in > 2 * J || out < J / 2 || out > 2 * J) continue;
          const double miss = std::fabs(in - J) + std::fabs(out - J);
          if (best.found && c == best.counts) continue;  // the same mix from another pair
          if (best.found && std::fabs(miss - best.miss) <= 1e-9) best.unique = false;
          if (miss < best.miss - 1e-9) {
            best.found = true;
            best.counts = c;
            best.miss = miss;
            best.unique = true;
          }
        }
      }
    }
  }
  return best;
}

Counts CountsOf(const BrickMix& mix) {
  Counts c{};
  c[mix.shapes[0]] += mix.counts[0];
  c[mix.shapes[1]] += mix.counts[1];
  return c;
}

TEST(BrickMixTest, SeriesSizesAreTheFirebricks) {
  for (BrickSeries series : {BrickSeries::kArch, BrickSeries::kWedge}) {
    const BrickSizes& sizes = SizesOf(series);
    const TestSeries& expected = TestSizes(series);
    EXPECT_EQ(sizes.ringDepth, expected.depth);
    EXPECT_STREQ(sizes.shapes[0].name, "straight");
    for (int i = 0; i < kBrickShapes; ++i) {
      EXPECT_EQ(sizes.shapes[i].outer, expected.shapes[i][0]) << sizes.shapes[i].name;
      EXPECT_EQ(sizes.shapes[i].inner, expected.shapes[i][1]) << sizes.shapes[i].name;
    }
  }
  EXPECT_STREQ(SizesOf(BrickSeries::kArch).shapes[3].name, "#3 arch");
  EXPECT_STREQ(SizesOf(BrickSeries::kWedge).shapes[1].name, "#1X wedge");
}

TEST(BrickMixTest, MixesCloseTheRingWithTheLeastJointMissOfAnyTrial) {
  struct Row {
    const char* what;
    BrickSeries series;
    double r, angle, J;  // mm
  };
  const Row rows[] = {
      {"semicircle r 400, arch bricks, 2 mm", BrickSeries::kArch, 400, kPiTest, 2},
      {"semicircle r 400, arch bricks, 1.6 mm", BrickSeries::kArch, 400, kPiTest, 1.6},
      {"semicircle r 400, wedges, 2 mm", BrickSeries::kWedge, 400, kPiTest, 2},
      {"semicircle r 400, wedges, 3 mm", BrickSeries::kWedge, 400, kPiTest, 3},
      {"full ring r 1000, arch bricks, 2 mm", BrickSeries::kArch, 1000, 2 * kPiTest, 2},
      {"a pointed arch's arc: r 750 over 70 degrees, wedges", BrickSeries::kWedge, 750,
       70 * kPiTest / 180, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const TestSeries& s = TestSizes(row.series);
    const BrickMix mix = MixBricks({row.r, row.angle, 25.4}, row.series, row.J);
    ASSERT_EQ(mix.status, BrickMixStatus::kDone);
    EXPECT_TRUE(Mixable(mix.shapes[0], mix.shapes[1]));
    const Counts counts = CountsOf(mix);
    const double in = InnerJoint(s, counts, row.r, row.angle, 25.4);
    const double out = OuterJoint(s, counts, row.r, row.angle, 25.4);
    EXPECT_NEAR(mix.innerJoint, in, 1e-9);
    EXPECT_NEAR(mix.outerJoint, out, 1e-9);
    for (double joint : {in, out}) {
      EXPECT_GE(joint, row.J / 2);
      EXPECT_LE(joint, 2 * row.J);
    }
    EXPECT_DOUBLE_EQ(mix.ringDepth, s.depth * 25.4);
    const Trial trial = ByTrial(s, row.r, row.angle, 25.4, row.J);
    ASSERT_TRUE(trial.found);
    EXPECT_NEAR(std::fabs(in - row.J) + std::fabs(out - row.J), trial.miss, 1e-9);
    if (trial.unique) {
      EXPECT_EQ(counts, trial.counts);
    }
  }
}

TEST(BrickMixTest, EveryRadiusOfASweepAgreesWithTheTrial) {
  // Radii from 80 mm (tighter than #2 arches turn) to 2 m, parts of an arch
  // and whole semicircles, thin and thick joints: wherever a trial of every
  // count finds a mix, the least miss is the same; where it finds none,
  // neither does the search.
  int mixes = 0, none = 0;
  for (BrickSeries series : {BrickSeries::kArch, BrickSeries::kWedge}) {
    for (double r = 80; r <= 2000; r *= 1.09) {
      for (double angle : {kPiTest / 3, kPiTest}) {
        for (double J : {1.5, 3.0}) {
          SCOPED_TRACE(testing::Message()
                       << SizesOf(series).name << " r " << r << " angle " << angle << " J " << J);
          const BrickMix mix = MixBricks({r, angle, 25.4}, series, J);
          const Trial trial = ByTrial(TestSizes(series), r, angle, 25.4, J);
          ASSERT_EQ(mix.status, trial.found ? BrickMixStatus::kDone : BrickMixStatus::kNoMix);
          if (!trial.found) {
            ++none;
            continue;
          }
          ++mixes;
          EXPECT_NEAR(std::fabs(mix.innerJoint - J) + std::fabs(mix.outerJoint - J), trial.miss,
                      1e-9);
          EXPECT_GE(std::min(mix.innerJoint, mix.outerJoint), J / 2);
          EXPECT_LE(std::max(mix.innerJoint, mix.outerJoint), 2 * J);
        }
      }
    }
  }
  // The sweep holds both kinds of ring.
  EXPECT_GT(mixes, 100);
  EXPECT_GT(none, 4);
}

TEST(BrickMixTest, AShapeThatClosesItsPartExactlyIsTakenAlone) {
  // Twenty #2 wedges (2.5 to 1.5 in, 9 in long) with 1/16 in joints turn
  // 20 x (2.5 - 1.5) / 9 radians about an inner radius of 9 (1.5 + 1/16) / 1
  // in: both faces close with the joint exactly, a miss of nothing. In
  // inches and in mm alike.
  const double J = 1.0 / 16, angle = 20.0 / 9, r = 9 * (1.5 + J);
  for (double u : {1.0, 25.4}) {
    SCOPED_TRACE(u);
    const BrickMix mix = MixBricks({r * u, angle, u}, BrickSeries::kWedge, J * u);
    ASSERT_EQ(mix.status, BrickMixStatus::kDone);
    const Counts expected{0, 0, 0, 20};
    EXPECT_EQ(CountsOf(mix), expected);
    EXPECT_NEAR(mix.innerJoint, J * u, 1e-12 * u);
    EXPECT_NEAR(mix.outerJoint, J * u, 1e-12 * u);
  }
}

TEST(BrickMixTest, RingsWithNoMixOrBadSizesAreRefused) {
  struct Row {
    const char* what;
    BrickRing ring;
    BrickSeries series;
    double J;
    BrickMixStatus status;
  };
  const double half = kPiTest;
  const Row rows[] = {
      // Even #3 arches alone turn a ring no tighter than 3 in (76 mm).
      {"semicircle r 40 mm in arch bricks",
       {40, half, 25.4},
       BrickSeries::kArch,
       2,
       BrickMixStatus::kNoMix},
      {"a full ring 60 km round",
       {1e7, 2 * half, 25.4},
       BrickSeries::kArch,
       2,
       BrickMixStatus::kTooMany},
      {"a radius of 1e-300", {1e-300, half, 25.4}, BrickSeries::kArch, 2, BrickMixStatus::kNoMix},
      {"a joint of 1e300", {400, half, 25.4}, BrickSeries::kWedge, 1e300, BrickMixStatus::kNoMix},
      {"a unit of 1e300 in",
       {400, half, 1e-300},
       BrickSeries::kArch,
       2e-300,
       BrickMixStatus::kTooMany},
      {"no radius", {0, half, 25.4}, BrickSeries::kArch, 2, BrickMixStatus::kInvalid},
      {"negative radius", {-400, half, 25.4}, BrickSeries::kArch, 2, BrickMixStatus::kInvalid},
      {"radius not a number", {NAN, half, 25.4}, BrickSeries::kArch, 2, BrickMixStatus::kInvalid},
      {"infinite radius", {INFINITY, half, 25.4}, BrickSeries::kArch, 2, BrickMixStatus::kInvalid},
      {"no angle", {400, 0, 25.4}, BrickSeries::kArch, 2, BrickMixStatus::kInvalid},
      {"more than a full ring", {400, 7, 25.4}, BrickSeries::kArch, 2, BrickMixStatus::kInvalid},
      {"no joint", {400, half, 25.4}, BrickSeries::kArch, 0, BrickMixStatus::kInvalid},
      {"joint not a number", {400, half, 25.4}, BrickSeries::kWedge, NAN, BrickMixStatus::kInvalid},
      {"no unit", {400, half, 0}, BrickSeries::kWedge, 2, BrickMixStatus::kInvalid},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const BrickMix mix = MixBricks(row.ring, row.series, row.J);
    EXPECT_EQ(mix.status, row.status);
    EXPECT_EQ(mix.counts[0] + mix.counts[1], 0);
  }
  EXPECT_FALSE(ByTrial(kArchSeries, 40, half, 25.4, 2).found);
}

}  // namespace
