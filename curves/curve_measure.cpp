#include "curves/curve_measure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "curves/int_conversion.h"
#include "curves/plane_point.h"

namespace {

constexpr int kFirstChords = 256;
constexpr std::size_t kMaxSamples = 4000000;
constexpr int kMaxDepth = 48;
// The length is summed to well within 0.001 over the whole range.
constexpr double kLengthTolerance = 1e-5;
constexpr double kMeasureTolerance = 1e-3;
constexpr double kMeasureTurn = 0.05;
constexpr double kInvGoldenRatio = 0.6180339887498949;
constexpr int kGoldenSteps = 80;
constexpr int kBisectionSteps = 60;

Pt At(const ParametricCurve& curve, double u) {
  double out[2];
  curve.point(u, out);
  return {out[0], out[1]};
}

double Dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }
double Cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

void Push(CurvePoints* out, double x, double y) {
  const std::size_t n = static_cast<std::size_t>(out->count);
  if (n >= out->x.size()) out->Reserve(std::max<std::size_t>(64, 2 * n));
  out->x[n] = x;
  out->y[n] = y;
  ++out->count;
}

Pt Vertex(const CurvePoints& c, int i) { return {c.x[i], c.y[i]}; }

bool ValidRange(const ParametricCurve& curve) {
  return curve.point && std::isfinite(curve.u0) && std::isfinite(curve.u1) && curve.u0 < curve.u1;
}

// Angle between the chords am and mb, 0 to pi.
double Turn(Pt a, Pt m, Pt b) {
  const double ux = m.x - a.x, uy = m.y - a.y, vx = b.x - m.x, vy = b.y - m.y;
  return std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
}

// Whether the chord ab may stand for the curve through its midpoint m.
bool FineEnough(Pt a, Pt m, Pt b, double tolerance, double maxTurn) {
  // Chords this short sit at a cusp or a corner, whose turn no split removes.
  if (std::max(Dist(a, m), Dist(m, b)) < tolerance * 0.01) return true;
  const bool close = PointSegmentDistance(m.x, m.y, a.x, a.y, b.x, b.y) <= tolerance;
  return close && Turn(a, m, b) <= maxTurn;
}

struct Span {
  double a, b;
  Pt pa, pb;
  int depth;
};

// The signed curvature of the circle through a, b, c (positive turning left).
double CircleCurvature(Pt a, Pt b, Pt c) {
  const double product = Dist(a, b) * Dist(b, c) * Dist(a, c);
  return product > 0 ? 2 * Cross(a, b, c) / product : 0;
}

// Curvature at u from the points u - h, u, u + h, moved inside the range at
// its ends; the two step sizes' estimates are extrapolated to h = 0.
double CurvatureAt(const ParametricCurve& curve, double u, double h) {
  const double centre = std::clamp(u, curve.u0 + 2 * h, curve.u1 - 2 * h);
  const auto estimate = [&](double step) {
    return CircleCurvature(At(curve, centre - step), At(curve, centre), At(curve, centre + step));
  };
  return (4 * estimate(h / 2) - estimate(h)) / 3;
}

void Consider(TightestBends* bends, double curvature, Pt at) {
  if (!std::isfinite(curvature) || curvature == 0) return;
  TightestBend& bend = curvature > 0 ? bends->left : bends->right;
  const double radius = 1 / std::fabs(curvature);
  if (bend.found && bend.radius <= radius) return;
  bend = {true, radius, at.x, at.y};
}

// Golden-section search in [lo, hi] for the largest curvature to one side.
double RefineBend(const ParametricCurve& curve, double lo, double hi, double h, double side) {
  const auto bend = [&](double u) { return side * CurvatureAt(curve, u, h); };
  double a = lo, b = hi;
  double c = b - kInvGoldenRatio * (b - a), d = a + kInvGoldenRatio * (b - a);
  double fc = bend(c), fd = bend(d);
  for (int step = 0; step < kGoldenSteps && c < d; ++step) {
    if (fc >= fd) {
      b = d, d = c, fd = fc;
      c = b - kInvGoldenRatio * (b - a);
      fc = bend(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + kInvGoldenRatio * (b - a);
      fd = bend(d);
    }
  }
  return (a + b) / 2;
}

// One interval of the length integration: the chord sums over 1, 2 and 4
// chords, extrapolated twice (their errors go as h^2 and h^4).
struct LengthStep {
  double value, error;
};
LengthStep LengthOver(const Pt p[5]) {
  const double one = Dist(p[0], p[4]);
  const double two = Dist(p[0], p[2]) + Dist(p[2], p[4]);
  const double four = Dist(p[0], p[1]) + Dist(p[1], p[2]) + Dist(p[2], p[3]) + Dist(p[3], p[4]);
  const double coarse = two + (two - one) / 3, fine = four + (four - two) / 3;
  return {fine + (fine - coarse) / 15, std::fabs(fine - coarse)};
}

LengthStep LengthBetween(const ParametricCurve& curve, double a, double b, Pt pa, Pt pb) {
  const double q = (b - a) / 4;
  const Pt p[5] = {pa, At(curve, a + q), At(curve, a + 2 * q), At(curve, b - q), pb};
  for (const Pt& each : p) {
    if (!Finite(each)) return {std::numeric_limits<double>::quiet_NaN(), 0};
  }
  return LengthOver(p);
}

// The curve's length split at parameters u[0] = u0 < ... < u[n] = u1, with
// the length of each piece.
struct LengthTable {
  std::vector<double> u, length;
};

bool Tabulate(const ParametricCurve& curve, LengthTable* table) {
  if (!ValidRange(curve)) return false;
  table->u.assign(1, curve.u0);
  table->length.clear();
  const double range = curve.u1 - curve.u0;
  Pt first = At(curve, curve.u0);
  if (!Finite(first)) return false;
  std::vector<Span> stack;
  for (int chord = 1; chord <= kFirstChords; ++chord) {
    const double b = chord == kFirstChords ? curve.u1 : curve.u0 + range * chord / kFirstChords;
    const Pt pb = At(curve, b);
    stack.push_back({table->u.back(), b, first, pb, 0});
    first = pb;
    while (!stack.empty()) {
      const Span s = stack.back();
      stack.pop_back();
      const LengthStep step = LengthBetween(curve, s.a, s.b, s.pa, s.pb);
      if (!std::isfinite(step.value)) return false;
      // The tolerance is shared out over the range in proportion to each
      // interval's part of it.
      const bool accept = step.error <= 15 * kLengthTolerance * (s.b - s.a) / range;
      if (accept || s.depth >= kMaxDepth) {
        table->u.push_back(s.b);
        table->length.push_back(step.value);
        continue;
      }
      const double m = (s.a + s.b) / 2;
      const Pt pm = At(curve, m);
      stack.push_back({m, s.b, pm, s.pb, s.depth + 1});
      stack.push_back({s.a, m, s.pa, pm, s.depth + 1});
    }
  }
  return true;
}

double Sum(const std::vector<double>& values) {
  double total = 0, compensation = 0;
  for (double v : values) {
    const double y = v - compensation, t = total + y;
    compensation = (t - total) - y;
    total = t;
  }
  return total;
}

// The left normal of the direction (dx, dy), as a mark at (x, y).
CurveMark MarkAt(double x, double y, double dx, double dy) {
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return {x, y, 0, 0};
  return {x, y, -dy / length, dx / length};
}

bool PartsInRange(int parts) { return parts >= kMinDivisionParts && parts <= kMaxDivisionParts; }

// The parameter in [a, b] at which the length from a reaches `along`.
double ParameterAlong(const ParametricCurve& curve, double a, double b, double along) {
  const Pt pa = At(curve, a);
  double lo = a, hi = b;
  for (int step = 0; step < kBisectionSteps; ++step) {
    const double mid = (lo + hi) / 2;
    if (mid == lo || mid == hi) break;
    (LengthBetween(curve, a, mid, pa, At(curve, mid)).value < along ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

CurveMark ParametricMark(const ParametricCurve& curve, double u, double h) {
  const double before = std::max(curve.u0, u - h), after = std::min(curve.u1, u + h);
  const Pt p = At(curve, u), b = At(curve, before), c = At(curve, after);
  return MarkAt(p.x, p.y, c.x - b.x, c.y - b.y);
}

// The x of station k, the one place stations are made.
double StationX(long long k, double spacing) { return static_cast<double>(k) * spacing; }

// The first and last k with StationX(k) in [lo, hi] (first > last when
// there is none); false when the station numbers leave the range that
// kMaxStations stations and long long allow.
// An end a rounding away from a station takes it: a springing point
// computed as -499.9999999 stands at the station -500 as its mirror does.
double StationSlack(double lo, double hi, double spacing) {
  return 1e-9 * std::max({std::fabs(lo), std::fabs(hi), spacing});
}

// Whether [lo, hi] surely holds no station, by multiplying with 1 / spacing
// (far quicker than StationRange's division): the only whole number near
// the range in station units lies below it by more than any rounding (in
// station units below 1e9 a product is off by a few 1e-7 at most).
constexpr double kRounding = 1e-6, kExact = 1e9;
bool SurelyNoStation(double lo, double hi, double spacing, double inverse) {
  const double slack = StationSlack(lo, hi, spacing);
  const double u0 = (lo - slack) * inverse - kRounding, u1 = (hi + slack) * inverse + kRounding;
  if (!(std::fabs(u0) < kExact && std::fabs(u1) < kExact)) return false;
  // Floors by conversion, which the range checked above allows.
  const auto floorOf = [](double u) {
    const long long k = static_cast<long long>(u);
    return k - (u < static_cast<double>(k) ? 1 : 0);
  };
  return floorOf(u0) == floorOf(u1);
}

bool StationRange(double lo, double hi, double spacing, long long* first, long long* last) {
  const double slack = StationSlack(lo, hi, spacing);
  lo -= slack;
  hi += slack;
  const double kLo = std::floor(lo / spacing) - 1, kHi = std::ceil(hi / spacing) + 1;
  constexpr double kLimit = 9.0e18;
  if (!(std::fabs(kLo) < kLimit && std::fabs(kHi) < kLimit && kHi - kLo <= kMaxStations + 3)) {
    return false;
  }
  long long a = static_cast<long long>(kLo), b = static_cast<long long>(kHi);
  while (a <= b && StationX(a, spacing) < lo) ++a;
  while (b >= a && StationX(b, spacing) > hi) --b;
  *first = a;
  *last = b;
  return true;
}

// A segment of the curve under stations; a.x != b.x unless it is upright.
struct StationSegment {
  Pt a, b;
};

// The segment's height at x, by the one formula every station uses.
double HeightAt(const StationSegment& s, double x) {
  return s.a.y + (x - s.a.x) / (s.b.x - s.a.x) * (s.b.y - s.a.y);
}

// Segments spanning more stations than this go into StationLines; the rest
// are read off station by station.
constexpr long long kDirectStations = 8;

// The highest of many segments at each station, for segments that each span
// many stations (a zigzag across the whole curve): a tree over the station
// numbers 0 to count - 1 in which a segment is kept in the O(log) nodes that
// its stations make up, each node holding the line highest at its middle
// station and passing the other down to the half where it may still be the
// higher, since two lines cross at most once. So a segment costs about log²
// of the stations, not their count, and a station the log of them.
struct StationLines {
  long long first;  // the station number of index 0
  double spacing;
  std::vector<StationSegment> segments;
  std::vector<int> best;  // per node, a segment or -1

  double At(int segment, long long index) const {
    return HeightAt(segments[static_cast<std::size_t>(segment)], StationX(first + index, spacing));
  }

  void Add(const StationSegment& s, long long from, long long to, long long count) {
    if (best.empty()) best.assign(static_cast<std::size_t>(4 * count), -1);
    segments.push_back(s);
    Insert(1, 0, count - 1, from, to, static_cast<int>(segments.size()) - 1);
  }

  void Insert(std::size_t node, long long lo, long long hi, long long from, long long to,
              int segment) {
    if (to < lo || hi < from) return;
    if (from <= lo && hi <= to) return Keep(node, lo, hi, segment);
    const long long mid = lo + (hi - lo) / 2;
    Insert(2 * node, lo, mid, from, to, segment);
    Insert(2 * node + 1, mid + 1, hi, from, to, segment);
  }

  // The node's line and the new one: the higher at the middle stays, the
  // other goes on down to the half where it is the higher at an end.
  void Keep(std::size_t node, long long lo, long long hi, int segment) {
    while (segment >= 0) {
      int& kept = best[node];
      const long long mid = lo + (hi - lo) / 2;
      if (kept < 0) {
        kept = segment;
        return;
      }
      if (At(segment, mid) > At(kept, mid)) std::swap(segment, kept);
      if (lo == hi) return;
      if (At(segment, lo) > At(kept, lo)) {
        node = 2 * node, hi = mid;
      } else if (At(segment, hi) > At(kept, hi)) {
        node = 2 * node + 1, lo = mid + 1;
      } else {
        return;
      }
    }
  }

  // The highest height at the station of `index`; false when no segment
  // spans it.
  bool Highest(long long index, long long count, double* y) const {
    bool found = false;
    std::size_t node = 1;
    long long lo = 0, hi = count - 1;
    while (true) {
      const int kept = best[node];
      if (kept >= 0) {
        const double h = At(kept, index);
        if (!found || h > *y) *y = h, found = true;
      }
      if (lo == hi) return found;
      const long long mid = lo + (hi - lo) / 2;
      if (index <= mid) {
        node = 2 * node, hi = mid;
      } else {
        node = 2 * node + 1, lo = mid + 1;
      }
    }
  }
};

}  // namespace

double PointSegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double squared = dx * dx + dy * dy;
  double t = squared > 0 ? ((px - ax) * dx + (py - ay) * dy) / squared : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

bool SegmentsMeet(const double a[2], const double b[2], const double c[2], const double d[2]) {
  const Pt A{a[0], a[1]}, B{b[0], b[1]}, C{c[0], c[1]}, D{d[0], d[1]};
  const double d1 = Cross(A, B, C), d2 = Cross(A, B, D), d3 = Cross(C, D, A), d4 = Cross(C, D, B);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  // Touching or collinear: an end lies on the other segment.
  return (d1 == 0 && PointSegmentDistance(C.x, C.y, A.x, A.y, B.x, B.y) == 0) ||
         (d2 == 0 && PointSegmentDistance(D.x, D.y, A.x, A.y, B.x, B.y) == 0) ||
         (d3 == 0 && PointSegmentDistance(A.x, A.y, C.x, C.y, D.x, D.y) == 0) ||
         (d4 == 0 && PointSegmentDistance(B.x, B.y, C.x, C.y, D.x, D.y) == 0);
}

bool SampleCurve(const ParametricCurve& curve, double tolerance, double maxTurn,
                 CurveSamples* out) {
  out->u.clear();
  out->points.count = 0;
  if (!ValidRange(curve) || !(tolerance > 0) || !(maxTurn > 0)) return false;
  const double range = curve.u1 - curve.u0;
  Pt first = At(curve, curve.u0);
  if (!Finite(first)) return false;
  out->u.push_back(curve.u0);
  Push(&out->points, first.x, first.y);
  std::vector<Span> stack;
  for (int chord = 1; chord <= kFirstChords; ++chord) {
    const double b = chord == kFirstChords ? curve.u1 : curve.u0 + range * chord / kFirstChords;
    const Pt pb = At(curve, b);
    if (!Finite(pb)) return false;
    stack.push_back({out->u.back(), b, first, pb, 0});
    first = pb;
    while (!stack.empty()) {
      const Span s = stack.back();
      stack.pop_back();
      const double m = (s.a + s.b) / 2;
      const Pt pm = At(curve, m);
      if (!Finite(pm)) return false;
      const bool full = out->u.size() >= kMaxSamples || s.depth >= kMaxDepth;
      if (full || FineEnough(s.pa, pm, s.pb, tolerance, maxTurn)) {
        // The midpoint is kept too: it halves the chords' distance to the
        // curve and is the vertex whose turn was checked.
        out->u.push_back(m);
        Push(&out->points, pm.x, pm.y);
        out->u.push_back(s.b);
        Push(&out->points, s.pb.x, s.pb.y);
        continue;
      }
      stack.push_back({m, s.b, pm, s.pb, s.depth + 1});
      stack.push_back({s.a, m, s.pa, pm, s.depth + 1});
    }
  }
  return true;
}

double ArcLength(const ParametricCurve& curve) {
  LengthTable table;
  if (!Tabulate(curve, &table)) return std::numeric_limits<double>::quiet_NaN();
  return Sum(table.length);
}

double PolylineLength(const CurvePoints& curve) {
  std::vector<double> pieces;
  for (int i = 1; i < curve.count; ++i)
    pieces.push_back(Dist(Vertex(curve, i - 1), Vertex(curve, i)));
  return Sum(pieces);
}

TightestBends TightestBendsOf(const ParametricCurve& curve) {
  TightestBends bends;
  CurveSamples samples;
  if (!SampleCurve(curve, kMeasureTolerance, kMeasureTurn, &samples)) return bends;
  const std::vector<double>& u = samples.u;
  const int n = samples.points.count;
  // The sampled vertex of the tightest bend to each side, by the circle
  // through its neighbours, then searched for between those neighbours.
  int best[2] = {-1, -1};
  double most[2] = {0, 0};
  for (int i = 1; i + 1 < n; ++i) {
    const double k = CircleCurvature(Vertex(samples.points, i - 1), Vertex(samples.points, i),
                                     Vertex(samples.points, i + 1));
    const int side = k > 0 ? 0 : 1;
    if (std::isfinite(k) && std::fabs(k) > most[side]) most[side] = std::fabs(k), best[side] = i;
  }
  for (int side = 0; side < 2; ++side) {
    const int i = best[side];
    if (i < 0) continue;
    // A vertex next to an end searches up to the end, where a tightest bend
    // often lies.
    const double lo = i == 1 ? u[0] : u[i - 1], hi = i + 2 == n ? u[n - 1] : u[i + 1];
    const double h = std::min(u[i] - u[i - 1], u[i + 1] - u[i]) * 0.1;
    const double at = RefineBend(curve, lo, hi, h, side == 0 ? 1 : -1);
    const double k = CurvatureAt(curve, at, h);
    if ((k > 0) == (side == 0)) Consider(&bends, k, At(curve, at));
  }
  return bends;
}

TightestBends TightestBendsOf(const CurvePoints& curve) {
  TightestBends bends;
  for (int i = 1; i + 1 < curve.count; ++i) {
    const Pt at = Vertex(curve, i);
    Consider(&bends, CircleCurvature(Vertex(curve, i - 1), at, Vertex(curve, i + 1)), at);
  }
  return bends;
}

TightestBends TightestBendsOf(const ArcChain& chain) {
  TightestBends bends;
  for (const Arc& arc : chain.arcs) {
    if (!(arc.radius > 0) || arc.sweep == 0) continue;
    const double middle = arc.start + arc.sweep / 2;
    const Pt at{arc.cx + arc.radius * std::cos(middle), arc.cy + arc.radius * std::sin(middle)};
    Consider(&bends, (arc.sweep > 0 ? 1 : -1) / arc.radius, at);
  }
  return bends;
}

bool DivisionMarks(const ParametricCurve& curve, int parts, std::vector<CurveMark>* out) {
  out->clear();
  LengthTable table;
  if (!PartsInRange(parts) || !Tabulate(curve, &table)) return false;
  const double total = Sum(table.length);
  if (!(total > 0)) return false;
  std::size_t piece = 0;
  double before = 0;  // length up to table.u[piece]
  for (int k = 1; k < parts; ++k) {
    const double target = total * k / parts;
    while (piece + 1 < table.length.size() && before + table.length[piece] < target) {
      before += table.length[piece++];
    }
    const double a = table.u[piece], b = table.u[piece + 1];
    const double u = ParameterAlong(curve, a, b, target - before);
    out->push_back(ParametricMark(curve, u, (b - a) * 1e-3));
  }
  return true;
}

bool DivisionMarks(const CurvePoints& curve, int parts, std::vector<CurveMark>* out) {
  out->clear();
  const double total = PolylineLength(curve);
  if (!PartsInRange(parts) || !(total > 0)) return false;
  int segment = 1;
  double before = 0;  // length up to vertex segment - 1
  for (int k = 1; k < parts; ++k) {
    const double target = total * k / parts;
    double length = Dist(Vertex(curve, segment - 1), Vertex(curve, segment));
    while ((before + length < target || length == 0) && segment + 1 < curve.count) {
      before += length;
      ++segment;
      length = Dist(Vertex(curve, segment - 1), Vertex(curve, segment));
    }
    const Pt a = Vertex(curve, segment - 1), b = Vertex(curve, segment);
    const double t = length > 0 ? std::clamp((target - before) / length, 0.0, 1.0) : 0;
    out->push_back(MarkAt(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), b.x - a.x, b.y - a.y));
  }
  return true;
}

bool DivisionMarks(const ArcChain& chain, int parts, std::vector<CurveMark>* out) {
  out->clear();
  const double total = ArcChainLength(chain);
  if (!PartsInRange(parts) || !(total > 0)) return false;
  const auto lengthOf = [&](std::size_t i) {
    return chain.arcs[i].radius * std::fabs(chain.arcs[i].sweep);
  };
  std::size_t arc = 0;
  double before = 0;
  for (int k = 1; k < parts; ++k) {
    const double target = total * k / parts;
    while (arc + 1 < chain.arcs.size() && before + lengthOf(arc) < target)
      before += lengthOf(arc++);
    const Arc& a = chain.arcs[arc];
    const double turn = a.sweep > 0 ? 1 : -1;
    const double angle = a.start + turn * (target - before) / a.radius;
    const double c = std::cos(angle), s = std::sin(angle);
    out->push_back({a.cx + a.radius * c, a.cy + a.radius * s, -turn * c, -turn * s});
  }
  return true;
}

StationStatus StationsBetween(double lo, double hi, double spacing,
                              std::vector<StationHeight>* out) {
  out->clear();
  if (!(spacing > 0) || !std::isfinite(spacing)) return StationStatus::kBadSpacing;
  long long first = 0, last = -1;
  if (!(lo <= hi) || !StationRange(lo, hi, spacing, &first, &last) ||
      last - first >= kMaxStations) {
    return StationStatus::kTooMany;
  }
  for (long long k = first; k <= last; ++k) out->push_back({StationX(k, spacing), false, 0});
  return StationStatus::kDone;
}

StationStatus StationHeights(const CurvePoints& curve, double spacing,
                             std::vector<StationHeight>* out) {
  out->clear();
  if (curve.count < 1) return StationStatus::kEmptyCurve;
  const auto [lo, hi] = std::minmax_element(curve.x.begin(), curve.x.begin() + curve.count);
  const StationStatus status = StationsBetween(*lo, *hi, spacing, out);
  if (status == StationStatus::kDone) HeightsAtStations(curve, spacing, out);
  return status;
}

namespace {

// Whether angle a lies on the arc, within a rounding of its ends.
bool OnArc(const Arc& arc, double a) {
  const double pi = std::acos(-1.0), turn = 2 * pi;
  double along = std::fmod((a - arc.start) * (arc.sweep < 0 ? -1 : 1), turn);
  if (along < 0) along += turn;
  const double slack = 1e-12 * turn;
  return along <= std::fabs(arc.sweep) + slack || along >= turn - slack;
}

// The arc's highest point at x, if it has one there.
bool ArcHeightAt(const Arc& arc, double x, double slack, double* y) {
  bool found = false;
  const auto take = [&](double height) {
    if (!found || height > *y) *y = height;
    found = true;
  };
  for (double t : {0.0, 1.0}) {
    double end[2];
    ArcPoint(arc, t, end);
    if (std::fabs(end[0] - x) <= slack) take(end[1]);
  }
  const double c = (x - arc.cx) / arc.radius;
  if (!(std::fabs(c) <= 1)) return found;
  const double a = std::acos(c);
  for (double angle : {a, -a}) {
    if (OnArc(arc, angle)) take(arc.cy + arc.radius * std::sin(angle));
  }
  return found;
}

}  // namespace

void HeightsAtStations(const ArcChain& chain, std::vector<StationHeight>* stations) {
  for (StationHeight& station : *stations) {
    const double slack = 1e-9 * std::max(1.0, std::fabs(station.x));
    for (const Arc& arc : chain.arcs) {
      double y = 0;
      if (!(arc.radius > 0) || !ArcHeightAt(arc, station.x, slack, &y)) continue;
      if (!station.has || y > station.y) station.has = true, station.y = y;
    }
  }
}

void HeightsAtStations(const CurvePoints& curve, double spacing,
                       std::vector<StationHeight>* stations) {
  if (stations->empty() || curve.count < 1) return;
  // The stations were made as StationX(k): their first k comes back exactly.
  const long long first = std::llround(stations->front().x / spacing);
  const long long last = first + static_cast<long long>(stations->size()) - 1;
  const auto raise = [&](long long k, double y) {
    StationHeight& station = (*stations)[static_cast<std::size_t>(k - first)];
    if (!station.has || y > station.y) station.has = true, station.y = y;
  };
  StationLines lines{first, spacing, {}, {}};
  const double inverse = 1 / spacing;
  // A lone vertex is a segment from itself to itself.
  for (int i = curve.count == 1 ? 0 : 1; i < curve.count; ++i) {
    const StationSegment s{Vertex(curve, i == 0 ? 0 : i - 1), Vertex(curve, i)};
    const double lo = std::min(s.a.x, s.b.x), hi = std::max(s.a.x, s.b.x);
    long long k0 = 0, k1 = -1;
    if (SurelyNoStation(lo, hi, spacing, inverse) || !StationRange(lo, hi, spacing, &k0, &k1))
      continue;
    k0 = std::max(k0, first);
    k1 = std::min(k1, last);
    if (k1 - k0 >= kDirectStations && s.a.x != s.b.x) {
      lines.Add(s, k0 - first, k1 - first, last - first + 1);
      continue;
    }
    for (long long k = k0; k <= k1; ++k) {
      raise(k, s.a.x == s.b.x ? std::max(s.a.y, s.b.y) : HeightAt(s, StationX(k, spacing)));
    }
  }
  if (lines.segments.empty()) return;
  for (long long k = first; k <= last; ++k) {
    double y = 0;
    if (lines.Highest(k - first, last - first + 1, &y)) raise(k, y);
  }
}

namespace {

// The point at distance D to the left of the curve at u, its normal from a
// central difference (one-sided at the ends).
Pt OffsetPoint(const ParametricCurve& curve, double u, double D) {
  const Pt p = At(curve, u);
  if (D == 0) return p;
  const double h = 1e-5 * (curve.u1 - curve.u0);
  const Pt a = At(curve, std::max(curve.u0, u - h)), b = At(curve, std::min(curve.u1, u + h));
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (!(length > 0)) return {NAN, NAN};
  return {p.x - D * dy / length, p.y + D * dx / length};
}

// Steps of false position on a fine chord's parameter interval; each step
// gains several digits, so a few reach a rounding of x.
constexpr int kExactSteps = 30;

// The height at x of the offset between parameters a and b, whose points
// there lie on either side of x; false where they do not. False position
// with the Illinois halving keeps the root bracketed.
bool ExactHeightBetween(const ParametricCurve& curve, double D, double a, double b, double x,
                        double* y) {
  Pt pa = OffsetPoint(curve, a, D), pb = OffsetPoint(curve, b, D);
  double fa = pa.x - x, fb = pb.x - x;
  if (!(fa * fb <= 0)) return false;
  const double close = 1e-12 * (1 + std::fabs(x));
  Pt best = std::fabs(fa) <= std::fabs(fb) ? pa : pb;
  int side = 0;
  for (int step = 0; step < kExactSteps && std::fabs(best.x - x) > close; ++step) {
    const double u = (a * fb - b * fa) / (fb - fa);
    if (!(u > std::min(a, b) && u < std::max(a, b))) break;
    const Pt p = OffsetPoint(curve, u, D);
    const double f = p.x - x;
    if (!std::isfinite(f)) return false;
    best = p;
    if ((f < 0) == (fa < 0)) {
      a = u, fa = f;
      if (side == -1) fb /= 2;
      side = -1;
    } else {
      b = u, fb = f;
      if (side == 1) fa /= 2;
      side = 1;
    }
  }
  *y = best.y;
  return std::isfinite(*y);
}

}  // namespace

void ExactHeightsAtStations(const ParametricCurve& curve, double D, double within, double spacing,
                            std::vector<StationHeight>* stations) {
  CurveSamples samples;
  if (stations->empty() || !(spacing > 0) ||
      !SampleCurve(curve, kMeasureTolerance, kMeasureTurn, &samples))
    return;
  const long long first = std::llround(stations->front().x / spacing);
  const long long last = first + static_cast<long long>(stations->size()) - 1;
  std::vector<double> gap(stations->size(), HUGE_VAL), exact(stations->size(), 0);
  Pt before = OffsetPoint(curve, samples.u[0], D);
  for (std::size_t i = 1; i < samples.u.size(); ++i) {
    const Pt after = OffsetPoint(curve, samples.u[i], D);
    long long k0 = 0, k1 = -1;
    if (StationRange(std::min(before.x, after.x), std::max(before.x, after.x), spacing, &k0, &k1)) {
      for (long long k = std::max(k0, first); k <= std::min(k1, last); ++k) {
        const std::size_t at = static_cast<std::size_t>(k - first);
        const StationHeight& station = (*stations)[at];
        double y = 0;
        if (!station.has ||
            !ExactHeightBetween(curve, D, samples.u[i - 1], samples.u[i], station.x, &y))
          continue;
        if (std::fabs(y - station.y) <= within && std::fabs(y - station.y) < gap[at])
          gap[at] = std::fabs(y - station.y), exact[at] = y;
      }
    }
    before = after;
  }
  for (std::size_t at = 0; at < stations->size(); ++at) {
    if (gap[at] != HUGE_VAL) (*stations)[at].y = exact[at];
  }
}

StationStatus StationHeights(const ParametricCurve& curve, double spacing,
                             std::vector<StationHeight>* out) {
  out->clear();
  CurveSamples samples;
  if (!SampleCurve(curve, kMeasureTolerance, kMeasureTurn, &samples))
    return StationStatus::kEmptyCurve;
  return StationHeights(samples.points, spacing, out);
}
