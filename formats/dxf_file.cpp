#include "formats/dxf_file.h"

#include <algorithm>

#include "curves/units.h"
#include "drawing/labels.h"
#include "output/file_result.h"
#include "render/dxf_writer.h"

namespace {

// DASHED as the templates draw the offsets: 3 mm dashes, 1.5 mm gaps.
constexpr double kDashMm = 3;
constexpr double kGapMm = 1.5;

// Whether the piece is a straight line of its role, written as a LINE.
bool Straight(const DrawingPiece& piece) {
  return RoleRowOf(piece.role).straight && piece.points.count == 2;
}

const char* LayerOf(const DrawingPiece& piece) {
  return RoleLayerOf(piece.role, piece.index).dxfName;
}

// A polyline through the piece's vertices, or by its arcs as bulges; a
// closed outline's repeated first vertex left out.
void WritePolyline(DxfFile& file, const DrawingPiece& piece) {
  const std::vector<BulgeVertex> bulges = PieceBulges(piece);
  if (bulges.empty()) {
    const CurvePoints& p = piece.points;
    DXFPolyline(file, LayerOf(piece), piece.closed ? p.count - 1 : p.count, p.x.data(),
                p.y.data(), nullptr, piece.closed);
    return;
  }
  std::vector<double> x, y, bulge;
  for (const BulgeVertex& vertex : bulges) {
    x.push_back(vertex.x);
    y.push_back(vertex.y);
    bulge.push_back(vertex.bulge);
  }
  const int count = static_cast<int>(x.size()) - (piece.closed && x.size() > 1 ? 1 : 0);
  DXFPolyline(file, LayerOf(piece), count, x.data(), y.data(), bulge.data(), piece.closed);
}

// mm per unit of the file's numbers under the options.
double FileMmPerUnit(const Drawing& drawing, const FileOptions& options) {
  switch (options.dxfUnits) {
    case DxfUnitChoice::Millimetres: return 1.0;
    case DxfUnitChoice::Inches: return kMmPerInch;
    case DxfUnitChoice::Unstated: case DxfUnitChoice::AsTyped: break;
  }
  return drawing.mmPerUnit;
}

DxfUnits UnitsOf(const FileOptions& options, double mmPerUnit) {
  if (options.dxfUnits == DxfUnitChoice::Unstated) return DxfUnits::None;
  return mmPerUnit == 1.0 ? DxfUnits::Millimetres : DxfUnits::Inches;
}

// Adds the layer of a role's index once, in the order of the role table.
void UseLayer(Role role, int index, std::vector<const RoleLayer*>* used) {
  const RoleLayer* layer = &RoleLayerOf(role, index);
  if (layer->dxfName != nullptr && std::find(used->begin(), used->end(), layer) == used->end())
    used->push_back(layer);
}

// The layers the entities use, listed in the order of the role table.
std::vector<DxfLayer> LayersUsed(const Drawing& drawing, bool labels) {
  std::vector<const RoleLayer*> used;
  for (const DrawingPiece& piece : drawing.pieces) UseLayer(piece.role, piece.index, &used);
  if (labels) UseLayer(Role::Label, 0, &used);
  std::vector<DxfLayer> layers;
  for (const RoleRow& row : RoleRows())
    for (const RoleLayer& layer : row.layers)
      if (std::find(used.begin(), used.end(), &layer) != used.end())
        layers.push_back({layer.dxfName, layer.aciColour, row.linetype});
  return layers;
}

// The numbers of the numbered outlines (the voussoirs), each centred in its
// outline on the outline's layer.
struct CentreText {
  const char* layer;
  DrawingText text;
};
std::vector<CentreText> CentreTextsOf(const Drawing& drawing) {
  std::vector<CentreText> texts;
  for (const DrawingPiece& piece : drawing.pieces) {
    std::string label = CentreLabel(piece);
    if (LayerOf(piece) == nullptr || label.empty()) continue;
    texts.push_back({LayerOf(piece),
                     {piece.centre[0], piece.centre[1], CentreLabelHeight(piece), std::move(label)}});
  }
  return texts;
}

DxfDocument DocumentOf(const Drawing& drawing, const std::vector<DrawingText>& labels,
                       const std::vector<CentreText>& centred, const FileOptions& options) {
  DxfDocument document;
  document.version =
      options.dxfVersion == DxfVersionChoice::R2000 ? DxfVersion::R2000 : DxfVersion::R12;
  document.units = UnitsOf(options, drawing.mmPerUnit);
  document.layers = LayersUsed(drawing, !labels.empty());
  document.dash = kDashMm / drawing.mmPerUnit;
  document.gap = kGapMm / drawing.mmPerUnit;
  PointBounds box = DrawingBox(drawing);
  for (const DrawingText& label : labels) {
    box.minX = std::min(box.minX, label.x);
    box.minY = std::min(box.minY, label.y);
    box.maxX = std::max(box.maxX, label.x);
    box.maxY = std::max(box.maxY, label.y + label.height);
  }
  document.extMin[0] = box.minX;
  document.extMin[1] = box.minY;
  document.extMax[0] = box.maxX;
  document.extMax[1] = box.maxY;
  for (const DrawingPiece& piece : drawing.pieces)
    document.entities += RoleLayerOf(piece.role, piece.index).dxfName != nullptr ? 1 : 0;
  document.entities += static_cast<int>(labels.size() + centred.size());
  return document;
}

void WriteEntities(DxfFile& file, const Drawing& drawing, const std::vector<DrawingText>& labels,
                   const std::vector<CentreText>& centred) {
  // The polylines, then the straight lines, then the texts.
  for (const DrawingPiece& piece : drawing.pieces)
    if (LayerOf(piece) != nullptr && !Straight(piece)) WritePolyline(file, piece);
  for (const DrawingPiece& piece : drawing.pieces) {
    const CurvePoints& p = piece.points;
    if (LayerOf(piece) != nullptr && Straight(piece))
      DXFLine(file, LayerOf(piece), p.x[0], p.y[0], p.x[1], p.y[1]);
  }
  const char* labelLayer = RoleLayerOf(Role::Label, 0).dxfName;
  for (const DrawingText& label : labels)
    DXFText(file, labelLayer, label.x, label.y, label.height, label.text);
  for (const CentreText& number : centred)
    DXFCentredText(file, number.layer, number.text.x, number.text.y, number.text.height,
                   number.text.text);
}

}  // namespace

FileResult WriteDrawingDxf(const std::string& path, const Drawing& given,
                           const FileOptions& options) {
  // A copy only where the unit changes: a drawing may hold a million vertices.
  Drawing converted;
  const double mmPerUnit = FileMmPerUnit(given, options);
  if (mmPerUnit != given.mmPerUnit) {
    converted = given;
    ScaleDrawing(given.mmPerUnit / mmPerUnit, &converted);
  }
  const Drawing& drawing = mmPerUnit != given.mmPerUnit ? converted : given;
  const std::vector<DrawingText> labels = RoleLayerOf(Role::Label, 0).dxfName != nullptr
                                              ? LabelsOf(drawing)
                                              : std::vector<DrawingText>();
  const std::vector<CentreText> centred = CentreTextsOf(drawing);
  const DxfDocument document = DocumentOf(drawing, labels, centred, options);
  return WriteSinkFile(path, [&](TextSink& sink) {
    DxfFile file = DXFHeader(sink, document);
    WriteEntities(file, drawing, labels, centred);
    DXFTrailer(file);
    return true;
  });
}
