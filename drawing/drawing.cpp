/*
 * Answers questions about a drawing held as a list of pieces and rescales it as a whole. The piece
 * at the front is the curve itself: the guides are worked out from it on request, and whatever
 * follows it counts as an extra. A piece can carry its shape as fitted pieces, as a chain of arcs
 * or as plain points, and the export vertices and the segment count try these in that same order.
 * Coordinates are in drawing units, and mmPerUnit turns sizes given in mm into them.
 */
#include "drawing/drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void Widen(PointBounds* box, double x, double y) {
  box->minX = std::min(box->minX, x);
  box->maxX = std::max(box->maxX, x);
  box->minY = std::min(box->minY, y);
  box->maxY = std::max(box->maxY, y);
}

}  // namespace

// The drawing must hold at least one piece, since front() on an empty vector is undefined;
// DrawingBox and the guide lines rest on this too.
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

// Returns copies, because the two guides computed here, chord first and then middle line, are
// stored nowhere in the drawing. Stored pieces of the role follow them.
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

std::vector<NumberLabel> NumberLabels(const Drawing& drawing, Role role) {
  std::vector<NumberLabel> labels;
  if (!RoleRowOf(role).numbersAsText) return labels;
  // Dividing by mmPerUnit keeps the offset the same in mm whatever the unit: at 25.4 mm per unit,
  // 2.54 mm becomes 0.1 units.
  const double shift = kNumberShiftMm / drawing.mmPerUnit;
  for (const DrawingPiece* piece : PiecesOf(drawing, role)) {
    const CurvePoints& p = piece->points;
    if (piece->number <= 0 || p.count <= 0) continue;
    const std::size_t last = static_cast<std::size_t>(p.count - 1);
    labels.push_back({p.x[last] + shift, p.y[last] + shift, kNumberHeightMm / drawing.mmPerUnit,
                      std::to_string(piece->number)});
  }
  return labels;
}

// The pointers lead into drawing.pieces, so they hold only while the drawing lives and that vector
// is not resized.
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

// The distance from the piece's centre to the nearest point of its outline: 1 for a square of side
// 2 about its centre. With fewer than two points no segment is measured and the result is 0.
double CentreLabelHeight(const DrawingPiece& piece) {
  const CurvePoints& p = piece.points;
  const double cx = piece.centre[0], cy = piece.centre[1];
  double nearest = HUGE_VAL;
  for (int i = 0; i + 1 < p.count; ++i) {
    const double dx = p.x[i + 1] - p.x[i], dy = p.y[i + 1] - p.y[i];
    const double length2 = dx * dx + dy * dy;
    // Clamping keeps the foot of the perpendicular on the segment; a segment of no length is
    // measured from its start, which avoids dividing by zero.
    const double t =
        length2 > 0 ? std::clamp(((cx - p.x[i]) * dx + (cy - p.y[i]) * dy) / length2, 0.0, 1.0) : 0;
    nearest = std::min(nearest, std::hypot(cx - p.x[i] - t * dx, cy - p.y[i] - t * dy));
  }
  return std::isfinite(nearest) ? nearest : 0;
}

namespace {

// Whether (x, y) lies off the point by more than a rounding.
bool Apart(double x, double y, const double point[2]) {
  // The tolerance grows with the coordinates: 1e-9 near the origin, 1e-6 where the larger one is
  // 999.
  const double rounding = 1e-9 * (1 + std::max(std::fabs(point[0]), std::fabs(point[1])));
  return std::hypot(x - point[0], y - point[1]) > rounding;
}

}  // namespace

// Tells whether the points begin before the first arc or go on after the last one, as a straight
// run at either end would make them.
ArcRuns RunsOf(const DrawingPiece& piece) {
  ArcRuns runs;
  const CurvePoints& p = piece.points;
  if (piece.arcs.arcs.empty() || p.count < 2) return runs;
  double start[2], end[2];
  ArcPoint(piece.arcs.arcs.front(), 0, start);
  ArcPoint(piece.arcs.arcs.back(), 1, end);
  runs.head = Apart(p.x[0], p.y[0], start);
  runs.tail = Apart(p.x[p.count - 1], p.y[p.count - 1], end);
  return runs;
}

std::vector<BulgeVertex> PieceBulges(const DrawingPiece& piece) {
  if (!piece.fitted.empty()) {
    ArcFit fit;
    fit.status = FitStatus::kDone;
    fit.pieces = piece.fitted;
    return FitBulges(fit);
  }
  std::vector<BulgeVertex> vertices = ArcChainBulges(piece.arcs);
  if (vertices.empty()) return vertices;
  const ArcRuns runs = RunsOf(piece);
  const CurvePoints& p = piece.points;
  // A bulge of 0 makes the segment from this vertex to the first arc's start straight.
  if (runs.head) vertices.insert(vertices.begin(), {p.x[0], p.y[0], 0});
  if (runs.tail) vertices.push_back({p.x[p.count - 1], p.y[p.count - 1], 0});
  return vertices;
}

// Must choose the representation in the order PieceBulges does, or the count would not match the
// exported segments. Three arcs with a head run count 4; five plain points also count 4.
int PieceCount(const DrawingPiece& piece) {
  if (!piece.fitted.empty()) return static_cast<int>(piece.fitted.size());
  if (!piece.arcs.arcs.empty()) {
    const ArcRuns runs = RunsOf(piece);
    return static_cast<int>(piece.arcs.arcs.size()) + (runs.head ? 1 : 0) + (runs.tail ? 1 : 0);
  }
  return std::max(0, piece.points.count - 1);
}

namespace {

void ScaleArc(double factor, Arc* arc) {
  arc->cx *= factor;
  arc->cy *= factor;
  arc->radius *= factor;
}

}  // namespace

// The factor must be above 0, as mmPerUnit is divided by it and radii are multiplied by it.
void ScaleDrawing(double factor, Drawing* drawing) {
  for (DrawingPiece& piece : drawing->pieces) {
    for (double& x : piece.points.x) x *= factor;
    for (double& y : piece.points.y) y *= factor;
    for (Arc& arc : piece.arcs.arcs) ScaleArc(factor, &arc);
    piece.centre[0] *= factor;
    piece.centre[1] *= factor;
    for (FitPiece& fitted : piece.fitted) {
      fitted.x0 *= factor;
      fitted.y0 *= factor;
      fitted.x1 *= factor;
      fitted.y1 *= factor;
      ScaleArc(factor, &fitted.arc);
    }
  }
  for (double* end : {drawing->span.left, drawing->span.right}) {
    end[0] *= factor;
    end[1] *= factor;
  }
  // Keeps the real size unchanged: 10 units at 25.4 mm each, scaled by 25.4, become 254 units at 1
  // mm.
  drawing->mmPerUnit /= factor;
}
