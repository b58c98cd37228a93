#include "request/drawing_arcs.h"

#include <cmath>

#include "curves/arc_fit.h"
#include "output/file_text.h"

namespace {

// An offset's polyline lies within its own sampling's error of the true
// offset: its fit keeps to the share of the tolerance left beside it.
constexpr double kSampledShare = 0.9;

// Whether the polyline has two distinct vertices, which a fit needs.
bool Fittable(const CurvePoints& p) {
  for (int i = 1; i < p.count; ++i)
    if (p.x[static_cast<std::size_t>(i)] != p.x[0] || p.y[static_cast<std::size_t>(i)] != p.y[0])
      return true;
  return false;
}

ArcFit CurveFit(const CurveShape& shape, const DrawingPiece& curve, double tolerance) {
  if (!curve.arcs.arcs.empty()) return ArcChainPieces(curve.arcs, tolerance);
  ParametricCurve function;
  if (shape.TrueCurve(&function)) return FitCurveArcs(function, shape.Corners(), tolerance);
  return PolylinePieces(curve.points, tolerance);
}

// The distance from vertex `at` of p to the segment from vertex a to b.
double DistanceToSegment(const CurvePoints& p, int at, int a, int b) {
  const auto X = [&p](int i) { return p.x[static_cast<std::size_t>(i)]; };
  const auto Y = [&p](int i) { return p.y[static_cast<std::size_t>(i)]; };
  const double dx = X(b) - X(a), dy = Y(b) - Y(a), length2 = dx * dx + dy * dy;
  double u = length2 > 0 ? ((X(at) - X(a)) * dx + (Y(at) - Y(a)) * dy) / length2 : 0;
  u = u < 0 ? 0 : (u > 1 ? 1 : u);
  return std::hypot(X(at) - X(a) - u * dx, Y(at) - Y(a) - u * dy);
}

// Whether the step from vertex `end` to `next` runs back along the step
// after it, `end` lying within `within` of that one.
bool RunsBack(const CurvePoints& p, int end, int next, int after, double within) {
  const std::size_t e = static_cast<std::size_t>(end), n = static_cast<std::size_t>(next),
                    a = static_cast<std::size_t>(after);
  const double dot = (p.x[n] - p.x[e]) * (p.x[a] - p.x[n]) + (p.y[n] - p.y[e]) * (p.y[a] - p.y[n]);
  return dot < 0 && DistanceToSegment(p, end, next, after) <= within;
}

// The polyline without a vertex just behind either end: an inner offset
// ends on its curve's exact normal, a little beyond where its first segment
// starts, and a cutter would go there and back. The ends stay.
CurvePoints WithoutEndSpikes(CurvePoints p, double within) {
  const auto drop = [&p](int i) {
    p.x.erase(p.x.begin() + i);
    p.y.erase(p.y.begin() + i);
    --p.count;
  };
  if (p.count >= 3 && RunsBack(p, 0, 1, 2, within)) drop(1);
  const int n = p.count;
  if (n >= 3 && RunsBack(p, n - 1, n - 2, n - 3, within)) drop(n - 2);
  return p;
}

ArcFit OffsetFit(const DrawingPiece& offset, double tolerance) {
  if (!offset.arcs.arcs.empty()) return ArcChainPieces(offset.arcs, tolerance);
  return FitSampledArcs(WithoutEndSpikes(offset.points, tolerance * (1 - kSampledShare)), {},
                        tolerance * kSampledShare);
}

bool SameVertex(const CurvePoints& a, int i, const CurvePoints& b, int j) {
  const std::size_t ai = static_cast<std::size_t>(i), bj = static_cast<std::size_t>(j);
  return a.x[ai] == b.x[bj] && a.y[ai] == b.y[bj];
}

// The line the former follows: the index of the curve or the offset whose
// vertices open its outline (curves/former_outline.h: the followed line,
// then the two legs' feet and its first point again), or -1.
int FollowedBy(const Drawing& drawing, const DrawingPiece& former) {
  const CurvePoints& outline = former.points;
  for (std::size_t k = 0; k < drawing.pieces.size(); ++k) {
    const DrawingPiece& line = drawing.pieces[k];
    if (line.role != Role::Curve && line.role != Role::Offset) continue;
    const CurvePoints& p = line.points;
    if (p.count < 2 || p.count + 3 != outline.count) continue;
    if (SameVertex(p, 0, outline, 0) && SameVertex(p, p.count - 1, outline, p.count - 1))
      return static_cast<int>(k);
  }
  return -1;
}

// The fit the followed line has, or its exact arcs as pieces.
ArcFit LineFit(const DrawingPiece& line, double tolerance) {
  if (line.fitted.empty()) return ArcChainPieces(line.arcs, tolerance);
  ArcFit fit;
  fit.status = FitStatus::kDone;
  fit.pieces = line.fitted;
  return fit;
}

// The former: its followed line's pieces, then its legs and base as lines,
// from where those pieces end back to where they start (the followed line's
// ends as its fit has them, within rounding of the outline's).
ArcFit FormerFit(ArcFit fit, const DrawingPiece& former, double tolerance) {
  if (fit.status != FitStatus::kDone || fit.pieces.empty()) return fit;
  const CurvePoints& outline = former.points;
  CurvePoints sides;
  AppendVertex(fit.pieces.back().x1, fit.pieces.back().y1, &sides);
  for (int i = outline.count - 3; i < outline.count - 1; ++i)
    AppendVertex(outline.x[static_cast<std::size_t>(i)], outline.y[static_cast<std::size_t>(i)],
                 &sides);
  AppendVertex(fit.pieces.front().x0, fit.pieces.front().y0, &sides);
  AppendFit(PolylinePieces(sides, tolerance), tolerance, &fit);
  return fit;
}

std::string FitRefusal(const DrawingPiece& piece, FitStatus status) {
  const char* name = RoleRowOf(piece.role).name;
  if (status == FitStatus::kTooManyPieces)
    return FormatText("Can't fit arcs to the %s within %.2f mm: it needs more than %d pieces",
                      name, kArcFitToleranceMm, kMaxFitPieces);
  return FormatText("Can't fit arcs to the %s within %.2f mm", name, kArcFitToleranceMm);
}

}  // namespace

std::string FitDrawingArcs(const CurveShape& shape, Drawing* drawing) {
  const double tolerance = kArcFitToleranceMm / drawing->mmPerUnit;
  for (DrawingPiece& piece : drawing->pieces) {
    const bool sampled = piece.arcs.arcs.empty() && !RoleRowOf(piece.role).straight;
    if (!sampled || !Fittable(piece.points)) continue;
    ArcFit fit;
    if (piece.role == Role::Curve) {
      fit = CurveFit(shape, piece, tolerance);
    } else if (piece.role == Role::Offset) {
      fit = OffsetFit(piece, tolerance);
    } else if (piece.role == Role::Former) {
      const int followed = FollowedBy(*drawing, piece);
      fit = followed < 0
                ? FitSampledArcs(piece.points, {}, tolerance * kSampledShare)
                : FormerFit(LineFit(drawing->pieces[static_cast<std::size_t>(followed)], tolerance),
                            piece, tolerance);
    } else {
      continue;
    }
    if (fit.status != FitStatus::kDone || fit.pieces.empty()) return FitRefusal(piece, fit.status);
    piece.fitted = std::move(fit.pieces);
  }
  return std::string();
}

std::vector<CurveFact> PieceFacts(const Drawing& drawing) {
  std::vector<CurveFact> facts;
  int total = 0;
  const std::vector<DrawingPiece>& pieces = drawing.pieces;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const DrawingPiece& piece = pieces[k];
    const int count = PieceCount(piece);
    total += count;
    if (piece.role == Role::Curve) facts.push_back({"arcs and lines of the curve", 0, false, ""});
    if (piece.role == Role::Former) facts.push_back({"arcs and lines of the former", 0, false, ""});
    // A split offset's pieces, which follow each other, count as one offset.
    const bool offsetGoesOn = piece.role == Role::Offset && k > 0 &&
                              pieces[k - 1].role == Role::Offset &&
                              pieces[k - 1].index == piece.index;
    if (piece.role == Role::Offset && !offsetGoesOn)
      facts.push_back({FormatText("arcs and lines of offset %+.*f", drawing.unitIsMm ? 2 : 4,
                                  piece.distance),
                       0, false, ""});
    if (piece.role == Role::Curve || piece.role == Role::Former || piece.role == Role::Offset)
      facts.back().value += count;
  }
  facts.insert(facts.begin(), {"arcs and lines", static_cast<double>(total), false, ""});
  return facts;
}
