#include "formats/svg_file.h"

#include "output/file_text.h"
#include "render/svg_writer.h"

namespace {

CurvePoints InMm(const CurvePoints& points, double toMm) {
  CurvePoints mm = points;
  for (int i = 0; i < mm.count; ++i) {
    mm.x[i] *= toMm;
    mm.y[i] *= toMm;
  }
  return mm;
}

// The exact arcs as bulged vertices in mm, or none.
std::vector<BulgeVertex> ArcsInMm(const ArcChain& arcs, double toMm) {
  std::vector<BulgeVertex> vertices = ArcChainBulges(arcs);
  for (BulgeVertex& vertex : vertices) {
    vertex.x *= toMm;
    vertex.y *= toMm;
  }
  return vertices;
}

// The caption line, followed by the curve's arc length when anything is
// drawn beside the curve.
std::string Description(const Drawing& drawing, const FileOptions& options) {
  const std::string caption = options.captionOn ? drawing.caption : std::string();
  if (!HasExtras(drawing) || !drawing.hasArcLength) return caption;
  const std::string length =
      FormatText("arc length %.*f %s", drawing.unitIsMm ? 2 : 4, drawing.arcLength,
                 drawing.unitIsMm ? "mm" : "in");
  return caption.empty() ? length : caption + "  " + length;
}

}  // namespace

FileResult WriteDrawingSvg(const std::string& path, const Drawing& drawing,
                           const FileOptions& options) {
  const double toMm = drawing.mmPerUnit;
  const DrawingPiece& curvePiece = CurvePiece(drawing);
  const CurvePoints curve = InMm(curvePiece.points, toMm);
  const PointBounds box = DrawingBox(drawing);
  SvgDrawing svg;
  svg.left = box.minX * toMm - kSvgMarginMm;
  svg.top = box.maxY * toMm + kSvgMarginMm;
  svg.width = box.maxX * toMm - box.minX * toMm + 2 * kSvgMarginMm;
  svg.height = box.maxY * toMm - box.minY * toMm + 2 * kSvgMarginMm;
  svg.curve = &curve;
  svg.arcs = ArcsInMm(curvePiece.arcs, toMm);
  svg.guides = GuidesOf(curve);
  for (const DrawingPiece* offset : PiecesOf(drawing, Role::Offset)) {
    svg.offsets.push_back(InMm(offset->points, toMm));
    svg.offsetArcs.push_back(ArcsInMm(offset->arcs, toMm));
  }
  for (const DrawingPiece* former : PiecesOf(drawing, Role::Former))
    svg.former = InMm(former->points, toMm);
  for (const DrawingPiece* mark : PiecesOf(drawing, Role::Mark)) {
    const CurvePoints& m = mark->points;
    svg.marks.push_back({m.x[0] * toMm, m.y[0] * toMm, m.x[1] * toMm, m.y[1] * toMm});
  }
  svg.title = drawing.title;
  svg.style = options.svgLaser ? SvgStyle::Laser : SvgStyle::Plain;
  svg.description = Description(drawing, options);
  return WriteSvgFile(path, svg);
}
