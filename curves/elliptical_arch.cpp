#include "curves/elliptical_arch.h"

#include <cmath>
#include <limits>

namespace {

// The ellipse of semi-axes a (along x) and b (along y), by the angle f from
// the crown: the point (a·sin f, b·cos f), f from 0 at the crown to pi/2 at
// the right springing point.
struct Ellipse {
  double a, b;
};

void EllipsePoint(const Ellipse& e, double f, double out[2]) {
  out[0] = e.a * std::sin(f);
  out[1] = e.b * std::cos(f);
}

double EllipseSpeed(const Ellipse& e, double f) {
  return std::hypot(e.a * std::cos(f), e.b * std::sin(f));
}

// The length from the crown to angle f in [0, pi/2]: with the speed
// a·sqrt(1 − k²·sin² f) of a wide ellipse (k² = 1 − b²/a²) an incomplete
// elliptic integral from the crown; with b·sqrt(1 − k²·cos² f) of a tall one
// (k² = 1 − a²/b²) the quarter less the integral from the springing point.
double EllipseLength(const Ellipse& e, double f) {
  if (e.a >= e.b) {
    const double ratio = e.b / e.a;
    return e.a * std::ellint_2(std::sqrt(1 - ratio * ratio), f);
  }
  const double ratio = e.a / e.b;
  const double k = std::sqrt(1 - ratio * ratio);
  return e.b * (std::comp_ellint_2(k) - std::ellint_2(k, kArchPi / 2 - f));
}

Ellipse ArchEllipse(double W, double H) { return Ellipse{W / 2, H}; }

}  // namespace

HeightRange EllipticalArchHeights(double /*W*/) {
  return HeightRange{0, std::numeric_limits<double>::infinity(), true};
}

bool ValidEllipticalArch(double W, double H) { return ValidArch(W, EllipticalArchHeights(W), H); }

void EllipticalArchPoint(double W, double H, double u, const Scale& scale, double out[2]) {
  const Ellipse e = ArchEllipse(W, H);
  const double quarter = kArchPi / 2;
  const double f = ParameterAtLength([&e](double t) { return EllipseLength(e, t); },
                                     [&e](double t) { return EllipseSpeed(e, t); },
                                     std::fabs(u) * EllipseLength(e, quarter), 0, quarter);
  EllipsePoint(e, f, out);
  out[0] *= std::copysign(scale.width, u);
  out[1] *= scale.height;
}

double EllipticalArchLength(double W, double H) {
  return 2 * EllipseLength(ArchEllipse(W, H), kArchPi / 2);
}

SmallestRadius EllipticalArchSmallestRadius(double W, double H) {
  const double a = W / 2, b = H;
  if (a > b) return SmallestRadius{b * b / a, 1, 1};
  if (a < b) return SmallestRadius{a * a / b, 0, 0};
  return SmallestRadius{a, 0, 1};
}

bool SampleEllipticalArch(double W, double H, const Scale& scale, double tol, CurvePoints* out) {
  const Ellipse e{W / 2 * scale.width, H * scale.height};
  return SampleMirroredArch([&e](double f, double p[2]) { EllipsePoint(e, f, p); }, kArchPi / 2,
                            tol, out);
}
