#include "curves/arc_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "curves/arch_curve.h"
#include "curves/int_conversion.h"

namespace {

// Radii this close, relatively, to the smallest count as the smallest.
constexpr double kSameRadius = 1e-12;

// The arc's point at angle a, scaled.
void ScaledArcPoint(const Arc& arc, double a, const Scale& scale, double out[2]) {
  out[0] = (arc.cx + arc.radius * std::cos(a)) * scale.width;
  out[1] = (arc.cy + arc.radius * std::sin(a)) * scale.height;
}

double ArcLength(const Arc& arc) { return arc.radius * std::fabs(arc.sweep); }

// Half the even number of equal steps of an arc of radius r > 0 (scaled)
// whose sagitta r·(1 − cos(step / 2)) = 2r·sin²(step / 4) stays within tol;
// false when that count is not an int of at most kMaxArchVertices. The sine
// form keeps its precision where tol is tiny beside r.
bool HalfStepCount(double r, double sweep, double tol, int* halfSteps) {
  const double longest = 4 * std::asin(std::min(1.0, std::sqrt(tol / (2 * r))));
  const double count = std::max(1.0, std::ceil(std::fabs(sweep) / 2 / longest));
  return count <= kMaxArchVertices && TruncateToInt(count, halfSteps);
}

// Appends the arc's vertices in equal steps, its start left out when `first`
// is false (the arc before it ended there).
bool AppendEqualSteps(const Arc& arc, const Scale& scale, double tol, bool first,
                      CurvePoints* out) {
  int halfSteps = 0;
  if (!HalfStepCount(arc.radius * scale.width, arc.sweep, tol, &halfSteps)) return false;
  const int steps = 2 * halfSteps;
  double p[2];
  for (int k = first ? 0 : 1; k <= steps; ++k) {
    ScaledArcPoint(arc, arc.start + arc.sweep * k / steps, scale, p);
    AppendVertex(p[0], p[1], out);
  }
  return true;
}

// Appends the arc's vertices cut from its middle outward, its start left out
// when `first` is false.
bool AppendFromMiddle(const Arc& arc, const Scale& scale, double tol, bool first,
                      CurvePoints* out) {
  const CurveAt point = [&arc, &scale](double a, double p[2]) {
    ScaledArcPoint(arc, a, scale, p);
  };
  const double middle = arc.start + arc.sweep / 2;
  std::vector<double> toStart, toEnd;
  if (!ChordParameters(point, middle, arc.start, tol, &toStart) ||
      !ChordParameters(point, middle, arc.start + arc.sweep, tol, &toEnd)) {
    return false;
  }
  double p[2];
  // toStart ends on the start itself.
  for (std::size_t i = toStart.size() - (first ? 0 : 1); i-- > 0;) {
    point(toStart[i], p);
    AppendVertex(p[0], p[1], out);
  }
  point(middle, p);
  AppendVertex(p[0], p[1], out);
  for (double a : toEnd) {
    point(a, p);
    AppendVertex(p[0], p[1], out);
  }
  return true;
}

bool AllFinite(const CurvePoints& points) {
  for (int i = 0; i < points.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (!std::isfinite(points.x[k]) || !std::isfinite(points.y[k])) return false;
  }
  return true;
}

}  // namespace

void ArcPoint(const Arc& arc, double t, double out[2]) {
  ScaledArcPoint(arc, arc.start + arc.sweep * t, Scale{}, out);
}

std::vector<double> ArcChainCorners(const ArcChain& chain) {
  std::vector<double> corners;
  const double total = ArcChainLength(chain);
  if (!(total > 0)) return corners;
  // The direction of travel at angle a of an arc, as an angle.
  const auto heading = [](const Arc& arc, double a) {
    return a + (arc.sweep < 0 ? -kArchPi / 2 : kArchPi / 2);
  };
  double along = 0;
  for (std::size_t k = 0; k + 1 < chain.arcs.size(); ++k) {
    const Arc& arc = chain.arcs[k];
    const Arc& next = chain.arcs[k + 1];
    along += arc.radius * std::fabs(arc.sweep);
    const double turn = std::remainder(heading(next, next.start) -
                                           heading(arc, arc.start + arc.sweep),
                                       2 * kArchPi);
    const double fraction = along / total;
    if (std::fabs(turn) > kArcCornerTurn && fraction > 0 && fraction < 1)
      corners.push_back(fraction);
  }
  return corners;
}

double ArcChainLength(const ArcChain& chain) {
  double length = 0;
  for (const Arc& arc : chain.arcs) length += ArcLength(arc);
  return length;
}

void ArcChainPointAt(const ArcChain& chain, double fraction, double out[2]) {
  if (chain.arcs.empty()) {
    out[0] = out[1] = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  double along = std::clamp(fraction, 0.0, 1.0) * ArcChainLength(chain);
  for (std::size_t i = 0; i < chain.arcs.size(); ++i) {
    const Arc& arc = chain.arcs[i];
    const double length = ArcLength(arc);
    if (along <= length || i + 1 == chain.arcs.size()) {
      ArcPoint(arc, length > 0 ? std::min(along / length, 1.0) : 0.0, out);
      return;
    }
    along -= length;
  }
}

void ArcChainArchPoint(const ArcChain& chain, double u, const Scale& scale, double out[2]) {
  ArcChainPointAt(chain, (u + 1) / 2, out);
  out[0] *= scale.width;
  out[1] *= scale.height;
}

std::vector<BulgeVertex> ArcChainBulges(const ArcChain& chain) {
  std::vector<BulgeVertex> vertices;
  double p[2];
  for (const Arc& arc : chain.arcs) {
    ArcPoint(arc, 0, p);
    vertices.push_back(BulgeVertex{p[0], p[1], std::tan(arc.sweep / 4)});
  }
  if (!chain.arcs.empty()) {
    ArcPoint(chain.arcs.back(), 1, p);
    vertices.push_back(BulgeVertex{p[0], p[1], 0});
  }
  return vertices;
}

bool KeepsArcs(const Scale& scale) { return scale.width == scale.height; }

ArcChain ScaledArcChain(const ArcChain& chain, double factor) {
  ArcChain scaled = chain;
  for (Arc& arc : scaled.arcs) {
    arc.cx *= factor;
    arc.cy *= factor;
    arc.radius *= factor;
  }
  return scaled;
}

bool SampleArcChain(const ArcChain& chain, const Scale& scale, double tol, CurvePoints* out) {
  out->count = 0;
  bool sampled = !chain.arcs.empty() && std::isfinite(tol) && tol > 0;
  const bool circular = KeepsArcs(scale);
  for (std::size_t i = 0; sampled && i < chain.arcs.size(); ++i) {
    const Arc& arc = chain.arcs[i];
    const bool first = i == 0;
    sampled = arc.radius > 0 && (circular ? AppendEqualSteps(arc, scale, tol, first, out)
                                          : AppendFromMiddle(arc, scale, tol, first, out));
    sampled = sampled && out->count <= kMaxArchVertices;
  }
  if (sampled && AllFinite(*out)) return true;
  out->count = 0;
  return false;
}

SmallestRadius ArcChainSmallestRadius(const ArcChain& chain) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  SmallestRadius smallest{nan, nan, nan};
  if (chain.arcs.empty()) return smallest;
  smallest.radius = chain.arcs.front().radius;
  for (const Arc& arc : chain.arcs) smallest.radius = std::min(smallest.radius, arc.radius);
  const double length = ArcChainLength(chain);
  if (!(length > 0)) return smallest;
  double along = 0;
  for (const Arc& arc : chain.arcs) {
    // The arc's u range, cut to the right half.
    const double uStart = std::max(0.0, 2 * along / length - 1);
    along += ArcLength(arc);
    const double uEnd = std::min(1.0, 2 * along / length - 1);
    if (arc.radius > smallest.radius * (1 + kSameRadius) || uEnd < uStart) continue;
    smallest.uFrom = std::isnan(smallest.uFrom) ? uStart : std::min(smallest.uFrom, uStart);
    smallest.uTo = std::isnan(smallest.uTo) ? uEnd : std::max(smallest.uTo, uEnd);
  }
  return smallest;
}

namespace {

// The direction of travel along an arc at angle a.
void ArcDirection(const Arc& arc, double a, double out[2]) {
  const double way = arc.sweep < 0 ? -1 : 1;
  out[0] = -std::sin(a) * way;
  out[1] = std::cos(a) * way;
}

// The fraction of the arc from its start at which it first reaches y = 0,
// or last when `backward` (followed from its end); false for none.
bool ArcReachesZero(const Arc& arc, bool backward, double* t) {
  const double s = -arc.cy / arc.radius;
  if (!(std::fabs(s) <= 1) || arc.sweep == 0) return false;
  const double pi = std::acos(-1.0), turn = 2 * pi;
  bool found = false;
  for (double a : {std::asin(s), pi - std::asin(s)}) {
    // The angle's place along the sweep, from the arc's start.
    double along = std::fmod((a - arc.start) * (arc.sweep < 0 ? -1 : 1), turn);
    if (along < 0) along += turn;
    const double f = along / std::fabs(arc.sweep);
    if (!(f <= 1)) continue;
    if (!found || (backward ? f > *t : f < *t)) *t = f;
    found = true;
  }
  return found;
}

}  // namespace

bool ArcChainEndDirections(const ArcChain& chain, double start[2], double end[2]) {
  if (chain.arcs.empty()) return false;
  const Arc& first = chain.arcs.front();
  const Arc& last = chain.arcs.back();
  ArcDirection(first, first.start, start);
  ArcDirection(last, last.start + last.sweep, end);
  return true;
}

bool CutArcChainAtZero(bool fromEnd, ArcChain* chain) {
  std::vector<Arc>& arcs = chain->arcs;
  for (std::size_t k = 0; k < arcs.size(); ++k) {
    const std::size_t i = fromEnd ? arcs.size() - 1 - k : k;
    double t = 0;
    if (!ArcReachesZero(arcs[i], fromEnd, &t)) continue;
    Arc& arc = arcs[i];
    if (fromEnd) {
      arc.sweep *= t;
      arcs.erase(arcs.begin() + static_cast<std::ptrdiff_t>(i) + 1, arcs.end());
    } else {
      arc.start += arc.sweep * t;
      arc.sweep *= 1 - t;
      arcs.erase(arcs.begin(), arcs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
  }
  return false;
}
