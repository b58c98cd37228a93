#include "formats/svg_file.h"

#include "output/file_text.h"
#include "render/svg_writer.h"

namespace {

// A piece of the drawing as an SVG line in mm.
SvgLine LineInMm(const DrawingPiece& piece, double toMm) {
  SvgLine line;
  line.points = piece.points;
  for (int i = 0; i < line.points.count; ++i) {
    line.points.x[i] *= toMm;
    line.points.y[i] *= toMm;
  }
  line.arcs = ArcChainBulges(piece.arcs);
  for (BulgeVertex& vertex : line.arcs) {
    vertex.x *= toMm;
    vertex.y *= toMm;
  }
  line.closed = piece.closed;
  return line;
}

// A role's layer: a path of its one line, a group of its lines, or a group
// of straight segments, as its row says.
SvgLayer LayerOf(const RoleRow& row, const Drawing& drawing) {
  SvgLayer layer;
  layer.id = row.svgId;
  layer.cut = row.cut;
  layer.form = !row.svgGroup  ? LayerForm::Path
               : row.straight ? LayerForm::Segments
                              : LayerForm::Group;
  const double toMm = drawing.mmPerUnit;
  for (const DrawingPiece& piece : LinesOf(drawing, row.role))
    layer.lines.push_back(LineInMm(piece, toMm));
  for (const NumberLabel& number : NumberLabels(drawing, row.role))
    layer.labels.push_back({number.x * toMm, number.y * toMm, number.height * toMm, number.text});
  return layer;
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
  const PointBounds box = DrawingBox(drawing);
  SvgDrawing svg;
  svg.left = box.minX * toMm - kSvgMarginMm;
  svg.top = box.maxY * toMm + kSvgMarginMm;
  svg.width = box.maxX * toMm - box.minX * toMm + 2 * kSvgMarginMm;
  svg.height = box.maxY * toMm - box.minY * toMm + 2 * kSvgMarginMm;
  for (const RoleRow& row : RoleRows())
    if (row.svgId != nullptr) svg.layers.push_back(LayerOf(row, drawing));
  svg.title = drawing.title;
  svg.style = options.svgLaser ? SvgStyle::Laser : SvgStyle::Plain;
  svg.description = Description(drawing, options);
  return WriteSvgFile(path, svg);
}
