/*
 * Solves for the catenary's parameter by bracketing and bisection, which works because the depth
 * at a fixed half-span falls as a grows. A per-thread counter, reset when a search starts, both
 * limits the work and supplies LastCatenaryEvaluations.
 */
#include "curves/catenary.h"

#include <cmath>
#include <limits>


namespace {

constexpr double kDepthTolerance = 1e-12;
// Per thread: searches on other threads (a batch, a preview) do not disturb it.
thread_local int lastEvaluations = 0;

double Depth(double a, double w) {
  ++lastEvaluations;
  return std::cosh(w / a) * a - a;
}

bool BudgetLeft() { return lastEvaluations < kMaxDepthEvaluations; }

// True while the bisection can still shrink its bracket.
bool CanSplit(double lo, double hi, double* mid) {
  *mid = (hi + lo) / 2;
  return *mid != lo && *mid != hi;
}

}  // namespace

void CatenaryPoint(double a, double x, const Scale& scale, double out[2]) {
  out[0] = x * scale.width;
  out[1] = (std::cosh(x / a) * a - a) * scale.height;
}

double CatenaryParameter(double w, double d) {
  lastEvaluations = 0;
  if (!std::isfinite(w) || !std::isfinite(d)) return std::numeric_limits<double>::quiet_NaN();
  double g = Depth(1.0, w);
  if (d == g) return 1.0;
  double lo = 1.0, hi = 1.0;
  if (d < g) {
    // For w = 1 and d = 0.3 the depth is about 0.543 at a = 1 and 0.255 at a = 2, so one doubling
    // gives the bracket [1, 2].
    while (d < g && BudgetLeft()) {
      lo = hi;
      hi = hi + hi;
      g = Depth(hi, w);
    }
  } else {
    while (d > g && BudgetLeft()) {
      hi = lo;
      lo = lo / 2;
      g = Depth(lo, w);
    }
  }
  double mid;
  while (std::fabs(g - d) > kDepthTolerance && BudgetLeft() && CanSplit(lo, hi, &mid)) {
    g = Depth(mid, w);
    if (d < g) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return hi;
}

int LastCatenaryEvaluations() { return lastEvaluations; }
