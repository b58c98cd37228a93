#include "request/curve_svg.h"

#include <memory>

#include "curves/curve_shape.h"
#include "render/svg_writer.h"

FileResult MakeSvgFile(const CurveRequest& request, const CurveKindRow& kind) {
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = kind.shape(request, Dxf, &refusal);
  if (!shape) return RefusedFile(refusal);
  CurvePoints vertices;
  shape->Vertices(&vertices);
  const double toMm = DxfMmPerUnit(kind, request);
  if (toMm != 1.0) {
    for (int i = 0; i < vertices.count; ++i) {
      vertices.x[i] *= toMm;
      vertices.y[i] *= toMm;
    }
  }
  const PointBounds bounds = BoundsOf(vertices);
  SvgDrawing drawing;
  drawing.left = bounds.minX - kSvgMarginMm;
  drawing.top = bounds.maxY + kSvgMarginMm;
  drawing.width = bounds.maxX - bounds.minX + 2 * kSvgMarginMm;
  drawing.height = bounds.maxY - bounds.minY + 2 * kSvgMarginMm;
  drawing.curve = &vertices;
  if (shape->ExactArcs(&drawing.arcs)) {
    for (BulgeVertex& vertex : drawing.arcs) {
      vertex.x *= toMm;
      vertex.y *= toMm;
    }
  }
  drawing.guides = GuidesOf(vertices);
  drawing.title = request.title;
  drawing.style = request.svgLaser ? SvgStyle::Laser : SvgStyle::Plain;
  if (request.captionOn) drawing.description = shape->Caption();
  return WriteSvgFile(request.path, drawing);
}
