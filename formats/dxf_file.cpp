#include "formats/dxf_file.h"

#include "render/point_file.h"

namespace {

// A polyline through the piece's vertices, or its exact arcs as bulges; the
// closed outline's repeated first vertex left out.
DxfPolylineEntity EntityOf(const DrawingPiece& piece, const char* layer) {
  DxfPolylineEntity entity;
  entity.layer = layer;
  entity.closed = piece.closed;
  if (!piece.arcs.arcs.empty()) {
    for (const BulgeVertex& vertex : ArcChainBulges(piece.arcs)) {
      entity.x.push_back(vertex.x);
      entity.y.push_back(vertex.y);
      entity.bulge.push_back(vertex.bulge);
    }
    return entity;
  }
  const int count = piece.closed ? piece.points.count - 1 : piece.points.count;
  for (int i = 0; i < count; ++i) {
    entity.x.push_back(piece.points.x[i]);
    entity.y.push_back(piece.points.y[i]);
  }
  return entity;
}

DxfUnits UnitsOf(const Drawing& drawing, const FileOptions& options) {
  if (!options.dxfUnits) return DxfUnits::None;
  return drawing.mmPerUnit == 1.0 ? DxfUnits::Millimetres : DxfUnits::Inches;
}

}  // namespace

FileResult WriteDrawingDxf(const std::string& path, const Drawing& drawing,
                           const FileOptions& options) {
  DxfDrawing dxf;
  for (const DrawingPiece& piece : drawing.pieces) {
    const char* layer = RoleRowOf(piece.role).dxfLayer;
    if (layer != nullptr) dxf.polylines.push_back(EntityOf(piece, layer));
  }
  const char* marks = RoleRowOf(Role::Mark).dxfLayer;
  for (const DrawingMark& mark : drawing.marks)
    dxf.lines.push_back({marks, mark.x0, mark.y0, mark.x1, mark.y1});
  return WriteDxfDrawing(path, dxf, UnitsOf(drawing, options));
}
