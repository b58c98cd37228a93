/*
 * Measures one half of a parabola from its crown and gets the other by symmetry. A point is found
 * by inverting the closed-form length on the unscaled arch and is scaled afterwards. Sampling
 * instead scales the parabola first.
 */
#include "curves/parabolic_arch.h"

#include <cmath>
#include <limits>

namespace {

// The parabola of half span a and rise h by x: the point (x, h·(1 − (x/a)²)).
struct Parabola {
  double a, h;
  // The slope's rate of change, |y''| = 2h/a².
  double Bend() const { return 2 * h / (a * a); }
};

void ParabolaPoint(const Parabola& q, double x, double out[2]) {
  const double across = x / q.a;
  out[0] = x;
  out[1] = q.h * (1 - across * across);
}

double ParabolaSpeed(const Parabola& q, double x) { return std::hypot(1.0, q.Bend() * x); }

// The length from the crown to x >= 0.
double ParabolaLength(const Parabola& q, double x) {
  // Needs a rise above 0, since the asinh term divides by p.
  const double p = q.Bend();
  return (x * ParabolaSpeed(q, x) + std::asinh(p * x) / p) / 2;
}

Parabola ArchParabola(double W, double H) { return Parabola{W / 2, H}; }

}  // namespace

HeightRange ParabolicArchHeights(double /*W*/) {
  return HeightRange{0, std::numeric_limits<double>::infinity(), true};
}

bool ValidParabolicArch(double W, double H) { return ValidArch(W, ParabolicArchHeights(W), H); }

void ParabolicArchPoint(double W, double H, double u, const Scale& scale, double out[2]) {
  const Parabola q = ArchParabola(W, H);
  const double x = ParameterAtLength([&q](double t) { return ParabolaLength(q, t); },
                                     [&q](double t) { return ParabolaSpeed(q, t); },
                                     std::fabs(u) * ParabolaLength(q, q.a), 0, q.a);
  ParabolaPoint(q, x, out);
  // The search runs over 0 ... q.a only, so the sign of u picks the half.
  out[0] *= std::copysign(scale.width, u);
  out[1] *= scale.height;
}

double ParabolicArchLength(double W, double H) {
  const Parabola q = ArchParabola(W, H);
  return 2 * ParabolaLength(q, q.a);
}

SmallestRadius ParabolicArchSmallestRadius(double W, double H) {
  // The slope is 0 at the crown, so the curvature there equals Bend(): W = 10, H = 4 gives 0.32, a
  // radius of 3.125.
  return SmallestRadius{1 / ArchParabola(W, H).Bend(), 0, 0};
}

bool SampleParabolicArch(double W, double H, const Scale& scale, double tol, CurvePoints* out) {
  // A scaled parabola is still a parabola, so tol applies to the final size.
  const Parabola q{W / 2 * scale.width, H * scale.height};
  return SampleMirroredArch([&q](double x, double p[2]) { ParabolaPoint(q, x, p); }, q.a, tol,
                            out);
}
