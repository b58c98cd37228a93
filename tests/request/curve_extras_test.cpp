// What a request draws beside its curve, its facts and its station table,
// against closed forms: a circular arch (R times the angle, concentric
// offsets, radial marks) and a catenary (heights a·cosh(x/a) - a).
#include "request/curve_extras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "curves/catenary.h"
#include "request/curve_kinds.h"
#include "request/request_drawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A circular arch 900 wide and 300 high: R = 487.5, centre (0, -187.5),
// half angle asin(450 / 487.5).
constexpr double kW = 900, kH = 300, kR = 487.5, kCentreY = -187.5;
const double kHalfAngle = std::asin(450 / 487.5);

CurveRequest Arch() {
  CurveRequest request;
  request.kind = CircularArch;
  request.sizeA = kW;
  request.sizeB = kH;
  request.format = Pdf;
  return request;
}

std::map<std::string, CurveFact> FactsOf(const CurveRequest& request) {
  std::vector<CurveFact> facts;
  EXPECT_EQ(CurveFactsOf(request, &facts), "");
  std::map<std::string, CurveFact> byName;
  for (const CurveFact& fact : facts) byName[fact.name] = fact;
  return byName;
}

CurveExtras ExtrasOf(const CurveRequest& request, std::string* refusal) {
  std::string shapeRefusal;
  const auto shape = KindRow(request.kind).shape(request, kTemplateRule, &shapeRefusal);
  EXPECT_TRUE(shape) << shapeRefusal;
  CurveExtras extras;
  *refusal = CurveExtrasOf(request, *shape, kTemplateRule, &extras);
  return extras;
}

TEST(CurveExtras, CircularArchFactsAreItsClosedForms) {
  CurveRequest request = Arch();
  request.offsets = {18, -25};
  const auto facts = FactsOf(request);
  EXPECT_NEAR(facts.at("span").value, kW, 1e-9);
  EXPECT_NEAR(facts.at("rise").value, kH, 1e-6);
  EXPECT_NEAR(facts.at("arc length").value, kR * 2 * kHalfAngle, 0.01);
  EXPECT_NEAR(facts.at("smallest radius of curvature").value, kR, 1e-6);
  EXPECT_NEAR(facts.at("radius 1").value, kR, 1e-9);
  EXPECT_EQ(facts.count("radius 2"), 0u) << "one circle, one radius";
  // Above the arch the radius grows, and the ring's outer line goes on
  // from (+-466.62, 6.92) along the end tangent, (5, -12)/13 there, for
  // 7.5 each side; the inner line is cut where its circle meets y = 0.
  EXPECT_NEAR(facts.at("arc length of offset +18.00").value,
              (kR + 18) * 2 * kHalfAngle + 2 * 7.5, 0.01);
  EXPECT_NEAR(facts.at("arc length of offset -25.00").value,
              (kR - 25) * 2 * std::acos(-kCentreY / (kR - 25)), 0.01);
}

TEST(CurveExtras, OffsetsOfAnArcAreConcentricAndTooDeepOnesAreRefused) {
  CurveRequest request = Arch();
  request.offsets = {-18};
  std::string refusal;
  const CurveExtras extras = ExtrasOf(request, &refusal);
  ASSERT_EQ(refusal, "");
  ASSERT_EQ(extras.offsets.size(), 1u);
  const OffsetLine& offset = extras.offsets[0];
  EXPECT_TRUE(offset.exact);
  for (int i = 0; i < offset.points.count; ++i) {
    EXPECT_NEAR(std::hypot(offset.points.x[i], offset.points.y[i] - kCentreY), kR - 18, 0.01)
        << "vertex " << i;
  }
  // Cut exactly where it crosses the springing line.
  EXPECT_NEAR(offset.points.y[0], 0, 1e-9);
  EXPECT_NEAR(offset.points.y[offset.points.count - 1], 0, 1e-9);
  request.offsets = {-500};
  ExtrasOf(request, &refusal);
  EXPECT_EQ(refusal,
            "Offset -500.00 mm leaves nothing of the curve: its smallest radius of curvature on "
            "that side is 487.50 mm");
}

// Nine equal parts of the arch: eight marks, numbered from its first point,
// each at k/9 of the arc and along the radius, 10 mm to each side.
TEST(CurveExtras, MarksAtEqualArcLengthAlongTheNormal) {
  CurveRequest request = Arch();
  request.divisions = 9;
  std::string refusal;
  const CurveExtras extras = ExtrasOf(request, &refusal);
  ASSERT_EQ(refusal, "");
  ASSERT_EQ(extras.marks.size(), 8u);
  EXPECT_NEAR(extras.partLength, kR * 2 * kHalfAngle / 9, 0.01);
  for (std::size_t k = 0; k < extras.marks.size(); ++k) {
    const JointMark& m = extras.marks[k];
    EXPECT_EQ(m.number, static_cast<int>(k) + 1);
    const double angle = kPi / 2 + kHalfAngle - 2 * kHalfAngle * (k + 1) / 9;
    const double mx = (m.x0 + m.x1) / 2, my = (m.y0 + m.y1) / 2;
    EXPECT_NEAR(mx, kR * std::cos(angle), 0.05) << k;
    EXPECT_NEAR(my, kCentreY + kR * std::sin(angle), 0.05) << k;
    EXPECT_NEAR(std::hypot(m.x1 - m.x0, m.y1 - m.y0), 20, 1e-6) << "10 mm each side";
    const double along = std::atan2(m.y1 - m.y0, m.x1 - m.x0);
    EXPECT_NEAR(std::remainder(along - angle, kPi), 0, 0.5 * kPi / 180) << "along the radius";
  }
  // An odd count puts the middle of the fifth part on the crown.
  EXPECT_LT(extras.marks[3].x0, 0);
  EXPECT_GT(extras.marks[4].x0, 0);
}

TEST(CurveExtras, FormerFollowsTheFarthestOffsetBelowDownToItsBase) {
  CurveRequest request = Arch();
  request.offsets = {-20, -40, 15};
  request.formerBase = 50;
  std::string refusal;
  const CurveExtras extras = ExtrasOf(request, &refusal);
  ASSERT_EQ(refusal, "");
  const CurvePoints& former = extras.former;
  ASSERT_GT(former.count, 4);
  EXPECT_EQ(former.x[0], former.x[former.count - 1]) << "closed";
  EXPECT_EQ(former.y[0], former.y[former.count - 1]);
  double lowest = 0, crown = -1e9;
  for (int i = 0; i < former.count; ++i) {
    lowest = std::min(lowest, former.y[i]);
    if (std::fabs(former.x[i]) < 1) crown = std::max(crown, former.y[i]);
  }
  EXPECT_NEAR(lowest, -50, 1e-6) << "the base line";
  EXPECT_NEAR(crown, kH - 40, 0.01) << "under the farthest offset on its side";
  // The inner line of a hanging catenary ends above its chord, on the
  // former's side.
  request.kind = Catenary;
  request.sizeA = 1000;
  request.percent = 100;
  request.formerBase = 1;
  request.offsets = {-100};
  ExtrasOf(request, &refusal);
  EXPECT_NE(refusal.find("Former base 1.00 mm does not lie beyond the curve"), std::string::npos)
      << refusal;
}

// Inside a hanging catenary's U the former follows the offset on that side
// (an offset's end may turn back within its tolerance: no crossing leg), its
// base line beyond the ends' height.
TEST(CurveExtras, FormerInsideACatenaryFollowsItsInnerOffset) {
  CurveRequest request;
  request.kind = Catenary;
  request.sizeA = 1000;
  request.sizeB = 300;
  request.percent = 100;
  request.offsets = {-30, 20};
  request.formerBase = 100;
  std::string refusal;
  const CurveExtras extras = ExtrasOf(request, &refusal);
  ASSERT_EQ(refusal, "");
  const PointBounds bounds = BoundsOf(extras.former);
  EXPECT_NEAR(bounds.maxY, 300 + 100, 1e-6) << "the base line, 100 beyond the chord";
  EXPECT_NEAR(bounds.minY, 30, 0.01) << "on the inner offset, 30 above the lowest point";
}

// A symmetric arch has symmetric stations, its springing points among them
// although one of them is computed a rounding inside the span.
TEST(CurveExtras, StationsOfASymmetricArchAreSymmetric) {
  CurveRequest request = Arch();
  request.sizeA = 1000;
  request.stationSpacing = 50;
  StationTable table;
  ASSERT_EQ(StationTableOf(request, &table), "");
  ASSERT_EQ(table.rows.size(), 21u);
  EXPECT_EQ(table.rows.front().x, -500);
  EXPECT_EQ(table.rows.back().x, 500);
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    const StationRow& left = table.rows[k];
    const StationRow& right = table.rows[table.rows.size() - 1 - k];
    ASSERT_TRUE(left.heights[0].has && right.heights[0].has) << left.x;
    EXPECT_NEAR(left.heights[0].y, right.heights[0].y, 1e-6) << left.x;
  }
}

// The catenary 1000 long and 300 deep: stations every 100 mm from -500 to
// 500, heights a·cosh(x/a) - a within the printed 0.01 mm; an offset inside
// the U has no point at its outermost stations.
TEST(CurveExtras, StationTableOfACatenary) {
  CurveRequest request;
  request.kind = Catenary;
  request.sizeA = 1000;
  request.sizeB = 300;
  request.percent = 100;
  request.stationSpacing = 100;
  request.offsets = {-30};
  StationTable table;
  ASSERT_EQ(StationTableOf(request, &table), "");
  ASSERT_EQ(table.columns, (std::vector<std::string>{"curve", "offset -30.00"}));
  ASSERT_EQ(table.rows.size(), 11u);
  const double a = CatenaryParameter(500, 300);
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    const StationRow& row = table.rows[k];
    EXPECT_NEAR(row.x, -500.0 + 100.0 * static_cast<double>(k), 1e-9);
    ASSERT_TRUE(row.heights[0].has) << row.x;
    EXPECT_NEAR(row.heights[0].y, a * std::cosh(row.x / a) - a, 0.005) << row.x;
  }
  EXPECT_FALSE(table.rows.front().heights[1].has) << "the offset ends inside the span";
  EXPECT_TRUE(table.rows[5].heights[1].has);
  EXPECT_NEAR(table.rows[5].heights[1].y, 30, 0.01) << "30 above the lowest point";
}

}  // namespace
