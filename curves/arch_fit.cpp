#include "curves/arch_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>

#include "output/file_text.h"

namespace {

const double kInfinity = std::numeric_limits<double>::infinity();

// The polylines the distances are measured to lie within this fraction of
// W + H of the curve: the search's a thousandth of a millimetre on a metre,
// the settled rise's and the distances' a hundredth of that (so that a
// radius of exact points comes back to its last printed decimal).
constexpr double kSearchTolerance = 1e-6;
constexpr double kPolylineTolerance = 1e-8;
// The rise is first looked for on at most this many of the points, over a
// grid of this many rises, then settled on all of them.
constexpr int kSearchPoints = 1024;
constexpr int kGridRises = 40;
// Rises searched: up to ten times the points' extent, and above an excluded
// lowest rise by this fraction of the span.
constexpr double kRiseSearchFactor = 10;
constexpr double kAboveLowest = 1e-6;
// Points within this fraction of the span from the springing line lie on it.
constexpr double kOnTheLine = 1e-9;
// The rise is settled to this fraction of the points' extent.
constexpr double kRiseTolerance = 1e-10;
constexpr int kMaxMinimumSteps = 200;
constexpr int kMaxBracketSteps = 64;
// Fits whose rms lie within this factor of their group's best are ranked
// in the kinds' order.
constexpr double kRankBand = 1.1;

const char kTooFewPoints[] = "too few points: %d, at least %d";

// Where a point lies as seen from the middle of the springing line: a number
// that rises with the point's direction turning clockwise, from -1 (along
// the line to the left) to 1 (to the right), cheaper than its angle. A point
// below the line looks toward the nearer end.
double Bearing(double x, double y) {
  const double size = std::fabs(x) + std::fabs(y);
  if (!(size > 0)) return 0;
  if (y < 0) return x < 0 ? -1 : 1;
  return x / size;
}

// The polyline of one arch and the bearing of each vertex, rising from the
// left springing point to the right one.
struct ArchLine {
  CurvePoints vertices;
  std::vector<double> bearings;
};

bool MakeLine(const ArchFitShape& shape, double W, double H, double tolerance, ArchLine* line) {
  CurvePoints& v = line->vertices;
  if (!shape.polyline(W, H, tolerance * (W + H), &v) || v.count < 2) return false;
  line->bearings.resize(static_cast<std::size_t>(v.count));
  for (std::size_t i = 0; i < line->bearings.size(); ++i) {
    if (!std::isfinite(v.x[i]) || !std::isfinite(v.y[i])) return false;
    line->bearings[i] = Bearing(v.x[i], v.y[i]);
  }
  return true;
}

// The squared distance of q from segment i of the polyline, and whether q
// lies to its left (outside an arch drawn from left to right).
struct Miss {
  double squared;
  bool outside;
};

Miss SegmentMiss(const CurvePoints& v, std::size_t i, const double q[2]) {
  const double ax = v.x[i], ay = v.y[i];
  const double dx = v.x[i + 1] - ax, dy = v.y[i + 1] - ay;
  const double qx = q[0] - ax, qy = q[1] - ay;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp((qx * dx + qy * dy) / length2, 0.0, 1.0) : 0.0;
  const double ex = qx - t * dx, ey = qy - t * dy;
  return Miss{ex * ex + ey * ey, dx * qy - dy * qx >= 0};
}

// The segment crossed by the ray from the middle of the springing line
// through q: the first vertex whose bearing is not below q's, less one.
std::size_t SegmentTowards(const ArchLine& line, const double q[2]) {
  const double bearing = Bearing(q[0], q[1]);
  std::size_t lo = 0, hi = line.bearings.size() - 1;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (line.bearings[mid] < bearing) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return std::min(lo > 0 ? lo - 1 : 0, line.bearings.size() - 2);
}

// q's signed distance from the polyline: from the segment toward q, along
// the segments while they come nearer.
double SignedDistance(const ArchLine& line, const double q[2]) {
  const CurvePoints& v = line.vertices;
  const std::size_t last = static_cast<std::size_t>(v.count) - 2;
  std::size_t at = SegmentTowards(line, q);
  Miss best = SegmentMiss(v, at, q);
  while (at > 0) {
    const Miss before = SegmentMiss(v, at - 1, q);
    if (!(before.squared < best.squared)) break;
    best = before;
    --at;
  }
  while (at < last) {
    const Miss after = SegmentMiss(v, at + 1, q);
    if (!(after.squared < best.squared)) break;
    best = after;
    ++at;
  }
  const double distance = std::sqrt(best.squared);
  return best.outside ? distance : -distance;
}

// The sum of squared distances of every stride-th point from the arch W wide
// and H high, drawn within `tolerance` of W + H; infinite when it cannot be
// sampled.
double SumOfSquares(const ArchFitShape& shape, double W, double H, double tolerance,
                    const CurvePoints& framed, int stride, ArchLine* line) {
  if (!MakeLine(shape, W, H, tolerance, line)) return kInfinity;
  double sum = 0;
  const int n = framed.count;
  for (int i = 0; i < n; i += stride) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double q[2] = {framed.x[k], framed.y[k]};
    const double d = SignedDistance(*line, q);
    sum += d * d;
  }
  return std::isfinite(sum) ? sum : kInfinity;
}

using Objective = std::function<double(double)>;

// The stopping rule of the minimum search: x lies within tol of the middle of
// a bracket [a, b] no wider than 4·tol.
bool MinimumSettled(double a, double b, double x, double tol) {
  return std::fabs(x - (a + b) / 2) <= 2 * tol - (b - a) / 2;
}

// The minimum of f inside [a, b] by Brent's method: parabolas through the
// three best points, golden sections where they step badly; at most
// kMaxMinimumSteps evaluations after the first.
double MinimumOn(const Objective& f, double a, double b, double tol) {
  const double golden = (3 - std::sqrt(5.0)) / 2;
  double x = a + golden * (b - a), w = x, v = x;
  double fx = f(x), fw = fx, fv = fx;
  double step = 0, lastStep = 0;
  for (int steps = 0; steps < kMaxMinimumSteps && !MinimumSettled(a, b, x, tol); ++steps) {
    const double middle = (a + b) / 2;
    bool parabolic = false;
    if (std::fabs(lastStep) > tol) {
      const double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const double before = lastStep;
      lastStep = step;
      if (std::fabs(p) < std::fabs(q * before / 2) && p > q * (a - x) && p < q * (b - x)) {
        step = p / q;
        if (x + step - a < 2 * tol || b - (x + step) < 2 * tol) step = x < middle ? tol : -tol;
        parabolic = true;
      }
    }
    if (!parabolic) {
      lastStep = x < middle ? b - x : a - x;
      step = golden * lastStep;
    }
    const double u = std::fabs(step) >= tol ? x + step : x + (step > 0 ? tol : -tol);
    const double fu = f(u);
    if (fu <= fx) {
      (u < x ? b : a) = x;
      v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw, w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
  }
  return x;
}

// A bracket [*a, *b] within [lo, hi] around *x whose ends are no lower than
// f(*x), grown from *x ± width toward falling values.
void BracketAround(const Objective& f, double lo, double hi, double width, double* x, double* a,
                   double* b) {
  double fx = f(*x);
  *a = std::max(lo, *x - width);
  *b = std::min(hi, *x + width);
  double fa = f(*a), fb = f(*b);
  for (int steps = 0; steps < kMaxBracketSteps && (fa < fx || fb < fx); ++steps) {
    width *= 4;
    if (fa < fx) {
      *b = *x, fb = fx, *x = *a, fx = fa;
      *a = std::max(lo, *x - width);
      fa = *a < *x ? f(*a) : fx;
    } else {
      *a = *x, fa = fx, *x = *b, fx = fb;
      *b = std::min(hi, *x + width);
      fb = *b > *x ? f(*b) : fx;
    }
  }
}

// The rises tried first: even steps, or even ratios over a wide range.
double GridRise(double lo, double hi, int k) {
  const double t = static_cast<double>(k) / (kGridRises - 1);
  if (lo > 0 && hi > 4 * lo) return lo * std::pow(hi / lo, t);
  return lo + (hi - lo) * t;
}

}  // namespace

FitFrame FrameOfPoints(const CurvePoints& points) {
  FitFrame frame;
  const int n = points.count;
  if (n < kFewestFitPoints) {
    frame.refusal = FormatText(kTooFewPoints, n, kFewestFitPoints);
    return frame;
  }
  const std::size_t last = static_cast<std::size_t>(n - 1);
  const double dx = points.x[last] - points.x[0], dy = points.y[last] - points.y[0];
  frame.W = std::hypot(dx, dy);
  frame.origin[0] = points.x[0] + dx / 2;
  frame.origin[1] = points.y[0] + dy / 2;
  if (!std::isfinite(frame.W) || !std::isfinite(frame.origin[0]) ||
      !std::isfinite(frame.origin[1])) {
    frame.refusal = "the points lie too far apart";
    return frame;
  }
  if (frame.W == 0) {
    frame.refusal = "the first and the last point are the same: no springing line";
    return frame;
  }
  frame.along[0] = dx / frame.W;
  frame.along[1] = dy / frame.W;
  CurvePoints framed;
  PointsInFrame(frame, points, &framed);
  double side = 0, highest = 0;
  for (int i = 0; i < n; ++i) {
    const double y = framed.y[static_cast<std::size_t>(i)];
    side += y;
    highest = std::max(highest, std::fabs(y));
  }
  if (!std::isfinite(side)) {
    frame.refusal = "the points lie too far apart";
    return frame;
  }
  if (!(highest > kOnTheLine * frame.W)) {
    frame.refusal = "every point lies on the springing line: no rise";
    return frame;
  }
  if (side < 0) {
    frame.along[0] = -frame.along[0];
    frame.along[1] = -frame.along[1];
  }
  frame.tilt = std::atan2(frame.along[1], frame.along[0]) * 180 / kArchPi;
  return frame;
}

void PointsInFrame(const FitFrame& frame, const CurvePoints& points, CurvePoints* out) {
  out->count = 0;
  out->Reserve(static_cast<std::size_t>(points.count));
  const double c = frame.along[0], s = frame.along[1];
  for (int i = 0; i < points.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double x = points.x[k] - frame.origin[0], y = points.y[k] - frame.origin[1];
    out->x[k] = x * c + y * s;
    out->y[k] = y * c - x * s;
  }
  out->count = points.count;
}

bool DistancesToArch(const ArchFitShape& shape, double W, double H, const CurvePoints& framed,
                     std::vector<double>* distances) {
  ArchLine line;
  distances->clear();
  if (!MakeLine(shape, W, H, kPolylineTolerance, &line)) return false;
  for (int i = 0; i < framed.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double q[2] = {framed.x[k], framed.y[k]};
    distances->push_back(SignedDistance(line, q));
  }
  return true;
}

ArchFit FitArch(const ArchFitShape& shape, const FitFrame& frame, const CurvePoints& framed) {
  ArchFit fit;
  fit.refusal = frame.refusal;
  if (!fit.refusal.empty()) return fit;
  const double W = frame.W;
  const HeightRange range =
      shape.heights != nullptr ? shape.heights(W) : HeightRange{0, kInfinity, true};
  double top = 0;
  for (int i = 0; i < framed.count; ++i) top = std::max(top, framed.y[static_cast<std::size_t>(i)]);
  const double extent = std::max(W, top);
  const double lo = range.lowestExcluded ? range.lowest + kAboveLowest * W : range.lowest;
  const double hi = std::min(range.highest, kRiseSearchFactor * extent);
  const double tol = kRiseTolerance * extent;

  ArchLine line;
  const int stride = std::max(1, framed.count / kSearchPoints);
  const Objective some = [&](double H) {
    return SumOfSquares(shape, W, H, kSearchTolerance, framed, stride, &line);
  };
  const Objective every = [&](double H) {
    return SumOfSquares(shape, W, H, kPolylineTolerance, framed, 1, &line);
  };
  int best = 0;
  double lowest = kInfinity;
  for (int k = 0; k < kGridRises; ++k) {
    const double value = some(GridRise(lo, hi, k));
    if (value < lowest) lowest = value, best = k;
  }
  if (!(lowest < kInfinity) || !(lo < hi)) {
    fit.refusal = "its curve cannot be sampled at these sizes";
    return fit;
  }
  double a = GridRise(lo, hi, std::max(best - 1, 0));
  double b = GridRise(lo, hi, std::min(best + 1, kGridRises - 1));
  double H = MinimumOn(some, a, b, tol);
  BracketAround(every, lo, hi, std::max((b - a) * 1e-3, 4 * tol), &H, &a, &b);
  H = MinimumOn(every, a, b, tol);
  // A closed end of the range is a rise the kind allows: the search, which
  // stays inside its bracket, is given it when it is no worse.
  const bool nearLow = H - lo <= 4 * tol, nearHigh = hi - H <= 4 * tol;
  if (nearLow && range.lowestExcluded) {
    fit.refusal = "its best rise lies below the rises it allows";
    return fit;
  }
  if (nearHigh && hi < range.highest) {
    fit.refusal = "no convergence: its best rise lies beyond ten times the points' extent";
    return fit;
  }
  const double end = nearLow ? lo : hi;
  if ((nearLow || nearHigh) && every(end) <= every(H)) H = end;

  if (!DistancesToArch(shape, W, H, framed, &fit.distances)) {
    fit.refusal = "its curve cannot be sampled at these sizes";
    return fit;
  }
  fit.W = W;
  fit.H = H;
  double sum = 0;
  for (std::size_t k = 0; k < fit.distances.size(); ++k) {
    const double d = std::fabs(fit.distances[k]);
    sum += d * d;
    if (d > fit.max || fit.farthest < 0) fit.max = d, fit.farthest = static_cast<int>(k);
  }
  fit.rms = std::sqrt(sum / static_cast<double>(fit.distances.size()));
  if (!std::isfinite(fit.rms)) fit.refusal = "the points lie too far apart";
  return fit;
}

std::vector<int> RankFits(const std::vector<ArchFit>& fits) {
  std::vector<int> fitted, order;
  for (std::size_t i = 0; i < fits.size(); ++i)
    if (fits[i].refusal.empty()) fitted.push_back(static_cast<int>(i));
  const auto rms = [&fits](int i) { return fits[static_cast<std::size_t>(i)].rms; };
  std::stable_sort(fitted.begin(), fitted.end(), [&](int i, int j) { return rms(i) < rms(j); });
  for (std::size_t start = 0; start < fitted.size();) {
    const ArchFit& lead = fits[static_cast<std::size_t>(fitted[start])];
    const double band = lead.rms * kRankBand + kPolylineTolerance * (lead.W + lead.H);
    std::size_t end = start;
    while (end < fitted.size() && rms(fitted[end]) <= band) ++end;
    std::sort(fitted.begin() + static_cast<std::ptrdiff_t>(start),
              fitted.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
  }
  order = fitted;
  for (std::size_t i = 0; i < fits.size(); ++i)
    if (!fits[i].refusal.empty()) order.push_back(static_cast<int>(i));
  return order;
}
