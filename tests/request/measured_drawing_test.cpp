// The measured points of a fitted arch in its drawing: a numbered cross at
// each point in every rule's unit and at the request's scale, the points'
// rows in the window's unit, the numbers a DXF or SVG writes, the points
// that cannot be drawn and the table too long to print, each refused with
// its message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "request/request_drawing.h"
#include "request/template_extras.h"

namespace {

// Three points of an arch 400 wide and 150 high in the unit of the request:
// not symmetric, so that a point taken for another would show.
std::shared_ptr<const std::vector<MeasuredPoint>> ThreePoints() {
  return std::make_shared<std::vector<MeasuredPoint>>(
      std::vector<MeasuredPoint>{{-200, 0, 0}, {30, 151, 1.25}, {200, 0, -0.5}});
}

CurveRequest ArchOf(bool unitIsMm) {
  CurveRequest request;
  request.kind = CircularArch;
  request.unitIsMm = unitIsMm;
  request.sizeA = unitIsMm ? 400 : 16;
  request.sizeB = unitIsMm ? 150 : 6;
  request.measured = ThreePoints();
  return request;
}

TEST(MeasuredDrawing, CrossesInTheRulesUnitAtTheRequestsScale) {
  const struct {
    const char* label;
    bool unitIsMm;
    FileRule rule;
    double scaleY;
    double perUnit;  // drawing units per unit of the points
    bool crosses;
  } cases[] = {
      {"a template in mm", true, kTemplateRule, 1, 1, true},
      {"a template of inch sizes is drawn in mm", false, kTemplateRule, 1, 25.4, true},
      {"a DXF keeps the window's inches", false, kDrawingRule, 1, 1, true},
      {"the crosses follow the curve's scale", true, kDrawingRule, 0.5, 1, true},
      {"a point file lists the points and draws nothing", true, kPointFileRule, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CurveRequest request = ArchOf(c.unitIsMm);
    request.scale.height = c.scaleY;
    Drawing drawing;
    ASSERT_EQ(DrawingOf(request, c.rule, &drawing), "");
    const std::vector<const DrawingPiece*> strokes = PiecesOf(drawing, Role::Points);
    ASSERT_EQ(strokes.size(), c.crosses ? 6u : 0u);
    ASSERT_EQ(drawing.measured.size(), 3u);
    const double arm = 2 / drawing.mmPerUnit;
    for (std::size_t i = 0; i < drawing.measured.size(); ++i) {
      const MeasuredPoint& given = (*request.measured)[i];
      // The rows in the window's unit, scaled as the curve is.
      EXPECT_DOUBLE_EQ(drawing.measured[i].x, given.x);
      EXPECT_DOUBLE_EQ(drawing.measured[i].y, given.y * c.scaleY);
      EXPECT_DOUBLE_EQ(drawing.measured[i].distance, given.distance);
      if (!c.crosses) continue;
      const double x = given.x * c.perUnit, y = given.y * c.scaleY * c.perUnit;
      const CurvePoints& falling = strokes[2 * i]->points;
      const CurvePoints& rising = strokes[2 * i + 1]->points;
      EXPECT_DOUBLE_EQ(falling.x[0], x - arm);
      EXPECT_DOUBLE_EQ(falling.y[0], y + arm);
      EXPECT_DOUBLE_EQ(falling.x[1], x + arm);
      EXPECT_DOUBLE_EQ(falling.y[1], y - arm);
      EXPECT_DOUBLE_EQ(rising.x[0], x - arm);
      EXPECT_DOUBLE_EQ(rising.y[1], y + arm);
      EXPECT_EQ(strokes[2 * i]->number, 0);
      EXPECT_EQ(strokes[2 * i + 1]->number, static_cast<int>(i) + 1);
    }
    // The crosses come last, after the curve.
    if (c.crosses) {
      EXPECT_EQ(&drawing.pieces.back(), strokes.back());
    }
  }
}

// A drawing file writes the crosses' numbers, 3 mm high, 1 mm right of and
// above the rising stroke's end, in the drawing's unit; never the joint
// marks', which only the templates show.
TEST(MeasuredDrawing, NumbersADrawingFileWrites) {
  CurveRequest request = ArchOf(false);
  request.divisions = 5;
  Drawing drawing;
  ASSERT_EQ(DrawingOf(request, kDrawingRule, &drawing), "");
  EXPECT_TRUE(NumberLabels(drawing, Role::Mark).empty());
  const std::vector<NumberLabel> labels = NumberLabels(drawing, Role::Points);
  ASSERT_EQ(labels.size(), 3u);
  const std::vector<const DrawingPiece*> strokes = PiecesOf(drawing, Role::Points);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const CurvePoints& rising = strokes[2 * i + 1]->points;
    EXPECT_EQ(labels[i].text, std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(labels[i].x, rising.x[1] + 1 / 25.4);
    EXPECT_DOUBLE_EQ(labels[i].y, rising.y[1] + 1 / 25.4);
    EXPECT_DOUBLE_EQ(labels[i].height, 3 / 25.4);
  }
}

TEST(MeasuredDrawing, PointsThatCannotBeDrawnAndATableTooLong) {
  const double huge = std::numeric_limits<double>::max();
  const struct {
    const char* label;
    std::vector<MeasuredPoint> points;
    FileRule rule;
    bool unitIsMm;
    const char* refusal;
  } cases[] = {
      {"a point that is not a number", {{0, std::nan(""), 0}}, kDrawingRule, true,
       "Can't create curve: a measured point is not finite at these sizes"},
      {"a point whose mm overflow", {{huge / 2, 0, 0}}, kDrawingRule, false,
       "Can't create curve: a measured point is not finite at these sizes"},
      {"a point beyond a page's numbers", {{1e40, 0, 0}}, kTemplateRule, true,
       "Can't create curve: a measured point lies too far out for a PostScript or PDF page"},
      {"the same point in a DXF", {{1e40, 0, 0}}, kDrawingRule, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CurveRequest request = ArchOf(c.unitIsMm);
    request.measured = std::make_shared<std::vector<MeasuredPoint>>(c.points);
    Drawing drawing;
    EXPECT_EQ(DrawingOf(request, c.rule, &drawing), c.refusal);
  }
  // 33 rows to a Letter page: 20,000 points need 607 pages, 13,200 the 400
  // that are written.
  CurveRequest request = ArchOf(true);
  request.measured = std::make_shared<std::vector<MeasuredPoint>>(20000, MeasuredPoint{0, 150, 0});
  std::string refusal;
  const std::unique_ptr<CurveShape> shape =
      KindRow(CircularArch).shape(request, kTemplateRule, &refusal);
  ASSERT_TRUE(shape) << refusal;
  TemplateDrawing content;
  EXPECT_EQ(TemplateDrawingOf(request, *shape, &content),
            "The table of measured points needs 607 pages; at most 400 are written: write DXF, "
            "SVG or CSV, or fit fewer points");
  request.measured = std::make_shared<std::vector<MeasuredPoint>>(13200, MeasuredPoint{0, 150, 0});
  EXPECT_EQ(TemplateDrawingOf(request, *shape, &content), "");
  ASSERT_EQ(content.tables.size(), 1u);
  EXPECT_EQ(StationPageCount(content.tables[0], Letter), 400);
}

}  // namespace
