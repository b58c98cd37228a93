#include "request/curve_svg.h"

#include <memory>

#include "curves/curve_shape.h"
#include "curves/units.h"
#include "render/svg_writer.h"
#include "request/request_shape.h"

namespace {

// Kept for the program's life, as every sample buffer.
CurvePoints svgVertices;

}  // namespace

std::string MakeSvgFile(const CurveRequest& request) {
  CurveRequest asDxf = request;
  asDxf.format = Dxf;
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = ShapeOf(asDxf, false, &refusal);
  if (!shape) return refusal;
  CurvePoints& vertices = svgVertices;
  shape->Vertices(&vertices);
  // The CSV curve's points are mm whatever the unit says.
  if (request.kind != CsvCurve && !request.unitIsMm) {
    for (int i = 0; i < vertices.count; ++i) {
      vertices.x[i] *= kMmPerInch;
      vertices.y[i] *= kMmPerInch;
    }
  }
  const PointBounds bounds = BoundsOf(vertices);
  SvgDrawing drawing;
  drawing.left = bounds.minX - kSvgMarginMm;
  drawing.top = bounds.maxY + kSvgMarginMm;
  drawing.width = bounds.maxX - bounds.minX + 2 * kSvgMarginMm;
  drawing.height = bounds.maxY - bounds.minY + 2 * kSvgMarginMm;
  drawing.curve = &vertices;
  drawing.guides = GuidesOf(vertices);
  drawing.title = request.title;
  if (request.captionOn) drawing.description = shape->Caption();
  return WriteSvgFile(request.path, drawing);
}
