// The arches worked out afresh from their defining circles, ellipse,
// parabola and catenary, not from the code under test, so that the tests measure that code
// against an independent curve: each arch as pieces from left to right, each
// piece a curve by its own parameter (angle, or x for the parabola and the
// catenary), scale
// factors applied.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "curves/scale.h"

enum class ArchKind { kCircular, kPointed, kThreeCentred, kElliptical, kParabolic, kCatenary };

// cosh z − 1 as 2·sinh²(z/2), which keeps its digits where z is small.
inline double CoshLessOne(double z) {
  const double s = std::sinh(z / 2);
  return 2 * s * s;
}

// The catenary's a with a·(cosh(W/(2a)) − 1) = H, by bisection of log a
// (the depth falls as a grows) over a range far wider than any arch needs.
inline double TrueCatenaryParameter(double W, double H) {
  double lo = std::log(W * 1e-6), hi = std::log(W * 1e9);
  for (int i = 0; i < 400; ++i) {
    const double mid = (lo + hi) / 2, a = std::exp(mid);
    if (a * CoshLessOne(W / 2 / a) > H) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return std::exp((lo + hi) / 2);
}

struct TruePiece {
  double xEnd;  // the piece runs up to this x (scaled)
  std::function<void(double t, double out[2])> at;
  std::function<double(const double p[2])> parameter;  // of a point on or near the piece
};

inline TruePiece TrueCircle(double xEnd, double cx, double cy, double r, const Scale& s) {
  const double pi = std::acos(-1.0);
  return TruePiece{xEnd,
                   [=](double a, double out[2]) {
                     out[0] = (cx + r * std::cos(a)) * s.width;
                     out[1] = (cy + r * std::sin(a)) * s.height;
                   },
                   [=](const double p[2]) {
                     // Every arch's arcs lie between 0 and pi; a springing point a
                     // rounding below the line must not wrap to -pi.
                     const double a = std::atan2(p[1] / s.height - cy, p[0] / s.width - cx);
                     return a < -pi / 2 ? a + 2 * pi : a;
                   }};
}

inline std::vector<TruePiece> TrueArch(ArchKind kind, double W, double H, const Scale& s) {
  const double end = W / 2 * s.width;
  const double a = W / 2, sqrt3 = std::sqrt(3.0);
  switch (kind) {
    case ArchKind::kCircular: {
      const double R = (a * a + H * H) / (2 * H);
      return {TrueCircle(end, 0, H - R, R, s)};
    }
    case ArchKind::kPointed: {
      const double c = (H * H - a * a) / W;
      return {TrueCircle(0, c, 0, c + a, s), TrueCircle(end, -c, 0, c + a, s)};
    }
    case ArchKind::kThreeCentred: {
      const double r1 = (H - W * (1 - sqrt3 / 2)) / (sqrt3 - 1);
      const double join = (a - r1 / 2) * s.width;
      return {TrueCircle(-join, -(a - r1), 0, r1, s),
              TrueCircle(join, 0, -(W - 2 * r1) * sqrt3 / 2, W - r1, s),
              TrueCircle(end, a - r1, 0, r1, s)};
    }
    case ArchKind::kElliptical: {
      const double ea = a * s.width, eb = H * s.height;
      return {TruePiece{end,
                        [=](double f, double out[2]) {
                          out[0] = ea * std::sin(f);
                          out[1] = eb * std::cos(f);
                        },
                        [=](const double p[2]) { return std::atan2(p[0] / ea, p[1] / eb); }}};
    }
    case ArchKind::kParabolic: {
      const double pa = a * s.width, ph = H * s.height;
      return {TruePiece{end,
                        [=](double x, double out[2]) {
                          out[0] = x;
                          out[1] = ph * (1 - (x / pa) * (x / pa));
                        },
                        [](const double p[2]) { return p[0]; }}};
    }
    case ArchKind::kCatenary: {
      const double c = TrueCatenaryParameter(W, H);
      return {TruePiece{end,
                        [=](double x, double out[2]) {
                          out[0] = x;
                          out[1] = (H - c * CoshLessOne(x / s.width / c)) * s.height;
                        },
                        [](const double p[2]) { return p[0]; }}};
    }
  }
  return {};
}

// The piece over x (the last one past every end).
inline const TruePiece& PieceAt(const std::vector<TruePiece>& pieces, double x) {
  for (const TruePiece& piece : pieces) {
    if (x <= piece.xEnd) return piece;
  }
  return pieces.back();
}

// The distance of q from the piece between parameters t0 and t1, by golden
// section on the squared distance (one minimum there for a short stretch).
inline double DistanceToPiece(const TruePiece& piece, double t0, double t1, const double q[2]) {
  const auto squared = [&](double t) {
    double p[2];
    piece.at(t, p);
    return (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]);
  };
  const double golden = (std::sqrt(5.0) - 1) / 2;
  double lo = std::min(t0, t1), hi = std::max(t0, t1);
  for (int i = 0; i < 200 && hi - lo > 1e-15 * (1 + std::fabs(hi)); ++i) {
    const double m1 = hi - golden * (hi - lo), m2 = lo + golden * (hi - lo);
    if (squared(m1) < squared(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return std::sqrt(std::min({squared(lo), squared(t0), squared(t1)}));
}

// How far the point p is from the true arch: from the point of its piece at
// its own parameter (the radial miss on a circle).
inline double MissFromArch(const std::vector<TruePiece>& pieces, const double p[2]) {
  const TruePiece& piece = PieceAt(pieces, p[0]);
  double on[2];
  piece.at(piece.parameter(p), on);
  return std::hypot(on[0] - p[0], on[1] - p[1]);
}
