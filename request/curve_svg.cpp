/*
 * Builds one drawing in mm from a shape made in the DXF's unit. Vertices, extras and exact arcs
 * are all multiplied by the same factor, and a bounding box that starts at the curve grows over
 * the extras before the drawing's region is taken from it. Both the shape and the extras can
 * refuse the request, and they do so before the writer is called.
 */
#include "request/curve_svg.h"

#include <algorithm>
#include <memory>

#include "curves/curve_shape.h"
#include "output/file_text.h"
#include "render/svg_writer.h"
#include "request/curve_extras.h"

namespace {

void ScalePoints(CurvePoints* points, double factor) {
  for (int i = 0; i < points->count; ++i) {
    points->x[i] *= factor;
    points->y[i] *= factor;
  }
}

// Only ever grows the box, so it must already hold real bounds, here those of the curve.
void Widen(PointBounds* bounds, double x, double y) {
  bounds->minX = std::min(bounds->minX, x);
  bounds->maxX = std::max(bounds->maxX, x);
  bounds->minY = std::min(bounds->minY, y);
  bounds->maxY = std::max(bounds->maxY, y);
}

void Widen(PointBounds* bounds, const CurvePoints& points) {
  for (int i = 0; i < points.count; ++i) Widen(bounds, points.x[i], points.y[i]);
}

// The extras of a shape made in the DXF's unit, in mm (times toMm), as the
// drawing holds them; the box widened to take them in.
void AddExtras(CurveExtras extras, double toMm, SvgDrawing* drawing, PointBounds* bounds) {
  // The extras are a copy of the caller's or moved in, so they may be scaled in place and emptied.
  // For each line the order is scale, widen, move: after the move its points are gone.
  for (OffsetLine& offset : extras.offsets) {
    ScalePoints(&offset.points, toMm);
    Widen(bounds, offset.points);
    drawing->offsets.push_back(std::move(offset.points));
    // The circular shapes' offsets are exact arcs: drawn as SVG's arcs.
    std::vector<BulgeVertex> arcs = offset.exact ? ArcChainBulges(offset.arcs)
                                                 : std::vector<BulgeVertex>();
    // Only the coordinates are lengths. A bulge depends on the arc's angle alone and holds at any
    // scale.
    for (BulgeVertex& vertex : arcs) {
      vertex.x *= toMm;
      vertex.y *= toMm;
    }
    // Pushed for every offset, empty when it is not exact, so that offsetArcs and offsets keep the
    // same indices.
    drawing->offsetArcs.push_back(std::move(arcs));
  }
  ScalePoints(&extras.former, toMm);
  Widen(bounds, extras.former);
  drawing->former = std::move(extras.former);
  for (const JointMark& mark : extras.marks) {
    const SvgSegment segment{mark.x0 * toMm, mark.y0 * toMm, mark.x1 * toMm, mark.y1 * toMm};
    Widen(bounds, segment.x0, segment.y0);
    Widen(bounds, segment.x1, segment.y1);
    drawing->marks.push_back(segment);
  }
}

// The caption line followed by the curve's arc length in the request's
// unit, or the caption alone when the facts cannot be had.
std::string WithArcLength(const CurveRequest& request, const std::string& caption) {
  std::vector<CurveFact> facts;
  if (!CurveFactsOf(request, &facts).empty()) return caption;
  for (const CurveFact& fact : facts) {
    if (fact.name != "arc length") continue;
    // Inches get two more decimals because the unit is larger: 1224.95 mm reads as 48.2264 in.
    const std::string length = FormatText("arc length %.*f %s", request.unitIsMm ? 2 : 4,
                                          fact.value, request.unitIsMm ? "mm" : "in");
    return caption.empty() ? length : caption + "  " + length;
  }
  return caption;
}

}  // namespace

FileResult MakeSvgFile(const CurveRequest& request, const CurveKindRow& kind) {
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = kind.shape(request, Dxf, &refusal);
  if (!shape) return RefusedFile(refusal);
  CurveExtras extras;
  refusal = CurveExtrasOf(request, *shape, Dxf, &extras);
  if (!refusal.empty()) return RefusedFile(refusal);
  CurvePoints vertices;
  shape->Vertices(&vertices);
  const double toMm = DxfMmPerUnit(kind, request);
  if (toMm != 1.0) ScalePoints(&vertices, toMm);
  PointBounds bounds = BoundsOf(vertices);
  SvgDrawing drawing;
  // Asked before the move below, which leaves extras without its contents.
  const bool hasExtras = !extras.Empty();
  AddExtras(std::move(extras), toMm, &drawing, &bounds);
  // The curve's y grows upward, so the top edge is the largest y plus the margin. A box of -100 to
  // 100 by 0 to 20 gives left -105, top 25, width 210 and height 30.
  drawing.left = bounds.minX - kSvgMarginMm;
  drawing.top = bounds.maxY + kSvgMarginMm;
  drawing.width = bounds.maxX - bounds.minX + 2 * kSvgMarginMm;
  drawing.height = bounds.maxY - bounds.minY + 2 * kSvgMarginMm;
  // A pointer to the local vertices, which must outlive the write at the end.
  drawing.curve = &vertices;
  if (shape->ExactArcs(&drawing.arcs)) {
    for (BulgeVertex& vertex : drawing.arcs) {
      vertex.x *= toMm;
      vertex.y *= toMm;
    }
  }
  // Taken from vertices already in mm, so the guides need no factor of their own.
  drawing.guides = GuidesOf(vertices);
  drawing.title = request.title;
  drawing.style = request.svgLaser ? SvgStyle::Laser : SvgStyle::Plain;
  const std::string caption = request.captionOn ? shape->Caption() : std::string();
  drawing.description = hasExtras ? WithArcLength(request, caption) : caption;
  return WriteSvgFile(request.path, drawing);
}
