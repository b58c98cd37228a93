#include "curves/trochoid.h"

#include <cmath>
#include "output/diagnostics.h"


namespace {

constexpr double kFPlayfairTolerance = 1e-6;
constexpr int kFPlayfairMaxSteps = 1000;

// Unscaled x of the curve at the rolled distance s = R·t.
double RolledX(double R, double r, double s) { return s - r * std::cos(s / R + kTrochoidPhase); }

bool MeetsTolerance(double X, double target) {
  return std::fabs(X - target) <= kFPlayfairTolerance;
}

}  // namespace

void TrochoidPoint(double R, double r, double t, const Scale& scale, double out[2]) {
  const double rolled = R * t;
  out[0] = (rolled - r * std::cos(t + kTrochoidPhase)) * scale.width;
  out[1] = (r * std::sin(t + kTrochoidPhase) + r) * scale.height;
}

int FPlayfair(double R, double r, double k, const Scale& scale, double out[2]) {
  const double target = k * R;
  const double s0 = (k - 0.5) * R, s1 = k * R, s2 = (k + 0.5) * R;
  const double X0 = RolledX(R, r, s0), X1 = RolledX(R, r, s1);
  double sLo, XLo, sHi, XHi;
  // The upper half-bracket's end is needed only when the lower one misses.
  if (X0 < target && target < X1) {
    sLo = s0, XLo = X0, sHi = s1, XHi = X1;
  } else if (const double X2 = RolledX(R, r, s2); X1 < target && target < X2) {
    sLo = s1, XLo = X1, sHi = s2, XHi = X2;
  } else {
    Diagnostic("FPlayfair: numerical error.\n");
    return 1;
  }
  int steps = 0;
  while (!MeetsTolerance(XLo, target) && !MeetsTolerance(XHi, target)) {
    const double sNew = (target - XLo) / (XHi - XLo) * sHi + (XHi - target) / (XHi - XLo) * sLo;
    const double XNew = RolledX(R, r, sNew);
    if (target < XNew) {
      sHi = sNew, XHi = XNew;
    } else {
      sLo = sNew, XLo = XNew;
    }
    if (++steps > kFPlayfairMaxSteps) {
      Diagnostic("Convergence too slow.\n");
      return 1;
    }
  }
  // The end that met the tolerance keeps the x computed for it.
  const bool low = MeetsTolerance(XLo, target);
  const double s = low ? sLo : sHi;
  out[0] = (low ? XLo : XHi) * scale.width;
  out[1] = (r * std::sin(s / R + kTrochoidPhase) + r) * scale.height;
  return 0;
}
