#include "curves/arch_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A step is shortened at most this many times before the sampling gives up:
// each shortening divides it by at least kMostShrink.
constexpr int kMaxShrinks = 200;
constexpr double kMostShrink = 10.0;
// Steps aim a little below the tolerance, so that the next step's estimate,
// made from the last chord's deviation, seldom has to be shortened.
constexpr double kStepMargin = 0.95;
// A step grows at most this much over the one before it.
constexpr double kMostGrowth = 4.0;
constexpr int kMaxLengthSteps = 200;
constexpr double kLengthTolerance = 1e-12;

// The factor by which a step of chord deviation `deviation` can change for
// its deviation to come to the tolerance: deviations grow as the square of
// the step.
double StepFactor(double tol, double deviation) {
  if (deviation <= 0) return kMostGrowth;
  return std::clamp(kStepMargin * std::sqrt(tol / deviation), 1 / kMostShrink, kMostGrowth);
}

}  // namespace

double ChordMissAt(const CurveAt& point, double ta, double tb, double t) {
  double a[2], b[2], m[2];
  point(ta, a);
  point(tb, b);
  point(t, m);
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double chord = std::hypot(dx, dy);
  const double mx = m[0] - a[0], my = m[1] - a[1];
  if (chord == 0) return std::hypot(mx, my);
  return std::fabs(dx * my - dy * mx) / chord;
}

bool InHeightRange(const HeightRange& range, double H) {
  const bool aboveLowest = range.lowestExcluded ? H > range.lowest : H >= range.lowest;
  return aboveLowest && H <= range.highest;
}

bool ValidArch(double W, const HeightRange& range, double H) {
  return std::isfinite(W) && W > 0 && std::isfinite(H) && InHeightRange(range, H);
}

CurveFrame ArchFrame(double W, const Scale& scale) {
  const double half = W / 2 * scale.width;
  return CurveFrame{{-half, 0}, {half, 0}};
}

bool ChordParameters(const CurveAt& point, double from, double to, double tol,
                     std::vector<double>* params, const ChordMiss& miss) {
  const ChordMiss deviationOf =
      miss ? miss
           : [&point](double ta, double tb) { return ChordMissAt(point, ta, tb, (ta + tb) / 2); };
  params->clear();
  if (!(std::isfinite(tol) && tol > 0 && std::isfinite(from) && std::isfinite(to))) return false;
  double t = from;
  double step = to - from;
  while (t != to) {
    if (params->size() >= static_cast<std::size_t>(kMaxArchVertices)) return false;
    const double remaining = to - t;
    double h = std::fabs(step) < std::fabs(remaining) ? step : remaining;
    double deviation = deviationOf(t, t + h);
    for (int shrinks = 0; !(deviation <= tol); ++shrinks) {
      if (shrinks == kMaxShrinks || !std::isfinite(deviation)) return false;
      h *= StepFactor(tol, deviation);
      deviation = deviationOf(t, t + h);
    }
    const double next = h == remaining ? to : t + h;
    if (next == t) return false;
    t = next;
    params->push_back(t);
    step = h * StepFactor(tol, deviation);
  }
  return true;
}

bool SampleMirroredArch(const CurveAt& point, double tEnd, double tol, CurvePoints* out,
                        const ChordMiss& miss) {
  out->count = 0;
  std::vector<double> params;
  if (!ChordParameters(point, 0, tEnd, tol, &params, miss)) return false;
  double p[2];
  for (std::size_t i = params.size(); i-- > 0;) {
    point(params[i], p);
    AppendVertex(-p[0], p[1], out);
  }
  point(0, p);
  AppendVertex(p[0], p[1], out);
  for (double t : params) {
    point(t, p);
    AppendVertex(p[0], p[1], out);
  }
  return true;
}

void AppendVertex(double x, double y, CurvePoints* out) {
  const std::size_t at = static_cast<std::size_t>(out->count);
  out->Reserve(at + 1);
  out->x[at] = x;
  out->y[at] = y;
  ++out->count;
}

double ParameterAtLength(const std::function<double(double)>& length,
                         const std::function<double(double)>& speed, double target, double lo,
                         double hi) {
  const double first = length(lo), whole = length(hi);
  if (!(target > first)) return lo;
  if (!(target < whole)) return hi;
  // Start where the length would be reached at an even pace.
  double t = lo + (hi - lo) * (target - first) / (whole - first);
  for (int steps = 0; steps < kMaxLengthSteps; ++steps) {
    const double miss = length(t) - target;
    if (std::fabs(miss) <= kLengthTolerance * whole) break;
    if (miss > 0) {
      hi = t;
    } else {
      lo = t;
    }
    const double newton = t - miss / speed(t);
    const double mid = lo + (hi - lo) / 2;
    if (mid == lo || mid == hi) break;
    t = newton > lo && newton < hi ? newton : mid;
  }
  return t;
}
