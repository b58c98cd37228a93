#include "formats/dxf_file.h"

#include "output/file_result.h"
#include "render/dxf_writer.h"

namespace {

// Whether the piece is a straight line of its role, written as a LINE.
bool Straight(const DrawingPiece& piece) {
  return RoleRowOf(piece.role).straight && piece.points.count == 2;
}

// A POLYLINE through the piece's vertices, or by its exact arcs as bulges;
// a closed outline's repeated first vertex left out.
void WritePolyline(TextSink& sink, const DrawingPiece& piece, const char* layer) {
  if (piece.arcs.arcs.empty()) {
    const CurvePoints& p = piece.points;
    DXFLayerPolyline(sink, layer, piece.closed ? p.count - 1 : p.count, p.x.data(), p.y.data(),
                     nullptr, piece.closed);
    return;
  }
  std::vector<double> x, y, bulge;
  for (const BulgeVertex& vertex : ArcChainBulges(piece.arcs)) {
    x.push_back(vertex.x);
    y.push_back(vertex.y);
    bulge.push_back(vertex.bulge);
  }
  DXFLayerPolyline(sink, layer, static_cast<int>(x.size()), x.data(), y.data(), bulge.data(),
                   piece.closed);
}

DxfUnits UnitsOf(const Drawing& drawing, const FileOptions& options) {
  if (!options.dxfUnits) return DxfUnits::None;
  return drawing.mmPerUnit == 1.0 ? DxfUnits::Millimetres : DxfUnits::Inches;
}

}  // namespace

FileResult WriteDrawingDxf(const std::string& path, const Drawing& drawing,
                           const FileOptions& options) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    DXFHeader(sink, UnitsOf(drawing, options));
    // The polylines, then the straight lines, then the numbers.
    for (const DrawingPiece& piece : drawing.pieces) {
      const char* layer = RoleRowOf(piece.role).dxfLayer;
      if (layer != nullptr && !Straight(piece)) WritePolyline(sink, piece, layer);
    }
    for (const DrawingPiece& piece : drawing.pieces) {
      const char* layer = RoleRowOf(piece.role).dxfLayer;
      const CurvePoints& p = piece.points;
      if (layer != nullptr && Straight(piece))
        DXFLayerLine(sink, layer, p.x[0], p.y[0], p.x[1], p.y[1]);
    }
    for (const RoleRow& row : RoleRows()) {
      if (row.dxfLayer == nullptr) continue;
      for (const NumberLabel& label : NumberLabels(drawing, row.role))
        DXFLayerText(sink, row.dxfLayer, label.x, label.y, label.height, label.text);
    }
    DXFTrailer(sink);
    return true;
  });
}
