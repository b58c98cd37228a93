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
    const RoleRow& row = RoleRowOf(piece.role);
    if (row.dxfLayer == nullptr) continue;
    const CurvePoints& p = piece.points;
    if (row.straight && p.count == 2) {
      dxf.lines.push_back({row.dxfLayer, p.x[0], p.y[0], p.x[1], p.y[1]});
    } else {
      dxf.polylines.push_back(EntityOf(piece, row.dxfLayer));
    }
  }
  return WriteDxfDrawing(path, dxf, UnitsOf(drawing, options));
}
