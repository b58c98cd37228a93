#include "drawing/drawing.h"

#include <algorithm>

namespace {

void Widen(PointBounds* box, double x, double y) {
  box->minX = std::min(box->minX, x);
  box->maxX = std::max(box->maxX, x);
  box->minY = std::min(box->minY, y);
  box->maxY = std::max(box->maxY, y);
}

}  // namespace

const DrawingPiece& CurvePiece(const Drawing& drawing) { return drawing.pieces.front(); }

bool HasExtras(const Drawing& drawing) {
  return drawing.pieces.size() > 1;
}

PointBounds DrawingBox(const Drawing& drawing) {
  PointBounds box = BoundsOf(CurvePiece(drawing).points);
  for (const DrawingPiece& piece : drawing.pieces)
    for (int i = 0; i < piece.points.count; ++i) Widen(&box, piece.points.x[i], piece.points.y[i]);
  return box;
}

std::vector<const DrawingPiece*> PiecesOf(const Drawing& drawing, Role role) {
  std::vector<const DrawingPiece*> pieces;
  for (const DrawingPiece& piece : drawing.pieces)
    if (piece.role == role) pieces.push_back(&piece);
  return pieces;
}
