#include "curves/former_outline.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "curves/catenary.h"
#include "curves/offset_curve.h"
#include "curves/trochoid.h"

namespace {

const Scale kUnscaled;

CurvePoints FromPoints(const std::vector<std::array<double, 2>>& points) {
  CurvePoints out;
  out.Reserve(points.size());
  for (const auto& p : points) out.x[out.count] = p[0], out.y[out.count++] = p[1];
  return out;
}

// One arch 200 wide and 60 high, sampled evenly in its parameter.
CurvePoints Arch() {
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i <= 400; ++i) {
    double p[2];
    TrochoidPoint(TrochoidR(200), 30, -kPi + 2 * kPi * i / 400, kUnscaled, p);
    points.push_back({p[0], p[1]});
  }
  return FromPoints(points);
}

// Twice the signed area of a closed polyline whose last vertex repeats its first.
double TwiceArea(const CurvePoints& ring) {
  double twice = 0;
  for (int i = 1; i < ring.count; ++i)
    twice += ring.x[i - 1] * ring.y[i] - ring.x[i] * ring.y[i - 1];
  return twice;
}

bool ProperlyCross(const CurvePoints& c, int i, int j) {
  const auto side = [&](int a, int b, int p) {
    return (c.x[b] - c.x[a]) * (c.y[p] - c.y[a]) - (c.y[b] - c.y[a]) * (c.x[p] - c.x[a]);
  };
  return side(i, i + 1, j) * side(i, i + 1, j + 1) < 0 &&
         side(j, j + 1, i) * side(j, j + 1, i + 1) < 0;
}

bool Simple(const CurvePoints& ring) {
  for (int i = 0; i + 1 < ring.count; ++i) {
    for (int j = i + 2; j + 1 < ring.count; ++j) {
      if (ProperlyCross(ring, i, j)) return false;
    }
  }
  return true;
}

TEST(FormerOutlineTest, ArchFormerLiesBelowWithLegsAndBase) {
  const CurvePoints arch = Arch();
  FormerChord chord;
  ASSERT_EQ(ChordOf(arch, &chord), FormerStatus::kDone);
  EXPECT_NEAR(chord.side[0], 0, 1e-12);
  EXPECT_NEAR(chord.side[1], -1, 1e-12);
  const double base = 30;
  const FormerOutline outline = MakeFormerOutline(arch, chord, base);
  ASSERT_EQ(outline.status, FormerStatus::kDone);
  const CurvePoints& ring = outline.points;
  ASSERT_EQ(ring.count, arch.count + 3);
  const int n = arch.count;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(ring.x[i], arch.x[i]);
    EXPECT_EQ(ring.y[i], arch.y[i]);
  }
  // Legs straight down from the feet to y = -30, then back along the base.
  EXPECT_DOUBLE_EQ(ring.x[n], arch.x[n - 1]);
  EXPECT_NEAR(ring.y[n], -base, 1e-9);
  EXPECT_DOUBLE_EQ(ring.x[n + 1], arch.x[0]);
  EXPECT_NEAR(ring.y[n + 1], -base, 1e-9);
  EXPECT_EQ(ring.x[n + 2], ring.x[0]);
  EXPECT_EQ(ring.y[n + 2], ring.y[0]);
  // Its area: the polyline arch's, by trapezoids, and the band of the base's
  // depth below the chord.
  double archTwice = 0;
  for (int i = 1; i < n; ++i)
    archTwice += (arch.x[i] - arch.x[i - 1]) * (arch.y[i] + arch.y[i - 1]);
  const double width = arch.x[n - 1] - arch.x[0];
  EXPECT_NEAR(std::fabs(TwiceArea(ring)) / 2, archTwice / 2 + width * base, 1e-6);
  EXPECT_TRUE(Simple(ring));
}

TEST(FormerOutlineTest, CatenaryFormerLiesInsideItsU) {
  // 300 wide, 80 deep: the ends at y = 80, the base at y = 80 + 20.
  const double a = CatenaryParameter(150, 80);
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i <= 300; ++i) {
    double p[2];
    CatenaryPoint(a, -150 + i, kUnscaled, p);
    points.push_back({p[0], p[1]});
  }
  const CurvePoints curve = FromPoints(points);
  FormerChord chord;
  ASSERT_EQ(ChordOf(curve, &chord), FormerStatus::kDone);
  EXPECT_NEAR(chord.side[1], 1, 1e-12);
  const FormerOutline outline = MakeFormerOutline(curve, chord, 20);
  ASSERT_EQ(outline.status, FormerStatus::kDone);
  EXPECT_NEAR(outline.points.y[curve.count], 100, 1e-9);
  EXPECT_NEAR(outline.points.x[curve.count], 150, 1e-9);
  EXPECT_NEAR(outline.points.y[curve.count + 1], 100, 1e-9);
  EXPECT_NEAR(outline.points.x[curve.count + 1], -150, 1e-9);
  EXPECT_NEAR(outline.reach, 0, 1e-9);  // the ends lie on the chord, the rest below it
  EXPECT_TRUE(Simple(outline.points));
}

TEST(FormerOutlineTest, FollowsAnOffsetWithLegsPerpendicularToATiltedChord) {
  // The arch turned 20 degrees: its chord tilts, and the former lies on the
  // side of the chord's right normal; the followed curve is its offset 8
  // inside, whose ends lie off the chord.
  const CurvePoints arch = Arch();
  const double turn = 20 * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
  std::vector<std::array<double, 2>> turned;
  for (int i = 0; i < arch.count; ++i)
    turned.push_back({c * arch.x[i] - s * arch.y[i], s * arch.x[i] + c * arch.y[i]});
  const CurvePoints tilted = FromPoints(turned);
  FormerChord chord;
  ASSERT_EQ(ChordOf(tilted, &chord), FormerStatus::kDone);
  EXPECT_NEAR(chord.side[0], s, 1e-12);
  EXPECT_NEAR(chord.side[1], -c, 1e-12);
  const OffsetResult offset = OffsetOf(tilted, -8);
  ASSERT_EQ(offset.status, OffsetStatus::kDone);
  ASSERT_EQ(offset.pieces.size(), 1u);
  const CurvePoints& inner = offset.pieces[0];
  const double base = 25;
  const FormerOutline outline = MakeFormerOutline(inner, chord, base);
  ASSERT_EQ(outline.status, FormerStatus::kDone);
  const CurvePoints& ring = outline.points;
  const int n = inner.count;
  for (int leg = 0; leg < 2; ++leg) {
    const int end = leg == 0 ? n - 1 : 0, foot = n + leg;
    const double dx = ring.x[foot] - inner.x[end], dy = ring.y[foot] - inner.y[end];
    // Along the chord's normal, and ending on the base line.
    EXPECT_NEAR(dx * c + dy * s, 0, 1e-9) << leg;
    const double beyond = (ring.x[foot] - chord.start[0]) * chord.side[0] +
                          (ring.y[foot] - chord.start[1]) * chord.side[1];
    EXPECT_NEAR(beyond, base, 1e-9) << leg;
  }
  EXPECT_TRUE(Simple(ring));
}

TEST(FormerOutlineTest, RefusesWhatGivesNoFormer) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 2>> points;
    double base;
    FormerStatus chordStatus, outlineStatus;
  };
  const Case cases[] = {
      {"closed curve: no chord",
       {{0, 0}, {50, 40}, {100, 0}, {0, 0}},
       10,
       FormerStatus::kNoChord,
       FormerStatus::kNoChord},
      {"straight line: no side",
       {{0, 0}, {50, 0}, {100, 0}},
       10,
       FormerStatus::kNoBulge,
       FormerStatus::kNoChord},
      {"base on the chord",
       {{0, 0}, {50, 40}, {100, 0}},
       0,
       FormerStatus::kDone,
       FormerStatus::kBaseTooNear},
      // Dips 20 below its first point before rising over the top.
      {"base above the dip",
       {{0, 0}, {10, -10}, {-5, -20}, {50, 60}, {100, 0}},
       15,
       FormerStatus::kDone,
       FormerStatus::kBaseTooNear},
      {"the dip crosses the first leg",
       {{0, 0}, {10, -10}, {-5, -20}, {50, 60}, {100, 0}},
       30,
       FormerStatus::kDone,
       FormerStatus::kLegsCross},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CurvePoints curve = FromPoints(c.points);
    FormerChord chord{};
    EXPECT_EQ(ChordOf(curve, &chord), c.chordStatus);
    if (c.chordStatus != FormerStatus::kDone) continue;
    const FormerOutline outline = MakeFormerOutline(curve, chord, c.base);
    EXPECT_EQ(outline.status, c.outlineStatus);
    EXPECT_EQ(outline.points.count, 0);
  }
}

}  // namespace
