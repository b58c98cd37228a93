#include "request/request_drawing.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "request/arch_ring.h"
#include "request/curve_bounds.h"
#include "request/curve_extras.h"
#include "request/drawing_arcs.h"

namespace {

const char kNotSampledStatus[] = "Can't create curve: no points could be sampled at these sizes";

// The curve's one piece: its polyline, and its arcs where it is made of them.
// Its vertices must be finite in the drawing's unit and in mm, which the
// point files write.
std::string AddCurve(const CurveShape& shape, double mmPerUnit, Drawing* out) {
  DrawingPiece curve;
  curve.role = Role::Curve;
  shape.Vertices(&curve.points);
  if (curve.points.count <= 0) return kNotSampledStatus;
  std::string refusal = PointsRefusal(curve.points);
  if (refusal.empty() && mmPerUnit != 1) {
    CurvePoints mm = curve.points;
    for (int i = 0; i < mm.count; ++i) {
      mm.x[i] *= mmPerUnit;
      mm.y[i] *= mmPerUnit;
    }
    refusal = PointsRefusal(mm);
  }
  if (!refusal.empty()) return refusal;
  shape.Arcs(&curve.arcs);
  out->pieces.push_back(std::move(curve));
  return std::string();
}

// Each piece of each offset, the former and the marks, with the measures
// their labels name in the window's unit.
void AddExtras(CurveExtras extras, double filePerShown, Drawing* out) {
  int index = -1;
  for (OffsetLine& line : extras.offsets) {
    if (line.piece == 0) ++index;
    DrawingPiece piece;
    piece.role = Role::Offset;
    piece.points = std::move(line.points);
    piece.arcs = std::move(line.arcs);
    piece.distance = line.distance;
    piece.index = index;
    out->pieces.push_back(std::move(piece));
  }
  if (extras.former.count > 1) {
    DrawingPiece former;
    former.role = Role::Former;
    former.points = std::move(extras.former);
    former.closed = true;
    out->pieces.push_back(std::move(former));
  }
  for (const JointMark& m : extras.marks) {
    DrawingPiece mark;
    mark.role = Role::Mark;
    mark.points.x = {m.x0, m.x1};
    mark.points.y = {m.y0, m.y1};
    mark.points.count = 2;
    mark.number = m.number;
    out->pieces.push_back(std::move(mark));
  }
  out->parts = extras.parts;
  out->partLength = extras.partLength / filePerShown;
  out->hasArcLength = HasExtras(*out);
  out->arcLength = extras.curveLength * (1 / filePerShown);
}

// Half the width of a measured point's cross, mm: small beside any arch, and
// big enough to find on a sheet.
constexpr double kCrossArmMm = 2;

DrawingPiece Stroke(double x0, double y0, double x1, double y1, int number) {
  DrawingPiece stroke;
  stroke.role = Role::Points;
  stroke.points.x = {x0, x1};
  stroke.points.y = {y0, y1};
  stroke.points.count = 2;
  stroke.number = number;
  return stroke;
}

// The measured points where they lie on the scaled curve, in the window's
// unit, and, where the rule draws what lies beside the curve, a cross at
// each, numbered on its rising stroke, in the drawing's unit. "" or why the
// points cannot be drawn: any that is not finite or that overflows, in the
// drawing's unit or in mm.
std::string AddMeasured(const CurveRequest& request, const FileRule& rule, Drawing* out) {
  const double filePerShown = FileUnitsPerWindowUnit(request.unitIsMm, rule);
  CurvePoints centres, mm;
  for (const MeasuredPoint& point : *request.measured) {
    MeasuredPoint drawn = point;
    drawn.x *= request.scale.width;
    drawn.y *= request.scale.height;
    out->measured.push_back(drawn);
    centres.x.push_back(drawn.x * filePerShown);
    centres.y.push_back(drawn.y * filePerShown);
    mm.x.push_back(centres.x.back() * out->mmPerUnit);
    mm.y.push_back(centres.y.back() * out->mmPerUnit);
  }
  centres.count = mm.count = static_cast<int>(out->measured.size());
  for (const CurvePoints* points : {&centres, &mm}) {
    const std::string refusal = MeasuredPointsRefusal(*points, rule);
    if (!refusal.empty()) return refusal;
  }
  if (!rule.drawsExtras) return std::string();
  const double arm = kCrossArmMm / out->mmPerUnit;
  for (std::size_t i = 0; i < centres.x.size(); ++i) {
    const double x = centres.x[i], y = centres.y[i];
    out->pieces.push_back(Stroke(x - arm, y + arm, x + arm, y - arm, 0));
    out->pieces.push_back(Stroke(x - arm, y - arm, x + arm, y + arm, static_cast<int>(i) + 1));
  }
  return std::string();
}

}  // namespace

std::string DrawingOfShape(const CurveRequest& request, const CurveShape& shape,
                           const FileRule& rule, Drawing* out) {
  *out = Drawing();
  const CurveKindRow& kind = KindRow(request.kind);
  out->mmPerUnit = MmPerUnitOf(kind, request, rule);
  std::string refusal = AddCurve(shape, out->mmPerUnit, out);
  if (!refusal.empty()) return refusal;
  out->span = shape.Frame();
  out->title = request.title;
  out->caption = shape.Caption();
  out->unitIsMm = request.unitIsMm;
  if (rule.drawsExtras) {
    CurveExtras extras;
    refusal = CurveExtrasOf(request, shape, rule, &extras);
    if (!refusal.empty()) return refusal;
    if (rule.facts) out->facts = FactsOf(request, shape, extras, rule);
    AddExtras(std::move(extras), FileUnitsPerWindowUnit(request.unitIsMm, rule), out);
  }
  if (rule.arcs && request.arcs) {
    refusal = FitDrawingArcs(shape, out);
    if (!refusal.empty()) return refusal;
    if (rule.facts) {
      const std::vector<CurveFact> pieces = PieceFacts(*out);
      out->facts.insert(out->facts.end(), pieces.begin(), pieces.end());
    }
  }
  if (request.measured && !request.measured->empty()) {
    refusal = AddMeasured(request, rule, out);
    if (!refusal.empty()) return refusal;
  }
  if (CancelAsked(request)) return kCancelledRefusal;
  if (rule.stations && request.stationSpacing != 0) {
    refusal = StationTableOf(request, &out->stations);
    if (!refusal.empty()) return refusal;
  }
  refusal = AddArchRing(request, shape, rule, out);
  if (!refusal.empty()) return refusal;
  // A point file lists its station table, its voussoirs' or its measured
  // points in place of its points.
  if (rule.pointRows && kind.rows != nullptr && out->stations.Empty() && out->voussoirs.Empty() &&
      out->measured.empty())
    return kind.rows(request, &out->rows);
  return std::string();
}

std::string CurveFactsOf(const CurveRequest& request, std::vector<CurveFact>* out) {
  Drawing drawing;
  const std::string refusal = DrawingOf(request, kFactsRule, &drawing);
  *out = refusal.empty() ? drawing.facts : std::vector<CurveFact>();
  return refusal;
}

std::string DrawingOf(const CurveRequest& request, const FileRule& rule, Drawing* out) {
  *out = Drawing();
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = KindRow(request.kind).shape(request, rule, &refusal);
  if (!shape) return refusal;
  return DrawingOfShape(request, *shape, rule, out);
}
