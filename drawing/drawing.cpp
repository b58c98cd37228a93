#include "drawing/drawing.h"

#include <algorithm>
#include <cmath>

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

namespace {

DrawingPiece GuideLine(double x0, double y0, double x1, double y1) {
  DrawingPiece line;
  line.role = Role::Guide;
  line.points.x = {x0, x1};
  line.points.y = {y0, y1};
  line.points.count = 2;
  return line;
}

}  // namespace

std::vector<DrawingPiece> LinesOf(const Drawing& drawing, Role role) {
  std::vector<DrawingPiece> lines;
  if (role == Role::Guide) {
    const CurveGuides g = GuidesOf(CurvePiece(drawing).points);
    lines.push_back(GuideLine(g.chord[0], g.chord[1], g.chord[2], g.chord[3]));
    lines.push_back(GuideLine(g.middleX, g.middleY0, g.middleX, g.middleY1));
  }
  for (const DrawingPiece* piece : PiecesOf(drawing, role)) lines.push_back(*piece);
  return lines;
}

std::vector<const DrawingPiece*> PiecesOf(const Drawing& drawing, Role role) {
  std::vector<const DrawingPiece*> pieces;
  for (const DrawingPiece& piece : drawing.pieces)
    if (piece.role == role) pieces.push_back(&piece);
  return pieces;
}

std::string VoussoirName(int number, bool key) { return key ? "K" : std::to_string(number); }

std::string CentreLabel(const DrawingPiece& piece) {
  return piece.closed && piece.number > 0 ? VoussoirName(piece.number, piece.key) : std::string();
}

double CentreLabelHeight(const DrawingPiece& piece) {
  const CurvePoints& p = piece.points;
  const double cx = piece.centre[0], cy = piece.centre[1];
  double nearest = HUGE_VAL;
  for (int i = 0; i + 1 < p.count; ++i) {
    const double dx = p.x[i + 1] - p.x[i], dy = p.y[i + 1] - p.y[i];
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((cx - p.x[i]) * dx + (cy - p.y[i]) * dy) / length2, 0.0, 1.0) : 0;
    nearest = std::min(nearest, std::hypot(cx - p.x[i] - t * dx, cy - p.y[i] - t * dy));
  }
  return std::isfinite(nearest) ? nearest : 0;
}
