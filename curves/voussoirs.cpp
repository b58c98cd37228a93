#include "curves/voussoirs.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "curves/arch_curve.h"
#include "curves/plane_point.h"
#include "curves/ring_lines.h"

namespace {

constexpr double kDegreesPerRadian = 180 / kArchPi;
// The inner curve's polyline turns at most this much from chord to chord,
// so that an outline follows a tight bend as closely as a gentle one.
constexpr double kInnerTurn = 0.01;
// Segments of the outer line per box of the search for where a joint's
// normal meets it.
constexpr int kBlockSegments = 32;
// A joint J' this far below 0 (relative to C + J) is rounding of a course
// that fills the arc exactly: taken as 0.
constexpr double kJointRounding = 1e-12;
// A joint's ray leaves the inner curve's polyline within this fraction of
// its length (the mark lies on the curve, a hair off its polyline); a
// crossing beyond that is the inner curve coming back across the ring.
constexpr double kFootMargin = 0.01;
// Ends nearer than this fraction of the arc length count as one point.
constexpr double kClosedFraction = 1e-9;

Pt VertexOf(const CurvePoints& line, int i) { return {line.x[i], line.y[i]}; }

bool AllFinite(const CurvePoints& line) {
  for (int i = 0; i < line.count; ++i) {
    if (!std::isfinite(line.x[i]) || !std::isfinite(line.y[i])) return false;
  }
  return true;
}

VoussoirCount Counted(int n, double course, double joint) {
  VoussoirCount out;
  out.status = CountStatus::kDone;
  out.count = n;
  out.course = course;
  out.joint = joint;
  return out;
}

VoussoirCount Refused(CountStatus status, int nearest) {
  VoussoirCount out;
  out.status = status;
  out.nearest = nearest;
  return out;
}

struct Box {
  double x0, y0, x1, y1;
};

struct LineIndex {
  const CurvePoints* line = nullptr;
  std::vector<double> along;  // the length from the first vertex to each vertex
  std::vector<Box> blocks;    // block b holds segments b * kBlockSegments onward
};

// A point on the outer line: on segment `segment` (from vertex segment to
// segment + 1), `along` from the line's start.
struct Spot {
  int segment = 0;
  double along = 0;
  Pt at{0, 0};
};

// The length along a polyline from its first vertex to each vertex.
std::vector<double> AlongOf(const CurvePoints& line) {
  std::vector<double> along(static_cast<std::size_t>(line.count), 0.0);
  for (int i = 1; i < line.count; ++i) {
    along[i] = along[i - 1] + std::hypot(line.x[i] - line.x[i - 1], line.y[i] - line.y[i - 1]);
  }
  return along;
}

LineIndex IndexOf(const CurvePoints& line) {
  LineIndex index;
  index.line = &line;
  index.along = AlongOf(line);
  for (int first = 0; first + 1 < line.count; first += kBlockSegments) {
    const int last = std::min(first + kBlockSegments, line.count - 1);
    Box box{line.x[first], line.y[first], line.x[first], line.y[first]};
    double size = 1;
    for (int i = first + 1; i <= last; ++i) {
      box = {std::min(box.x0, line.x[i]), std::min(box.y0, line.y[i]), std::max(box.x1, line.x[i]),
             std::max(box.y1, line.y[i])};
    }
    size += std::max({std::fabs(box.x0), std::fabs(box.y0), std::fabs(box.x1), std::fabs(box.y1)});
    // Widened past rounding, so that a ray through a corner vertex is let in.
    const double pad = 1e-9 * size;
    index.blocks.push_back({box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad});
  }
  return index;
}

// Narrows [*lo, *hi] to the ray parameters p + t d inside [a, b] along one
// axis; false when none are.
bool Slab(double p, double d, double a, double b, double* lo, double* hi) {
  if (d == 0) return p >= a && p <= b;
  double t0 = (a - p) / d, t1 = (b - p) / d;
  if (t0 > t1) std::swap(t0, t1);
  *lo = std::max(*lo, t0);
  *hi = std::min(*hi, t1);
  return *lo <= *hi;
}

// The smallest t >= 0 at which the ray enters the box, or false.
bool Enters(Pt p, Pt d, const Box& box, double* enter) {
  double lo = 0, hi = HUGE_VAL;
  if (!Slab(p.x, d.x, box.x0, box.x1, &lo, &hi) || !Slab(p.y, d.y, box.y0, box.y1, &lo, &hi))
    return false;
  *enter = lo;
  return true;
}

// Where the ray p + t d (d a unit vector) first meets the line for t >
// `after`; false when it never does.
bool FirstMeeting(const LineIndex& index, Pt p, Pt d, double after, Spot* spot) {
  const CurvePoints& line = *index.line;
  double best = HUGE_VAL;
  bool found = false;
  for (std::size_t b = 0; b < index.blocks.size(); ++b) {
    double enter = 0;
    if (!Enters(p, d, index.blocks[b], &enter) || !(enter < best)) continue;
    const int first = static_cast<int>(b) * kBlockSegments;
    const int last = std::min(first + kBlockSegments, line.count - 1);
    for (int i = first; i < last; ++i) {
      const Pt a = VertexOf(line, i), e = VertexOf(line, i + 1) - a;
      const double denominator = Cross(d, e);
      if (denominator == 0) continue;
      const Pt w = a - p;
      const double t = Cross(w, e) / denominator, s = Cross(w, d) / denominator;
      if (!(t > after && t < best && s >= 0 && s <= 1)) continue;
      best = t;
      found = true;
      spot->segment = i;
      spot->at = s == 1 ? VertexOf(line, i + 1) : Pt{a.x + s * e.x, a.y + s * e.y};
      spot->along = index.along[i] + s * (index.along[i + 1] - index.along[i]);
    }
  }
  return found;
}

Spot LineEnd(const LineIndex& index, bool last) {
  const CurvePoints& line = *index.line;
  Spot spot;
  if (last) {
    spot.segment = line.count - 2;
    spot.along = index.along.back();
  }
  spot.at = VertexOf(line, last ? line.count - 1 : 0);
  return spot;
}

// Appends p unless it repeats the last vertex.
void Push(Pt p, CurvePoints* out) {
  const int n = out->count;
  if (n > 0 && out->x[n - 1] == p.x && out->y[n - 1] == p.y) return;
  out->Reserve(static_cast<std::size_t>(n) + 1);
  out->x[n] = p.x;
  out->y[n] = p.y;
  out->count = n + 1;
}

double AngleFromVertical(Pt inner, Pt outer) {
  return std::atan2(outer.x - inner.x, outer.y - inner.y) * kDegreesPerRadian;
}

VoussoirJoint JointOf(Pt inner, Pt outer) {
  VoussoirJoint joint;
  joint.inner[0] = inner.x;
  joint.inner[1] = inner.y;
  joint.outer[0] = outer.x;
  joint.outer[1] = outer.y;
  joint.angle = AngleFromVertical(inner, outer);
  return joint;
}

Pt InnerOf(const VoussoirJoint& joint) { return {joint.inner[0], joint.inner[1]}; }
Pt OuterOf(const VoussoirJoint& joint) { return {joint.outer[0], joint.outer[1]}; }

// The angle from the springing line, leaving along `away`, up to the normal
// on the left of `travel`, toward `up`.
double SkewbackAngle(const double travel[2], Pt away, Pt up) {
  const Pt normal{-travel[1], travel[0]};
  return std::atan2(Dot(normal, up), Dot(normal, away)) * kDegreesPerRadian;
}

// The inner curve as the laying sees it.
struct InnerFace {
  CurvePoints polyline;  // through the curve, from its first point to its last
  double length = 0;     // the curve's own arc length
  EndDirections ends;
  std::function<bool(int parts, std::vector<CurveMark>* marks)> marks;
};

// Where each joint meets the outer line, in order from joint 0 (the line's
// first point) to joint N (its last); false, with the ring's status and
// joint set, when a normal misses it or crosses the inner curve on its way.
bool MeetOuter(const LineIndex& outer, const LineIndex& inner, const std::vector<CurveMark>& marks,
               VoussoirRing* ring, std::vector<Spot>* spots) {
  spots->push_back(LineEnd(outer, false));
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const Pt foot{marks[k].x, marks[k].y}, normal{marks[k].nx, marks[k].ny};
    ring->joint = static_cast<int>(k) + 1;
    Spot spot, back;
    if (!FirstMeeting(outer, foot, normal, 0, &spot)) {
      ring->status = VoussoirStatus::kJointMisses;
      return false;
    }
    const double length = std::hypot(spot.at.x - foot.x, spot.at.y - foot.y);
    if (FirstMeeting(inner, foot, normal, kFootMargin * length, &back) &&
        std::hypot(back.at.x - foot.x, back.at.y - foot.y) < length) {
      ring->status = VoussoirStatus::kJointLeavesRing;
      return false;
    }
    spots->push_back(spot);
  }
  ring->joint = 0;
  spots->push_back(LineEnd(outer, true));
  return true;
}

// The first pair of neighbouring joints that meet, or whose outer ends do
// not follow each other along the outer line; -1 when none.
int CrossingJoints(const std::vector<VoussoirJoint>& joints, const std::vector<Spot>& spots) {
  for (std::size_t k = 1; k < joints.size(); ++k) {
    const VoussoirJoint& a = joints[k - 1];
    const VoussoirJoint& b = joints[k];
    if (!(spots[k].along > spots[k - 1].along) || SegmentsMeet(a.inner, a.outer, b.inner, b.outer))
      return static_cast<int>(k) - 1;
  }
  return -1;
}

// A ring being laid: its lines, where the joints meet the outer line, and
// the joints.
struct Laying {
  const CurvePoints& inner;
  std::vector<double> innerAlong;  // AlongOf(inner)
  const CurvePoints& outer;
  std::vector<Spot> spots;  // N + 1
  std::vector<VoussoirJoint> joints;
};

// Voussoir i of n, between joints i - 1 and i: the inner polyline cut
// where its own length reaches (i - 1) / n and i / n of it (a point
// function's polyline is a hair shorter than the curve), the outer line
// between the joints' spots.
Voussoir VoussoirOf(const Laying& ring, int i, int n) {
  const VoussoirJoint& a = ring.joints[i - 1];
  const VoussoirJoint& b = ring.joints[i];
  const Spot& from = ring.spots[i - 1];
  const Spot& to = ring.spots[i];
  const double whole = ring.innerAlong.back();
  const double innerFrom = whole * (i - 1) / n, innerTo = whole * i / n;
  Voussoir v;
  Push(InnerOf(a), &v.outline);
  const auto begin = ring.innerAlong.begin(), end = ring.innerAlong.end();
  for (auto it = std::upper_bound(begin, end, innerFrom); it != end && *it < innerTo; ++it) {
    Push(VertexOf(ring.inner, static_cast<int>(it - begin)), &v.outline);
  }
  Push(InnerOf(b), &v.outline);
  Push(OuterOf(b), &v.outline);
  for (int j = to.segment; j > from.segment; --j) Push(VertexOf(ring.outer, j), &v.outline);
  Push(OuterOf(a), &v.outline);
  // Closed: the start again, whatever Push would make of a repeat.
  v.outline.Reserve(static_cast<std::size_t>(v.outline.count) + 1);
  v.outline.x[v.outline.count] = a.inner[0];
  v.outline.y[v.outline.count] = a.inner[1];
  ++v.outline.count;
  v.number = i;
  v.key = i == (n + 1) / 2;
  v.outerLength = to.along - from.along;
  v.centre[0] = (a.inner[0] + a.outer[0] + b.inner[0] + b.outer[0]) / 4;
  v.centre[1] = (a.inner[1] + a.outer[1] + b.inner[1] + b.outer[1]) / 4;
  return v;
}

// The joints from the inner curve's marks and ends to their spots.
std::vector<VoussoirJoint> JointsOf(const CurvePoints& inner, const std::vector<CurveMark>& marks,
                                    const std::vector<Spot>& spots) {
  std::vector<VoussoirJoint> joints;
  joints.push_back(JointOf(VertexOf(inner, 0), spots.front().at));
  for (std::size_t k = 0; k < marks.size(); ++k)
    joints.push_back(JointOf({marks[k].x, marks[k].y}, spots[k + 1].at));
  joints.push_back(JointOf(VertexOf(inner, inner.count - 1), spots.back().at));
  return joints;
}

VoussoirRing Lay(const InnerFace& face, const CurvePoints& outer, const Coursing& coursing) {
  VoussoirRing ring;
  const CurvePoints& inner = face.polyline;
  const double L = face.length;
  if (inner.count < 2 || !std::isfinite(L) || !(L > 0)) return ring;
  const Pt first = VertexOf(inner, 0), last = VertexOf(inner, inner.count - 1);
  const double chord = std::hypot(last.x - first.x, last.y - first.y);
  if (!(chord > kClosedFraction * L)) return ring;
  if (outer.count < 2 || !AllFinite(outer)) {
    ring.status = VoussoirStatus::kBadOuter;
    return ring;
  }
  ring.count = CountVoussoirs(L, coursing);
  if (ring.count.status != CountStatus::kDone) {
    ring.status = VoussoirStatus::kCount;
    return ring;
  }
  const int n = ring.count.count;
  std::vector<CurveMark> marks;
  if (!face.marks(n, &marks) || static_cast<int>(marks.size()) != n - 1) return ring;

  const LineIndex outerIndex = IndexOf(outer);
  Laying laying{inner, AlongOf(inner), outer, {}, {}};
  if (!MeetOuter(outerIndex, IndexOf(inner), marks, &ring, &laying.spots)) return ring;
  laying.joints = JointsOf(inner, marks, laying.spots);
  const int crossing = CrossingJoints(laying.joints, laying.spots);
  if (crossing >= 0) {
    ring.status = VoussoirStatus::kJointsCross;
    ring.joint = crossing;
    return ring;
  }
  for (int i = 1; i <= n; ++i) {
    Voussoir v = VoussoirOf(laying, i, n);
    v.innerLength = L / n;
    v.straightJoint = v.outerLength - ring.count.course;
    ring.voussoirs.push_back(std::move(v));
  }
  ring.joints = std::move(laying.joints);
  ring.innerLength = L;
  ring.outerLength = outerIndex.along.back();
  const Pt along{(last.x - first.x) / chord, (last.y - first.y) / chord};
  const Pt up{-along.y, along.x};
  ring.skewback[0] = SkewbackAngle(face.ends.start, {-along.x, -along.y}, up);
  ring.skewback[1] = SkewbackAngle(face.ends.end, along, up);
  ring.status = VoussoirStatus::kDone;
  return ring;
}

}  // namespace

VoussoirCount CountVoussoirs(double innerLength, const Coursing& coursing) {
  const double L = innerLength, J = coursing.joint, C = coursing.course;
  if (!std::isfinite(L) || !(L > 0) || !std::isfinite(J) || !(J >= 0))
    return Refused(CountStatus::kBadSizes, 0);
  if (coursing.count != 0) {
    const int n = coursing.count;
    if (n < kMinVoussoirs || n > kMaxVoussoirs || n % 2 == 0)
      return Refused(CountStatus::kBadCount, 0);
    const double course = L / n - J;
    if (!(course > 0)) return Refused(CountStatus::kBadSizes, 0);
    return Counted(n, course, J);
  }
  if (!std::isfinite(C) || !(C > 0)) return Refused(CountStatus::kBadSizes, 0);
  // J' = L / N - C falls as N grows and meets J at the real count L / (C + J):
  // the nearest odd count is the odd one just below it or the one above.
  const double ideal = L / (C + J);
  if (!(ideal < kMaxNamedCount)) return Refused(CountStatus::kTooMany, kMaxNamedCount);
  int below = static_cast<int>(std::floor(ideal));
  if (below % 2 == 0) --below;
  const int above = below + 2;
  const auto jointFor = [&](int n) { return L / n - C; };
  const auto fits = [&](int n) { return jointFor(n) >= -kJointRounding * (C + J); };
  int best = 0;
  if (below >= 1) best = below;
  if (fits(above) && (best == 0 || std::fabs(jointFor(above) - J) < std::fabs(jointFor(best) - J)))
    best = above;
  if (best == 0) return Refused(CountStatus::kTooFew, 0);
  if (best < kMinVoussoirs) return Refused(CountStatus::kTooFew, best);
  if (best > kMaxVoussoirs) return Refused(CountStatus::kTooMany, best);
  return Counted(best, C, std::max(jointFor(best), 0.0));
}

VoussoirRing LayVoussoirs(const ParametricCurve& inner, const CurvePoints& outer,
                          const Coursing& coursing) {
  InnerFace face;
  CurveSamples samples;
  if (!SampleCurve(inner, kVoussoirTolerance, kInnerTurn, &samples) ||
      !EndDirectionsOf(inner, &face.ends)) {
    return VoussoirRing{};
  }
  face.polyline = std::move(samples.points);
  face.length = ArcLength(inner);
  face.marks = [&inner](int parts, std::vector<CurveMark>* marks) {
    return DivisionMarks(inner, parts, marks);
  };
  return Lay(face, outer, coursing);
}

VoussoirRing LayVoussoirs(const CurvePoints& inner, const CurvePoints& outer,
                          const Coursing& coursing) {
  InnerFace face;
  if (!EndDirectionsOf(inner, &face.ends)) return VoussoirRing{};
  face.polyline = inner;
  face.length = PolylineLength(inner);
  face.marks = [&inner](int parts, std::vector<CurveMark>* marks) {
    return DivisionMarks(inner, parts, marks);
  };
  return Lay(face, outer, coursing);
}
