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
  line.arcs = PieceBulges(piece);
  for (BulgeVertex& vertex : line.arcs) {
    vertex.x *= toMm;
    vertex.y *= toMm;
  }
  line.closed = piece.closed;
  return line;
}

bool Cut(const RoleRow& row, const FileOptions& options) {
  return row.laserWord != nullptr && (options.laserCut & RoleBit(row.role)) != 0;
}

// The numbers of the role's pieces that its row writes as text, in mm.
void AddNumbers(const Drawing& drawing, Role role, SvgLayer* layer) {
  const double toMm = drawing.mmPerUnit;
  for (const NumberLabel& number : NumberLabels(drawing, role))
    layer->labels.push_back({number.x * toMm, number.y * toMm, number.height * toMm, number.text});
}

// The numbers of the role's numbered outlines (the voussoirs) that lie in
// the layer (any of the role's, for null), centred on their stones, in mm.
void AddCentreLabels(const Drawing& drawing, Role role, const RoleLayer* named,
                     SvgLayer* layer) {
  const double toMm = drawing.mmPerUnit;
  for (const DrawingPiece& piece : drawing.pieces) {
    if (piece.role != role || (named != nullptr && &RoleLayerOf(role, piece.index) != named))
      continue;
    const std::string label = CentreLabel(piece);
    if (label.empty()) continue;
    SvgLabel centred{piece.centre[0] * toMm, piece.centre[1] * toMm,
                     CentreLabelHeight(piece) * toMm, label};
    centred.centred = true;
    layer->labels.push_back(centred);
  }
}

// A role's one layer where the drawing is the curve alone: a path of its
// one line, a group of its lines, or a group of straight segments, as its
// row says.
SvgLayer LayerOf(const RoleRow& row, const Drawing& drawing, const FileOptions& options) {
  SvgLayer layer;
  layer.id = row.svgId;
  layer.cut = Cut(row, options);
  layer.form = !row.svgGroup  ? LayerForm::Path
               : row.straight ? LayerForm::Segments
                              : LayerForm::Group;
  const double toMm = drawing.mmPerUnit;
  for (const DrawingPiece& piece : LinesOf(drawing, row.role))
    layer.lines.push_back(LineInMm(piece, toMm));
  AddNumbers(drawing, row.role, &layer);
  AddCentreLabels(drawing, row.role, nullptr, &layer);
  return layer;
}

// Where anything is drawn beside the curve, every layer of every role is a
// named layer of its own, in its role's colour: the lines of a role's pieces
// that take that layer (an offset's by its place).
SvgLayer NamedLayerOf(const RoleRow& row, const RoleLayer& named, const Drawing& drawing,
                      const FileOptions& options) {
  SvgLayer layer;
  layer.id = named.svgId;
  layer.label = named.svgId;
  layer.colour = named.svgColour;
  layer.cut = Cut(row, options);
  layer.form = row.straight ? LayerForm::Segments : LayerForm::Group;
  for (const DrawingPiece& piece : LinesOf(drawing, row.role))
    if (&RoleLayerOf(piece.role, piece.index) == &named)
      layer.lines.push_back(LineInMm(piece, drawing.mmPerUnit));
  // A role of one layer has its numbers there.
  if (row.layers.size() == 1) AddNumbers(drawing, row.role, &layer);
  AddCentreLabels(drawing, row.role, &named, &layer);
  return layer;
}

std::vector<SvgLayer> LayersOf(const Drawing& drawing, const FileOptions& options) {
  std::vector<SvgLayer> layers;
  for (const RoleRow& row : RoleRows()) {
    if (!HasExtras(drawing)) {
      if (row.svgId != nullptr) layers.push_back(LayerOf(row, drawing, options));
      continue;
    }
    for (const RoleLayer& named : row.layers)
      if (named.svgId != nullptr) layers.push_back(NamedLayerOf(row, named, drawing, options));
  }
  return layers;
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
  svg.layers = LayersOf(drawing, options);
  svg.title = drawing.title;
  svg.style = options.svgLaser ? SvgStyle::Laser : SvgStyle::Plain;
  svg.description = Description(drawing, options);
  return WriteSvgFile(path, svg);
}
