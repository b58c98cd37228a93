#include "curves/smooth_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "curves/arch_curve.h"

namespace {

struct Point {
  double x, y;
};

// The knot step of a chord: the square root of its length (centripetal).
double KnotStep(const Point& a, const Point& b) { return std::sqrt(std::hypot(b.x - a.x, b.y - a.y)); }

Point Blend(const Point& a, const Point& b, double ta, double tb, double t) {
  const double f = (t - ta) / (tb - ta);
  return Point{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// One piece from p[1] to p[2] by its knot t from t1 to t2 (Barry and
// Goldman's pyramid of blends), a cubic in t.
struct Piece {
  Point p[4];
  double t[4];
};

Piece PieceOf(const Point& p0, const Point& p1, const Point& p2, const Point& p3) {
  Piece piece{{p0, p1, p2, p3}, {0, 0, 0, 0}};
  piece.t[1] = KnotStep(p0, p1);
  piece.t[2] = piece.t[1] + KnotStep(p1, p2);
  piece.t[3] = piece.t[2] + KnotStep(p2, p3);
  return piece;
}

Point PieceAt(const Piece& c, double t) {
  const Point a1 = Blend(c.p[0], c.p[1], c.t[0], c.t[1], t);
  const Point a2 = Blend(c.p[1], c.p[2], c.t[1], c.t[2], t);
  const Point a3 = Blend(c.p[2], c.p[3], c.t[2], c.t[3], t);
  const Point b1 = Blend(a1, a2, c.t[0], c.t[2], t);
  const Point b2 = Blend(a2, a3, c.t[1], c.t[3], t);
  return Blend(b1, b2, c.t[1], c.t[2], t);
}

// The farthest the cubic piece strays from its chord between knots ta and
// tb: its signed distance from the chord is s(1 − s)(u + v·s) in s from 0
// to 1, a cubic known from its values at a third and two thirds, whose
// largest size lies where its slope u + 2(v − u)s − 3v·s² is 0.
double CubicChordMiss(const Piece& c, double ta, double tb) {
  const Point a = PieceAt(c, ta), b = PieceAt(c, tb);
  const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
  const auto off = [&](double s) {
    const Point q = PieceAt(c, ta + (tb - ta) * s);
    return chord > 0 ? (dx * (q.y - a.y) - dy * (q.x - a.x)) / chord
                     : std::hypot(q.x - a.x, q.y - a.y);
  };
  if (!(chord > 0)) return std::max({off(1.0 / 3), off(0.5), off(2.0 / 3)});
  // g(1/3) = 2/9 (u + v/3), g(2/3) = 2/9 (u + 2v/3).
  const double g1 = off(1.0 / 3) * 4.5, g2 = off(2.0 / 3) * 4.5;
  const double v = 3 * (g2 - g1), u = g1 - v / 3;
  const auto g = [u, v](double s) { return std::fabs(s * (1 - s) * (u + v * s)); };
  double worst = g(0.5);
  const double qa = -3 * v, qb = 2 * (v - u), qc = u;
  const double disc = qb * qb - 4 * qa * qc;
  if (qa != 0 && disc >= 0) {
    const double root = std::sqrt(disc);
    for (double s : {(-qb + root) / (2 * qa), (-qb - root) / (2 * qa)})
      if (s > 0 && s < 1) worst = std::max(worst, g(s));
  } else if (qa == 0 && qb != 0) {
    const double s = -qc / qb;
    if (s > 0 && s < 1) worst = std::max(worst, g(s));
  }
  return worst;
}

// The points with every point that repeats the one before it left out.
std::vector<Point> Distinct(const CurvePoints& points) {
  std::vector<Point> kept;
  for (int i = 0; i < points.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const Point p{points.x[k], points.y[k]};
    if (kept.empty() || p.x != kept.back().x || p.y != kept.back().y) kept.push_back(p);
  }
  return kept;
}

Point Reflected(const Point& end, const Point& next) {
  return Point{2 * end.x - next.x, 2 * end.y - next.y};
}

}  // namespace

void SmoothPiecePoint(const double p0[2], const double p1[2], const double p2[2],
                      const double p3[2], double s, double out[2]) {
  const Piece piece =
      PieceOf({p0[0], p0[1]}, {p1[0], p1[1]}, {p2[0], p2[1]}, {p3[0], p3[1]});
  const Point q = PieceAt(piece, piece.t[1] + (piece.t[2] - piece.t[1]) * s);
  out[0] = q.x;
  out[1] = q.y;
}

namespace {

bool AllFinite(const CurvePoints& points) {
  for (int i = 0; i < points.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (!std::isfinite(points.x[k]) || !std::isfinite(points.y[k])) return false;
  }
  return true;
}

// The spline's points: distinct, a closed curve's repeated first point left
// out.
struct SplinePoints {
  std::vector<Point> p;
  bool closed = false;
  // Point i of the curve, its neighbours beyond the ends reflected or, on a
  // closed curve, taken round.
  Point At(std::ptrdiff_t i) const {
    const std::size_t n = p.size();
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(n);
    if (closed) return p[static_cast<std::size_t>((i % count + count) % count)];
    if (i < 0) return Reflected(p[0], p[1]);
    if (i >= count) return Reflected(p[n - 1], p[n - 2]);
    return p[static_cast<std::size_t>(i)];
  }
  std::ptrdiff_t Pieces() const { return static_cast<std::ptrdiff_t>(closed ? p.size() : p.size() - 1); }
  Piece PieceAtIndex(std::ptrdiff_t i) const { return PieceOf(At(i - 1), At(i), At(i + 1), At(i + 2)); }
};

SplinePoints SplineOf(const CurvePoints& points) {
  SplinePoints spline;
  spline.p = Distinct(points);
  std::vector<Point>& p = spline.p;
  spline.closed = p.size() >= 4 && p.front().x == p.back().x && p.front().y == p.back().y;
  if (spline.closed) p.pop_back();
  return spline;
}

}  // namespace

bool SmoothCurveFunction(const CurvePoints& points, ParametricCurve* out) {
  if (!AllFinite(points)) return false;
  auto spline = std::make_shared<const SplinePoints>(SplineOf(points));
  if (spline->p.size() < 3) return false;
  std::vector<Piece> pieces;
  for (std::ptrdiff_t i = 0; i < spline->Pieces(); ++i) pieces.push_back(spline->PieceAtIndex(i));
  auto shared = std::make_shared<const std::vector<Piece>>(std::move(pieces));
  out->u0 = 0;
  out->u1 = static_cast<double>(shared->size());
  out->point = [shared](double u, double q[2]) {
    const std::size_t last = shared->size() - 1;
    const double whole = std::floor(u);
    const std::size_t i = whole <= 0 ? 0 : std::min(static_cast<std::size_t>(whole), last);
    const Piece& piece = (*shared)[i];
    const double s = u - static_cast<double>(i);
    const Point on = PieceAt(piece, piece.t[1] + (piece.t[2] - piece.t[1]) * s);
    q[0] = on.x;
    q[1] = on.y;
  };
  return true;
}

bool SampleSmoothCurve(const CurvePoints& points, double tol, CurvePoints* out) {
  out->count = 0;
  if (!(std::isfinite(tol) && tol > 0)) return false;
  if (!AllFinite(points)) return false;
  const SplinePoints spline = SplineOf(points);
  const std::vector<Point>& p = spline.p;
  const std::size_t n = p.size();
  if (n < 3) {
    for (const Point& q : p) AppendVertex(q.x, q.y, out);
    return true;
  }
  const auto at = [&spline](std::ptrdiff_t i) { return spline.At(i); };
  const std::ptrdiff_t pieces = spline.Pieces();
  AppendVertex(p[0].x, p[0].y, out);
  std::vector<double> knots;
  for (std::ptrdiff_t i = 0; i < pieces; ++i) {
    const Piece piece = spline.PieceAtIndex(i);
    const CurveAt point = [&piece](double t, double q[2]) {
      const Point on = PieceAt(piece, t);
      q[0] = on.x;
      q[1] = on.y;
    };
    const ChordMiss miss = [&piece](double ta, double tb) {
      return CubicChordMiss(piece, ta, tb);
    };
    if (!ChordParameters(point, piece.t[1], piece.t[2], tol, &knots, miss) ||
        out->count + static_cast<int>(knots.size()) > kMaxSmoothVertices) {
      out->count = 0;
      return false;
    }
    // The piece's last knot is its end point, written as given.
    if (!knots.empty()) knots.pop_back();
    for (double t : knots) {
      const Point on = PieceAt(piece, t);
      AppendVertex(on.x, on.y, out);
    }
    const Point end = at(i + 1);
    AppendVertex(end.x, end.y, out);
  }
  return true;
}
