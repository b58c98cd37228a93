#include "curves/offset_curve.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "curves/int_conversion.h"
#include "curves/plane_point.h"

namespace {

double SegmentDistance(Pt q, Pt a, Pt b) {
  return PointSegmentDistance(q.x, q.y, a.x, a.y, b.x, b.y);
}
bool Meet(Pt a, Pt b, Pt c, Pt d) {
  const double A[2] = {a.x, a.y}, B[2] = {b.x, b.y}, C[2] = {c.x, c.y}, E[2] = {d.x, d.y};
  return SegmentsMeet(A, B, C, E);
}
double SegmentsDistance(Pt a, Pt b, Pt c, Pt d) {
  if (Meet(a, b, c, d)) return 0;
  return std::min({SegmentDistance(a, c, d), SegmentDistance(b, c, d), SegmentDistance(c, a, b),
                   SegmentDistance(d, a, b)});
}

// The curve sampled finely: every chord within kSampleTolerance of it and
// turning little enough that one offset vertex per sample vertex stays within
// kSampleTolerance of the round offset; an offset point counts as cut away
// only when nearer than |D| - kCutMargin, a margin above both.
constexpr double kSampleTolerance = 0.0005;
constexpr double kCutMargin = 0.003;
// Above the relative distance a join chord of kMinTurn leaves (7.4e-8).
constexpr double kRelativeCutMargin = 1e-6;
constexpr double kMinTurn = M_PI / 4096;
// Parts of the plain offset shorter than this are not cut any finer.
constexpr double kCutResolution = 1e-6;
constexpr double kRelativeSpacing = 1e-12;
constexpr int kLeafSegments = 8;
// Nodes of at most this many leaves are measured against the exact shape a
// walk looks near, not only its box: among a column of near cusps the
// boxes cannot tell which lies nearest a long stretch.
constexpr int kExactNodeLeaves = 32;
// Above the depth of any tree of a curve's segments (log2 of 2^31 / 8).
constexpr int kTreeDepth = 40;
// The vertices on either side of a join's own whose reach is cut from it
// before anything else: all of the nearest, then fewer out to the farthest.
constexpr int kNearVertices = 8;
constexpr long long kFarthestNearVertex = 1 << 16;
// Segments looked at past the first that comes near a group of a join's
// chords, for one whose reach holds the whole group.
constexpr int kCoverLooks = 16;
// A stretch of the curve whose vertices turn by at most this much in all
// (below pi/2, less the largest turn between a chord of the offset and the
// curve under it) and never toward the offset more tightly than |D| cannot
// come nearer than |D| to the offset of its own segments.
constexpr double kQuietTurn = 1.3;
// Cuts and splits that one part of the plain offset may take: far beyond
// what any part of a curve of the promised sizes needs; what is left after
// them counts as cut.
constexpr int kPartBudget = 1 << 16;
// Cut runs whose ends cross within this many segments (looking this many
// runs ahead), come within twice the cut's margin of each other over this
// many segments, or whose ends lie that near, are one piece.
constexpr int kJoinSegments = 64;
constexpr int kNearSegments = 8;
constexpr std::size_t kLookAhead = 8;
constexpr int kLoopRounds = 16;
// A bound on the self-crossings looked at in one round of the loop cut.
constexpr std::size_t kMostCrossings = 1 << 20;
// A bound on the halvings of one distance when a refusal names its reach.
constexpr int kReachSteps = 40;

// The largest turn between chords that one offset vertex may stand for,
// and the one a round join's steps may take. Beyond |D| of about 1e5 the
// floor, not the tolerance, sets it; the cut's margin grows with |D| there.
double MaxTurn(double distance) {
  const double turn = 2 * std::sqrt(2 * kSampleTolerance / distance);
  return std::isfinite(turn) ? std::clamp(turn, kMinTurn, 0.1) : 0.1;
}

bool AcceptedOffset(double D) { return std::fabs(D) <= kMaxOffset; }

double CutMargin(double distance) { return kCutMargin + kRelativeCutMargin * distance; }

// How near two kept stretches may come and be one piece: each lies within
// twice the margin of |D| (a shallow cut kept), so copies of one stretch of
// offset lie within twice that of each other.
double JoinGap(double distance) { return 4 * CutMargin(distance); }

// The curve as the offset sees it: distinct vertices, the unit tangents at
// its two ends, and whether it closes on itself (its last vertex its first).
struct BaseCurve {
  std::vector<Pt> p;
  Pt startTangent{1, 0}, endTangent{1, 0};
  bool closed = false;
};

// Vertices with repeats passed over; false when one is not finite or beyond
// kMaxOffsetCoordinate, or fewer than two remain.
bool Distinct(const CurvePoints& curve, BaseCurve* base) {
  double largest = 0;
  for (int i = 0; i < curve.count; ++i) {
    const double size = std::max(std::fabs(curve.x[i]), std::fabs(curve.y[i]));
    if (!(size <= kMaxOffsetCoordinate)) return false;
    largest = std::max(largest, size);
  }
  const double spacing = kRelativeSpacing * (1 + largest);
  base->p.reserve(static_cast<std::size_t>(curve.count));
  for (int i = 0; i < curve.count; ++i) {
    const Pt p{curve.x[i], curve.y[i]};
    if (base->p.empty() || Length(p - base->p.back()) > spacing) base->p.push_back(p);
  }
  const std::size_t n = base->p.size();
  if (n < 2) return false;
  // A last point within the spacing of the first closes the curve on it.
  base->closed = n >= 4 && Length(base->p.back() - base->p.front()) <= spacing;
  if (base->closed) base->p.back() = base->p.front();
  base->startTangent = Unit(base->p[1] - base->p[0]);
  base->endTangent = Unit(base->p[n - 1] - base->p[n - 2]);
  return true;
}

// The direction in which the curve leaves point(u) toward `toward`: chords
// shrunk until about 1e-4 long, the last two extrapolated to length 0.
Pt EndTangent(const ParametricCurve& curve, double u, double toward) {
  double from[2], to[2];
  curve.point(u, from);
  const Pt p{from[0], from[1]};
  Pt previous{0, 0}, last{0, 0};
  double step = toward - u;
  for (int halving = 0; halving < 80; ++halving, step /= 2) {
    curve.point(u + step, to);
    const Pt chord = Pt{to[0], to[1]} - p;
    const double length = Length(chord);
    if (!(length > 0)) break;
    previous = last;
    last = (1 / length) * chord;
    if (length < 1e-4 && Length(previous) > 0) return Unit(2 * last - previous);
  }
  return last;
}

// ---- A tree of boxes over a polyline's segments ----

struct Box {
  double x0, y0, x1, y1;
};

Box BoxOf(Pt a, Pt b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
Box Joined(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box Widened(const Box& a, Pt p) { return Joined(a, BoxOf(p, p)); }

// The squared distance between two boxes, 0 when they overlap.
double BoxGapSquared(const Box& a, const Box& b) {
  const double dx = std::max({0.0, a.x0 - b.x1, b.x0 - a.x1});
  const double dy = std::max({0.0, a.y0 - b.y1, b.y0 - a.y1});
  return dx * dx + dy * dy;
}

// Leaves of kLeafSegments consecutive segments (segment i joins p[i] and
// p[i + 1]) under a balanced tree stored in depth-first order, so that a
// node is found from its place alone: the node at `index` over leaves lo to
// hi - 1 has its left child, over the first (hi - lo) / 2 of them, at
// index + 1 and its right child at index + 2 (hi - lo) / 2. Each node holds
// its vertices' box and their box in the frame of the chord from its first
// vertex to its last: a stretch of smooth or rippled curve lies in a thin
// box along its chord however it is tilted, where its own box may be wide.
// Kept in floats rounded outward, which hold a node's points all the same,
// so that the tree takes 8 bytes a vertex.
struct Band {
  // Along the chord and across it (to its left), in units of the chord's
  // length, from its start.
  float alongLo, alongHi, lo, hi;
};
struct FloatBox {
  float x0, y0, x1, y1;
};

float Below(double v) {
  const float f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -INFINITY) : f;
}
float Above(double v) {
  const float f = static_cast<float>(v);
  return f < v ? std::nextafter(f, INFINITY) : f;
}

struct SegmentTree {
  const std::vector<Pt>* p = nullptr;
  int segments = 0;
  int leaves = 0;
  std::vector<FloatBox> boxes;
  std::vector<Band> bands;

  Box BoxAt(std::size_t index) const {
    const FloatBox& b = boxes[index];
    return {b.x0, b.y0, b.x1, b.y1};
  }

  // The first and last vertex of the leaves lo to hi - 1.
  int First(int lo) const { return lo * kLeafSegments; }
  int Last(int hi) const { return std::min(hi * kLeafSegments, segments); }
};

Box BuildBoxes(SegmentTree* tree, std::size_t index, int lo, int hi) {
  const std::vector<Pt>& p = *tree->p;
  const int first = tree->First(lo), last = tree->Last(hi);
  Box box{};
  if (hi - lo == 1) {
    box = BoxOf(p[first], p[first + 1]);
    for (int i = first + 1; i < last; ++i) box = Widened(box, p[i + 1]);
  } else {
    const int half = (hi - lo) / 2;
    box = Joined(BuildBoxes(tree, index + 1, lo, lo + half),
                 BuildBoxes(tree, index + 2 * static_cast<std::size_t>(half), lo + half, hi));
  }
  tree->boxes[index] = {Below(box.x0), Below(box.y0), Above(box.x1), Above(box.y1)};
  const Pt along = p[last] - p[first], across = LeftNormal(along);
  double back = 0, ahead = 0, lowest = 0, highest = 0;
  for (int v = first; v <= last; ++v) {
    const double at = Dot(p[v] - p[first], along), level = Dot(p[v] - p[first], across);
    back = std::min(back, at);
    ahead = std::max(ahead, at);
    lowest = std::min(lowest, level);
    highest = std::max(highest, level);
  }
  tree->bands[index] = {Below(back), Above(ahead), Below(lowest), Above(highest)};
  return box;
}

SegmentTree TreeOf(const std::vector<Pt>& p) {
  SegmentTree tree;
  tree.p = &p;
  tree.segments = static_cast<int>(p.size()) - 1;
  tree.leaves = (tree.segments + kLeafSegments - 1) / kLeafSegments;
  tree.boxes.resize(2 * static_cast<std::size_t>(tree.leaves) - 1);
  tree.bands.resize(tree.boxes.size());
  BuildBoxes(&tree, 0, 0, tree.leaves);
  return tree;
}

// Segments first to last (both included) that a walk passes over.
struct Skip {
  int first = 0, last = -1;
  bool Holds(int lo, int hi) const { return lo >= first && hi <= last; }  // lo to hi - 1
};

// What a walk of the tree looks near: a shape given by the corners of a
// polygon that holds it (up to four), its box, and a slab that holds it, the
// points x with lo <= x . axis <= hi (none when the axis is 0), so that a
// node beside a tilted or round shape is passed over though it lies within
// the shape's own box.
struct Near {
  Box box;
  Pt axis{0, 0};
  double lo = 0, hi = 0;
  Pt corners[4];
  int count = 0;
};

// A box alone: the walk tests the nodes' boxes only.
Near NearBox(const Box& box) { return {box, {0, 0}, 0, 0, {}, 0}; }

// The stretch ab and the slab of its line.
Near NearStretch(Pt a, Pt b) {
  Near near{BoxOf(a, b), {0, 0}, 0, 0, {a, b}, 2};
  const Pt axis = LeftNormal(b - a);
  const double length = Length(axis);
  if (!(length > 0)) return near;
  near.axis = (1 / length) * axis;
  near.lo = near.hi = Dot(a, near.axis);
  return near;
}

// The squared distance from a convex shape of two or three corners to the
// box [x0, x1] x [y0, y1]: 0 where no axis of either separates them, else
// that from a corner of one to an edge of the other.
double ShapeToBoxSquared(const Pt* corners, int count, double x0, double x1, double y0, double y1) {
  const Pt box[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (int k = 0; k < count; ++k) {
    minX = std::min(minX, corners[k].x), maxX = std::max(maxX, corners[k].x);
    minY = std::min(minY, corners[k].y), maxY = std::max(maxY, corners[k].y);
  }
  bool separated = maxX < x0 || minX > x1 || maxY < y0 || minY > y1;
  for (int k = 0; k < count && !separated; ++k) {
    const Pt normal = LeftNormal(corners[(k + 1) % count] - corners[k]);
    double boxLo = INFINITY, boxHi = -INFINITY, shapeLo = INFINITY, shapeHi = -INFINITY;
    for (const Pt& c : box) {
      boxLo = std::min(boxLo, Dot(c, normal)), boxHi = std::max(boxHi, Dot(c, normal));
    }
    for (int m = 0; m < count; ++m) {
      shapeLo = std::min(shapeLo, Dot(corners[m], normal));
      shapeHi = std::max(shapeHi, Dot(corners[m], normal));
    }
    separated = boxHi < shapeLo || boxLo > shapeHi;
  }
  if (!separated) return 0;
  const auto toEdge = [](Pt q, Pt a, Pt b) {
    const Pt v = b - a;
    const double vv = Dot(v, v);
    const Pt e = q - (a + (vv > 0 ? std::clamp(Dot(q - a, v) / vv, 0.0, 1.0) : 0) * v);
    return Dot(e, e);
  };
  double squared = INFINITY;
  for (int k = 0; k < count; ++k) {
    const double dx = std::max({0.0, x0 - corners[k].x, corners[k].x - x1});
    const double dy = std::max({0.0, y0 - corners[k].y, corners[k].y - y1});
    squared = std::min(squared, dx * dx + dy * dy);
  }
  for (const Pt& c : box) {
    for (int k = 0; k < count; ++k)
      squared = std::min(squared, toEdge(c, corners[k], corners[(k + 1) % count]));
  }
  return squared;
}

// The squared distance from the tree's node to what `near` holds, or less;
// at least `enough` when the boxes alone show that.
double GapSquared(const SegmentTree& tree, std::size_t index, int lo, int hi, const Near& near,
                  double enough) {
  const Box box = tree.BoxAt(index);
  const double boxes = BoxGapSquared(box, near.box);
  if (near.count == 0 || !(boxes < enough)) return boxes;
  double gap = std::sqrt(boxes);
  if (near.axis.x != 0 || near.axis.y != 0) {
    const double middle = Dot({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}, near.axis);
    const double half = (box.x1 - box.x0) / 2 * std::fabs(near.axis.x) +
                        (box.y1 - box.y0) / 2 * std::fabs(near.axis.y);
    gap = std::max({gap, near.lo - (middle + half), (middle - half) - near.hi});
    if (!(gap * gap < enough)) return gap * gap;
  }
  // The shape's box in the node's frame against the node's; for a small
  // node, the shape itself there.
  const std::vector<Pt>& p = *tree.p;
  const Pt start = p[tree.First(lo)];
  const Pt along = p[tree.Last(hi)] - start, across = LeftNormal(along);
  const Band& band = tree.bands[index];
  const double squared = Dot(along, along);
  double back = INFINITY, ahead = -INFINITY, below = INFINITY, above = -INFINITY;
  for (int k = 0; k < near.count; ++k) {
    const Pt w = near.corners[k] - start;
    const double at = Dot(w, along), level = Dot(w, across);
    back = std::min(back, at);
    ahead = std::max(ahead, at);
    below = std::min(below, level);
    above = std::max(above, level);
  }
  const double beyond = std::max({0.0, back - static_cast<double>(band.alongHi),
                                  static_cast<double>(band.alongLo) - ahead});
  const double outside = std::max({0.0, below - static_cast<double>(band.hi),
                                   static_cast<double>(band.lo) - above});
  if (squared > 0 && (beyond > 0 || outside > 0))
    gap = std::max(gap, std::sqrt((beyond * beyond + outside * outside) / squared));
  if (!(gap * gap < enough) || !(squared > 0) || hi - lo > kExactNodeLeaves || near.count < 2 ||
      near.count > 3)
    return gap * gap;
  Pt corners[3];
  for (int k = 0; k < near.count; ++k) {
    const Pt w = near.corners[k] - start;
    corners[k] = {Dot(w, along), Dot(w, across)};
  }
  const double exact = ShapeToBoxSquared(corners, near.count, band.alongLo, band.alongHi,
                                         band.lo, band.hi) / squared;
  return std::max(gap * gap, exact);
}

// The depth-first walk of the tree, nearer child first, through the nodes
// that lie nearer than `limit` to `near`, calling visit(segment) on their
// segments outside `skip`; visit returns true to end the walk, and Walk
// returns whether it was ended.
template <typename Visit>
bool Walk(const SegmentTree& tree, const Near& near, double limit, Skip skip, Visit visit) {
  if (tree.leaves == 0) return false;
  struct Entry {
    std::size_t index;
    int lo, hi;
    double gap;
  };
  // The tree's depth is about log2 of the leaves, far below this.
  constexpr int kStack = 128;
  Entry stack[kStack];
  int size = 0;
  const double limitSquared = limit * limit;
  stack[size++] = {0, 0, tree.leaves, GapSquared(tree, 0, 0, tree.leaves, near, limitSquared)};
  while (size > 0) {
    const Entry e = stack[--size];
    if (!(e.gap < limitSquared)) continue;
    const int first = tree.First(e.lo), end = tree.Last(e.hi);
    if (skip.Holds(first, end - 1)) continue;
    if (e.hi - e.lo == 1) {
      for (int i = first; i < end; ++i) {
        if (i >= skip.first && i <= skip.last) continue;
        if (visit(i)) return true;
      }
      continue;
    }
    if (size + 2 > kStack) return false;
    const int half = (e.hi - e.lo) / 2;
    const std::size_t leftIndex = e.index + 1;
    const std::size_t rightIndex = e.index + 2 * static_cast<std::size_t>(half);
    const Entry left{leftIndex, e.lo, e.lo + half,
                     GapSquared(tree, leftIndex, e.lo, e.lo + half, near, limitSquared)};
    const Entry right{rightIndex, e.lo + half, e.hi,
                      GapSquared(tree, rightIndex, e.lo + half, e.hi, near, limitSquared)};
    const bool leftNearer = left.gap <= right.gap;
    stack[size++] = leftNearer ? right : left;
    stack[size++] = leftNearer ? left : right;
  }
  return false;
}

// ---- Cutting the plain offset ----

struct Interval {
  double lo, hi;
};

// The part of the line a + t (b - a) with t in [0, 1] that lies nearer than
// `limit` to the segment cd: one interval, as that set is convex. Empty
// (lo >= hi) when there is none.
Interval CapsuleCut(Pt a, Pt b, Pt c, Pt d, double limit) {
  const Pt v = b - a;
  const double vv = Dot(v, v);
  Interval cut{1, 0};
  const auto take = [&](double lo, double hi) {
    lo = std::max(lo, 0.0);
    hi = std::min(hi, 1.0);
    if (lo < hi) cut = cut.lo < cut.hi ? Interval{std::min(cut.lo, lo), std::max(cut.hi, hi)}
                                       : Interval{lo, hi};
  };
  // Within `limit` of each end: |a - e + t v|^2 < limit^2.
  for (const Pt e : {c, d}) {
    const Pt w = a - e;
    const double half = Dot(w, v), rest = Dot(w, w) - limit * limit;
    const double discriminant = half * half - vv * rest;
    if (discriminant <= 0) continue;
    const double root = std::sqrt(discriminant);
    take((-half - root) / vv, (-half + root) / vv);
  }
  // Within `limit` of the segment's inside: 0 <= s(t) <= 1 along it and
  // |h(t)| < limit across it, both linear in t.
  const Pt w = d - c;
  const double ww = Dot(w, w), across = std::sqrt(ww);
  double lo = 0, hi = 1;
  const auto within = [&](double value0, double slope, double low, double high) {
    if (slope == 0) {
      if (!(value0 >= low && value0 <= high)) lo = 1, hi = 0;
      return;
    }
    double t0 = (low - value0) / slope, t1 = (high - value0) / slope;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
  };
  within(Dot(a - c, w) / ww, Dot(v, w) / ww, 0, 1);
  within(Cross(w, a - c) / across, Cross(w, v) / across, -limit, limit);
  take(lo, hi);
  return cut;
}

// Whether q lies nearer than `limit` to the segment cd.
bool InCapsule(Pt q, Pt c, Pt d, double limit) { return SegmentDistance(q, c, d) < limit; }

// One round join of the plain offset: the vertices centre + D rotated
// normal, the normal turned by turn * j / steps for j from 0 to steps.
struct JoinArc {
  Pt centre, from;  // from: D times the unit normal it starts at
  double turn = 0;
  int steps = 1;
  Pt Vertex(int j) const { return centre + Rotated(from, turn * j / steps); }
};

// Where the plain offset meets the pieces being made, in order: each part
// (a straight chord, or one chord of a join) is cut, and what is kept is
// handed on as runs of points.
class RunSink {
 public:
  virtual ~RunSink() = default;
  // A kept stretch from a to b; `joined` when it goes on from the last one
  // with nothing cut between.
  virtual void Keep(Pt a, Pt b, bool joined) = 0;
  virtual bool Full() const = 0;
};

struct Cutter {
  Cutter(const SegmentTree& t, double cutLimit, double shallowLimit, double bridgeLength,
         RunSink* runSink)
      : tree(t), limit(cutLimit), shallow(shallowLimit), bridge(bridgeLength), sink(runSink) {}

  const SegmentTree& tree;
  double limit;
  // A cut no deeper than this (its stretch no nearer than `shallow` to the
  // curve), and no longer than `bridge`, between two kept stretches is kept
  // too: such gaps come of a chord's sag or a neighbour grazing the offset
  // within the margin, and would break one piece into many.
  double shallow;
  double bridge;
  double resolution = kCutResolution;
  RunSink* sink;
  // The tests of a segment against a part of the offset so far; past
  // kMostCutTests the cut stops.
  long long tests = 0;
  bool Stopped() const { return tests > kMostCutTests || sink->Full(); }

  // Every stretch of the plain offset is handed to Kept or Cut in order.
  bool lastKept = true;  // nothing is cut before the plain offset's start
  struct GapPart {
    Pt a, b;
    Skip skip;
  };
  bool tracking = false;  // the gap follows a kept stretch and is short enough
  std::vector<GapPart> gap;
  double gapLength = 0;

  void Kept(Pt a, Pt b) {
    bool joined = lastKept;
    if (!joined && tracking && Bridges()) {
      for (const GapPart& part : gap) sink->Keep(part.a, part.b, true);
      joined = true;
    }
    sink->Keep(a, b, joined);
    lastKept = true;
    tracking = true;
    gap.clear();
    gapLength = 0;
  }

  void Cut(Pt a, Pt b, Skip skip) {
    lastKept = false;
    if (!tracking) return;
    gapLength += Length(b - a);
    if (gapLength > bridge) {
      tracking = false;
      gap.clear();
      return;
    }
    gap.push_back({a, b, skip});
  }

  bool Bridges() {
    Interval cut{0, 0};
    for (const GapPart& part : gap) {
      if (Blocker(part.a, part.b, part.skip, shallow, &cut)) return false;
    }
    return true;
  }

  // The first segment outside `skip` found nearer than `within` to the
  // stretch ab, and the part of ab it cuts (in ab's own t); false when none.
  bool Blocker(Pt a, Pt b, Skip skip, double within, Interval* cut) {
    const std::vector<Pt>& p = *tree.p;
    const double length = Length(b - a);
    return Walk(tree, NearStretch(a, b), within, skip, [&](int i) {
      if (++tests > kMostCutTests) return true;
      const Interval c = CapsuleCut(a, b, p[i], p[i + 1], within);
      if (!((c.hi - c.lo) * length > resolution)) return false;
      *cut = c;
      return true;
    });
  }

  // The straight stretch from a to b, cut.
  void Chord(Pt a, Pt b, Skip skip) {
    if (a == b) return;
    const Pt v = b - a;
    struct Part {
      double lo, hi;
      bool cut;  // known to be cut: to be reported, in its place
    };
    const auto at = [&](double t) { return t == 0 ? a : t == 1 ? b : a + t * v; };
    std::vector<Part> pending{{0, 1, false}};
    int budget = kPartBudget;
    while (!pending.empty() && !Stopped()) {
      const Part part = pending.back();
      pending.pop_back();
      const Pt pa = at(part.lo), pb = at(part.hi);
      Interval cut{0, 0};
      if (part.cut || --budget < 0 || Length(pb - pa) <= resolution) {
        Cut(pa, pb, skip);
      } else if (!Blocker(pa, pb, skip, limit, &cut)) {
        Kept(pa, pb);
      } else {
        // In order: what comes before the cut, the cut, what comes after.
        const double span = part.hi - part.lo;
        const double from = part.lo + cut.lo * span, to = part.lo + cut.hi * span;
        if (to < part.hi) pending.push_back({to, part.hi, false});
        pending.push_back({from, to, true});
        if (from > part.lo) pending.push_back({part.lo, from, false});
      }
    }
  }

  // The chords of a join from `from` to `to`, cut.
  void CutChords(const JoinArc& arc, int from, int to, Skip skip) {
    for (int j = from; j < to; ++j) {
      if (!tracking) {
        lastKept = false;
        return;
      }
      Cut(arc.Vertex(j), arc.Vertex(j + 1), skip);
    }
  }

  struct Group {
    int from, to;  // chords from to to - 1 (chord j joins vertices j and j + 1)
  };

  // The chords of the join that lie wholly within the reach of one of the
  // curve's vertices near its own (of which the cuts of a zigzag's or a
  // ripple's joins are mostly made), in order, as merged ranges: the arc's
  // vertices within a vertex's reach make one range of angles. The vertices
  // looked at are the nearest kNearVertices on either side, then pairs at
  // offsets growing by half each time, so that cusps bunched at any scale
  // are found in about 2 log of their count.
  std::vector<Group> NearCuts(const JoinArc& arc, int vertex) const {
    const std::vector<Pt>& p = *tree.p;
    const double radius = Length(arc.from);
    const double start = std::atan2(arc.from.y, arc.from.x);
    const long long last = static_cast<long long>(p.size()) - 1;
    std::vector<Group> cuts;
    std::vector<long long> near;
    const auto add = [&](long long j) {
      if (j >= 0 && j <= last) near.push_back(j);
    };
    for (long long step = 1; step <= kFarthestNearVertex;
         step = step < kNearVertices ? step + 1 : step + step / 2) {
      add(vertex - step);
      add(vertex + step);
      if (step >= kNearVertices) add(vertex - step - 1), add(vertex + step + 1);
    }
    for (const long long index : near) {
      const Pt pj = p[static_cast<std::size_t>(index)];
      const Pt w = pj - arc.centre;
      const double d = Length(w);
      if (!(d > 0) || d >= radius + limit || radius >= d + limit) continue;
      const double cosine = (radius * radius + d * d - limit * limit) / (2 * radius * d);
      if (!(cosine > -1 && cosine < 1)) continue;
      const double half = std::acos(cosine), toward = std::atan2(w.y, w.x);
      for (int wrap = -1; wrap <= 1; ++wrap) {
        const double a = (toward - half + 2 * M_PI * wrap - start) * arc.steps / arc.turn;
        const double b = (toward + half + 2 * M_PI * wrap - start) * arc.steps / arc.turn;
        const double lo = std::max(std::min(a, b), 0.0);
        const double hi = std::min(std::max(a, b), static_cast<double>(arc.steps));
        if (!(lo <= hi)) continue;
        // Within [0, steps], so both convert; the ends are checked as the
        // cut checks them, against rounding.
        int first = static_cast<int>(std::ceil(lo)), end = static_cast<int>(std::floor(hi));
        while (first <= end && !(Length(arc.Vertex(first) - pj) < limit)) ++first;
        while (end >= first && !(Length(arc.Vertex(end) - pj) < limit)) --end;
        if (end > first) cuts.push_back({first, end});
      }
    }
    std::sort(cuts.begin(), cuts.end(),
              [](const Group& x, const Group& y) { return x.from < y.from; });
    std::vector<Group> merged;
    for (const Group& cut : cuts) {
      if (!merged.empty() && cut.from <= merged.back().to) {
        merged.back().to = std::max(merged.back().to, cut.to);
      } else {
        merged.push_back(cut);
      }
    }
    return merged;
  }

  // A round join about the curve's vertex `vertex`, chord by chord: first
  // the chords its near vertices reach, then in groups of chords while a
  // group lies wholly on one side of the limit.
  void Join(const JoinArc& arc, Skip skip, int vertex) {
    // Groups turn by at most a quarter, so that the triangle of their ends
    // and their end tangents' crossing holds them. Cut ranges stand in the
    // list as groups of negative numbers, -from - 1 to -to - 1.
    const int quarter =
        std::max(1, static_cast<int>(arc.steps * (M_PI / 2) / std::fabs(arc.turn)));
    std::vector<Group> pending;
    const auto keepGroups = [&](int from, int to) {
      for (int end = to; end > from; end -= quarter)
        pending.push_back({std::max(from, end - quarter), end});
    };
    const std::vector<Group> cuts = NearCuts(arc, vertex);
    int end = arc.steps;
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
      keepGroups(cut->to, end);
      pending.push_back({-cut->from - 1, -cut->to - 1});
      end = cut->from;
    }
    keepGroups(0, end);
    int budget = kPartBudget;
    const std::vector<Pt>& p = *tree.p;
    while (!pending.empty() && !Stopped()) {
      const Group g = pending.back();
      pending.pop_back();
      if (g.from < 0) {
        CutChords(arc, -g.from - 1, -g.to - 1, skip);
        continue;
      }
      if (--budget < 0) {
        CutChords(arc, g.from, g.to, skip);
        continue;
      }
      if (g.to - g.from == 1) {
        Chord(arc.Vertex(g.from), arc.Vertex(g.to), skip);
        continue;
      }
      const Pt first = arc.Vertex(g.from), last = arc.Vertex(g.to);
      const double half = std::fabs(arc.turn) * (g.to - g.from) / arc.steps / 2;
      const Pt tip = arc.centre + (1 / std::cos(half)) *
                                      Rotated(arc.from, arc.turn * (g.from + g.to) / 2 / arc.steps);
      // The group lies between its chord's line and the parallel through the
      // tip, on the far side from the centre.
      const Pt axis = Unit(tip - arc.centre);
      const Near near{Widened(BoxOf(first, last), tip),
                      axis,
                      std::min(Dot(first, axis), Dot(last, axis)),
                      Dot(tip, axis),
                      {first, tip, last},
                      3};
      // The first segment nearer than the limit, and one whose reach holds
      // the whole group if the next few segments looked at give one.
      int blocker = -1, looks = 0;
      bool covered = false;
      Walk(tree, near, limit, skip, [&](int i) {
        if (++tests > kMostCutTests) return true;
        const Pt c = p[i], d = p[i + 1];
        const bool inFirst = InCapsule(first, c, d, limit), inLast = InCapsule(last, c, d, limit);
        const bool inTip = InCapsule(tip, c, d, limit);
        covered = inFirst && inLast && inTip;
        const bool reaches = inFirst || inLast || inTip ||
                          (blocker < 0 && TriangleDistance(c, d, first, tip, last) < limit);
        if (reaches && blocker < 0) blocker = i;
        return covered || (blocker >= 0 && ++looks > kCoverLooks);
      });
      if (blocker < 0) {
        for (int j = g.from; j < g.to; ++j) Kept(arc.Vertex(j), arc.Vertex(j + 1));
        continue;
      }
      if (covered) {
        CutChords(arc, g.from, g.to, skip);
        continue;
      }
      const Pt c = p[blocker], d = p[blocker + 1];
      // The chords at either end whose two vertices both lie in the
      // blocker's reach are cut (its reach is convex); the rest go on.
      int from = g.from, to = g.to;
      while (from < to && InCapsule(arc.Vertex(from), c, d, limit) &&
             InCapsule(arc.Vertex(from + 1), c, d, limit)) {
        ++from;
      }
      while (to > from && InCapsule(arc.Vertex(to), c, d, limit) &&
             InCapsule(arc.Vertex(to - 1), c, d, limit)) {
        --to;
      }
      if (from == g.from && to == g.to) {
        const int middle = g.from + (g.to - g.from) / 2;
        pending.push_back({middle, g.to});
        pending.push_back({g.from, middle});
        continue;
      }
      // Groups of no chord stand for the cut chords, in their place.
      CutChords(arc, g.from, from, skip);
      if (to < g.to) pending.push_back({-to - 1, -g.to - 1});
      if (to > from) pending.push_back({from, to});
    }
  }

  // The distance from the segment ab to the triangle pqr (0 when they meet).
  static double TriangleDistance(Pt a, Pt b, Pt p, Pt q, Pt r) {
    const auto inside = [&](Pt x) {
      const double d1 = Cross(q - p, x - p), d2 = Cross(r - q, x - q), d3 = Cross(p - r, x - r);
      return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
    if (inside(a) || inside(b)) return 0;
    return std::min({SegmentsDistance(a, b, p, q), SegmentsDistance(a, b, q, r),
                     SegmentsDistance(a, b, r, p)});
  }
};

// ---- The plain offset, part by part ----

// What the plain offset does at one vertex of the curve: passes through one
// point, jumps straight from `first` to `last` (the cut takes that stretch
// where it passes the vertex), or rounds the corner with a join.
struct Corner {
  Pt first{0, 0}, last{0, 0};
  bool join = false;
  JoinArc arc;
};

struct PlainOffset {
  const BaseCurve& base;
  double D;
  double distance;
  double turnLimit;
  int segments;  // segment s joins p[s] and p[s + 1]
  int vertices;  // a closed curve's last vertex is its first

  PlainOffset(const BaseCurve& curve, double d)
      : base(curve),
        D(d),
        distance(std::fabs(d)),
        turnLimit(MaxTurn(std::fabs(d))),
        segments(static_cast<int>(curve.p.size()) - 1),
        vertices(curve.closed ? segments : segments + 1) {}

  Pt Chord(int s) const { return base.p[s + 1] - base.p[s]; }
  // The segments before and after vertex k; -1 at an open curve's ends.
  int Before(int k) const { return k > 0 ? k - 1 : base.closed ? segments - 1 : -1; }
  int After(int k) const { return k < segments ? k : -1; }

  // The plain normal offset's way round vertex k: one vertex where the
  // curve turns little, a round join on the outer side of a corner; on its
  // inner side the crossing of the neighbouring segments' offsets where both
  // reach it, else their two offset ends. An open curve's ends give their
  // exact normals' points, then turn to their chords' normals.
  Corner At(int k) const {
    const int before = Before(k), after = After(k);
    const bool end = before < 0 || after < 0;
    const double lengthIn = before < 0 ? 0 : Length(Chord(before));
    const double lengthOut = after < 0 ? 0 : Length(Chord(after));
    const Pt in = before < 0 ? base.startTangent : (1 / lengthIn) * Chord(before);
    const Pt leaving = after < 0 ? base.endTangent : (1 / lengthOut) * Chord(after);
    const Pt normalIn = LeftNormal(in), normalOut = LeftNormal(leaving);
    const Pt p = base.p[k];
    const double turn = std::atan2(Cross(in, leaving), Dot(in, leaving));
    // On the inner side the neighbouring segments' offsets cross this far
    // from the corner along each segment.
    const double miterBack = distance * std::tan(std::fabs(turn) / 2);
    Corner corner;
    if (std::fabs(turn) <= turnLimit && !end) {
      corner.first = corner.last = p + D * Unit(normalIn + normalOut);
    } else if (D * turn > 0 && !end && miterBack <= std::min(lengthIn, lengthOut)) {
      const Pt miter = (D / (1 + Dot(normalIn, normalOut))) * (normalIn + normalOut);
      corner.first = corner.last = p + miter;
    } else if (D * turn < 0) {
      int steps = 1;
      TruncateToInt(std::ceil(std::fabs(turn) / turnLimit), &steps);
      corner.join = true;
      corner.arc = {p, D * normalIn, turn, std::max(1, steps)};
      corner.first = corner.arc.Vertex(0);
      corner.last = corner.arc.Vertex(corner.arc.steps);
    } else if (end && std::fabs(turn) <= turnLimit) {
      // On the inner side of an open end the exact normal's point stands
      // alone: the end chord's own normal point lies a little behind it,
      // and going there and back would fold the offset on itself.
      corner.first = corner.last = p + D * (before < 0 ? normalIn : normalOut);
    } else {
      corner.first = p + D * normalIn;
      corner.last = p + D * normalOut;
    }
    return corner;
  }

  // How vertex v between segments v - 1 and v bends, for QuietStretch: its
  // turn, or -1 where it bends toward the offset more tightly than |D| (a
  // round of radius |D| would not fit in half of either segment).
  float Bend(int v) const {
    const Pt in = Chord(v - 1), out = Chord(v);
    const double turn = std::atan2(Cross(in, out), Dot(in, out));
    const bool toward = D * turn > 0;
    const double reach = distance * std::tan(std::fabs(turn) / 2);
    if (toward && !(reach <= std::min(Length(in), Length(out)) / 2)) return -1;
    return static_cast<float>(std::fabs(turn));
  }
};

// The stretch of curve around each segment, taken in order, that turns by
// at most kQuietTurn and never toward the offset more tightly than |D|: by
// the comparison of a curve bending at most that tightly with the circle of
// radius |D|, none of it comes nearer than |D| (less the chords' tolerance)
// to the plain offset of that segment, so the cut passes it over. Two
// pointers that only move forward keep the work linear.
struct QuietStretch {
  const std::vector<float>& bends;  // per vertex, PlainOffset::Bend
  int segments;
  int at = -1;
  int back = 0, ahead = 0;  // the stretch: segments back to ahead
  double backTurn = 0, aheadTurn = 0;

  Skip Around(int s) {
    if (at < 0 || s != at + 1) {
      back = ahead = s;
      backTurn = aheadTurn = 0;
    } else {
      const float bend = bends[static_cast<std::size_t>(s)];
      if (bend < 0) {
        back = s, backTurn = 0;
      } else {
        backTurn += bend;
        while (backTurn > kQuietTurn && back < s)
          backTurn -= bends[static_cast<std::size_t>(++back)];
      }
      if (ahead >= s) {
        aheadTurn -= std::max(0.0f, bend);
      } else {
        ahead = s, aheadTurn = 0;
      }
    }
    at = s;
    while (ahead + 1 < segments) {
      const float bend = bends[static_cast<std::size_t>(ahead + 1)];
      if (bend < 0 || aheadTurn + bend > kQuietTurn) break;
      aheadTurn += bend;
      ++ahead;
    }
    return {back, ahead};
  }
};

// How a cut of the plain offset ended.
struct CutEnd {
  bool endKept;  // its last point is kept
  bool stopped;  // it took more than kMostCutTests tests
};

// Cuts the plain offset of the curve at D, part by part in order, into the
// sink.
CutEnd CutPlainOffset(const BaseCurve& base, double D, const SegmentTree& tree, RunSink* sink) {
  const PlainOffset plain(base, D);
  std::vector<float> bends(base.p.size(), -1);
  for (int v = 1; v < plain.segments; ++v) bends[static_cast<std::size_t>(v)] = plain.Bend(v);
  QuietStretch quiet{bends, plain.segments};
  const double margin = CutMargin(plain.distance);
  Cutter cutter(tree, plain.distance - margin, plain.distance - 2 * margin,
                2 * plain.distance * plain.turnLimit, sink);
  const Corner start = plain.At(0);
  Corner corner = start;
  for (int k = 0; k < plain.vertices && !cutter.Stopped(); ++k) {
    // A join passes over its own two segments, which turn away from it.
    const int before = plain.Before(k), after = plain.After(k);
    if (corner.join) {
      const int lo = before >= 0 && (after < 0 || before + 1 == after) ? before : after;
      cutter.Join(corner.arc, Skip{lo, after >= 0 ? after : before}, k);
    } else if (!(corner.first == corner.last)) {
      cutter.Chord(corner.first, corner.last, Skip{});
    }
    if (after < 0) break;
    const Corner next = k + 1 < plain.vertices ? plain.At(k + 1) : start;
    cutter.Chord(corner.last, next.first, quiet.Around(after));
    corner = next;
  }
  return {cutter.lastKept, cutter.tests > kMostCutTests};
}

// ---- The kept runs gathered into pieces ----

// Where the segments ab and cd cross, when they do.
bool Crossing(Pt a, Pt b, Pt c, Pt d, Pt* at) {
  if (!Meet(a, b, c, d)) return false;
  const double denominator = Cross(b - a, d - c);
  const double t = denominator != 0 ? Cross(c - a, d - c) / denominator : 0;
  *at = a + std::clamp(t, 0.0, 1.0) * (b - a);
  return true;
}

// The length of the polyline from point `at` on its segment from vertex
// from - 1 to vertex `from`, on to its end.
double LengthOn(const std::vector<Pt>& path, std::size_t from, Pt at) {
  double length = from < path.size() ? Length(path[from] - at) : 0;
  for (std::size_t k = from + 1; k < path.size(); ++k) length += Length(path[k] - path[k - 1]);
  return length;
}

// Whether a join at `at` makes the piece go on further than it reaches now:
// the run from `at` (its vertex runFrom on) is longer than what the piece
// loses beyond `at` (its vertex pieceFrom on). A run that does not is a
// copy alongside the piece's end, and joining it would wear the piece away.
bool Grows(const std::vector<Pt>& piece, std::size_t pieceFrom, const std::vector<Pt>& run,
           std::size_t runFrom, Pt at) {
  return LengthOn(run, runFrom, at) > LengthOn(piece, pieceFrom, at);
}

// Joins `run` to the end of `piece` where the piece's last segments cross
// the run's first ones: the piece runs to the crossing, the run on from it.
// False, with nothing changed, when they do not cross, or where the run
// would not take the piece further.
bool JoinAtCrossing(std::vector<Pt>* piece, const std::vector<Pt>& run) {
  std::vector<Pt>& a = *piece;
  const int na = static_cast<int>(a.size()), nb = static_cast<int>(run.size());
  Box tail = BoxOf(a[na - 1], a[na - 1]);
  for (int i = na - 1; i >= 1 && i >= na - kJoinSegments; --i) tail = Widened(tail, a[i - 1]);
  for (int j = 0; j + 1 < nb && j < kJoinSegments; ++j) {
    if (BoxGapSquared(BoxOf(run[j], run[j + 1]), tail) > 0) continue;
    for (int i = na - 1; i >= 1 && i >= na - kJoinSegments; --i) {
      Pt at{0, 0};
      if (!Crossing(a[i - 1], a[i], run[j], run[j + 1], &at)) continue;
      if (!Grows(a, static_cast<std::size_t>(i), run, static_cast<std::size_t>(j) + 1, at))
        return false;
      a.resize(static_cast<std::size_t>(i));
      a.push_back(at);
      a.insert(a.end(), run.begin() + j + 1, run.end());
      return true;
    }
  }
  return false;
}

// The point of ab nearest q.
Pt NearestOn(Pt q, Pt a, Pt b) {
  const Pt v = b - a;
  const double vv = Dot(v, v);
  return vv > 0 ? a + std::clamp(Dot(q - a, v) / vv, 0.0, 1.0) * v : a;
}

// Joins `run` to the end of `piece` where the two come within `gap` of
// each other near the piece's end and the run's start without crossing:
// runs that overlap along a stretch of the offset, as the joins of a
// zigzag's many cusps do, each a sliver within the cut's margin of the next.
bool JoinNear(std::vector<Pt>* piece, const std::vector<Pt>& run, double gap) {
  std::vector<Pt>& a = *piece;
  const int na = static_cast<int>(a.size()), nb = static_cast<int>(run.size());
  double best = gap;
  int cutAfter = -1, goOn = -1;  // keep a[0..cutAfter], the point at, then run[goOn..]
  Pt at{0, 0};
  for (int i = na - 1; i >= 1 && i >= na - kNearSegments; --i) {
    for (int j = 0; j < nb && j <= kNearSegments; ++j) {
      const Pt onPiece = NearestOn(run[j], a[i - 1], a[i]);
      const double d = Length(run[j] - onPiece);
      if (d <= best) best = d, cutAfter = i - 1, goOn = j, at = onPiece;
      if (j + 1 >= nb) continue;
      const Pt onRun = NearestOn(a[i], run[j], run[j + 1]);
      const double e = Length(a[i] - onRun);
      if (e <= best) best = e, cutAfter = i, goOn = j + 1, at = onRun;
    }
  }
  if (cutAfter < 0) return false;
  // A copy alongside the piece's end is taken in by it when it ends near it.
  if (!Grows(a, static_cast<std::size_t>(cutAfter) + 1, run, static_cast<std::size_t>(goOn), at)) {
    for (int i = na - 1; i >= 1 && i >= na - kJoinSegments; --i) {
      if (SegmentDistance(run.back(), a[i - 1], a[i]) <= gap) return true;
    }
    return false;
  }
  a.resize(static_cast<std::size_t>(cutAfter) + 1);
  if (!(a.back() == at)) a.push_back(at);
  for (int j = goOn; j < nb; ++j) {
    if (!(a.back() == run[j])) a.push_back(run[j]);
  }
  return true;
}

// Where the polyline passes within `gap` of q, nearest: the point and the
// vertex after it; false when it does not.
bool NearestAlong(const std::vector<Pt>& path, Pt q, double gap, Pt* at, std::size_t* after) {
  double best = gap;
  bool found = false;
  for (std::size_t j = 1; j < path.size(); ++j) {
    const Pt on = NearestOn(q, path[j - 1], path[j]);
    const double d = Length(q - on);
    if (d <= best) best = d, *after = j, *at = on, found = true;
  }
  return found;
}

// Whether the run up to its vertex `upTo` lies within `gap` of the piece,
// run back from the piece's end: a copy of it alongside. Both are walked
// back together, the piece at most kJoinSegments segments for each vertex
// of the run, so that it costs about the run's length.
bool CopyBehind(const std::vector<Pt>& piece, const std::vector<Pt>& run, std::size_t upTo,
                double gap) {
  std::size_t i = piece.size() - 1;  // segment i - 1 to i of the piece
  for (std::size_t j = upTo; j-- > 0;) {
    int skipped = 0;
    while (SegmentDistance(run[j], piece[i - 1], piece[i]) > gap) {
      if (i == 1 || ++skipped > kJoinSegments) return false;
      --i;
    }
  }
  return true;
}

// Joins `run` to the end of `piece` where the piece ends within `gap` of
// the run's inside and the run before that point is a copy of the piece:
// runs of near copies of one stretch of offset, as the joins of cusps
// bunched far closer together than |D| make, each reaching a little further
// than the one before.
bool JoinAlong(std::vector<Pt>* piece, const std::vector<Pt>& run, double gap) {
  Pt at{0, 0};
  std::size_t goOn = 0;
  if (piece->size() < 2 || !NearestAlong(run, piece->back(), gap, &at, &goOn) ||
      !CopyBehind(*piece, run, goOn, gap)) {
    return false;
  }
  if (!(piece->back() == at)) piece->push_back(at);
  piece->insert(piece->end(), run.begin() + static_cast<std::ptrdiff_t>(goOn), run.end());
  return true;
}

// Joins `next` to the end of `piece` when they belong together: where they
// cross, where their ends lie within `gap`, or where they come that near.
bool Joins(std::vector<Pt>* piece, const std::vector<Pt>& next, double gap) {
  if (JoinAtCrossing(piece, next)) return true;
  if (Length(piece->back() - next.front()) <= gap) {
    piece->insert(piece->end(), next.begin() + 1, next.end());
    return true;
  }
  return JoinNear(piece, next, gap) || JoinAlong(piece, next, gap);
}

// Joins pieces whose end meets another's start, as Joins finds it, but
// never along the other's inside: where the plain offset leaves a loop of
// the curve and comes back to it later, the kept stretches of the loop's
// inside come apart in the order of the plain offset. Only for a few
// pieces: many come of curves whose pieces are far apart.
constexpr std::size_t kMostLinkedPieces = 256;
constexpr std::size_t kMostLinkWork = 1 << 24;  // pieces times their points

void LinkPieces(std::vector<std::vector<Pt>>* pieces, double gap) {
  std::vector<std::vector<Pt>>& all = *pieces;
  std::size_t points = 0;
  for (const std::vector<Pt>& piece : all) points += piece.size();
  if (all.size() < 2 || all.size() * points > kMostLinkWork) return;
  bool linked = true;
  for (std::size_t round = 0; linked && round < kMostLinkedPieces; ++round) {
    linked = false;
    for (std::size_t i = 0; i < all.size() && !linked; ++i) {
      for (std::size_t j = 0; j < all.size() && !linked; ++j) {
        if (i == j) continue;
        std::vector<Pt>& piece = all[i];
        const std::vector<Pt>& other = all[j];
        Pt at{0, 0};
        std::size_t goOn = 0;
        if (JoinAtCrossing(&piece, other) || JoinNear(&piece, other, gap)) {
          linked = true;
        } else if (Length(piece.back() - other.front()) <= gap) {
          piece.insert(piece.end(), other.begin() + 1, other.end());
          linked = true;
        } else if (NearestAlong(other, piece.back(), gap, &at, &goOn) && goOn + 1 < other.size() &&
                   CopyBehind(piece, other, goOn, gap)) {
          if (!(piece.back() == at)) piece.push_back(at);
          piece.insert(piece.end(), other.begin() + static_cast<std::ptrdiff_t>(goOn), other.end());
          linked = true;
        }
        if (linked) all.erase(all.begin() + static_cast<std::ptrdiff_t>(j));
      }
    }
  }
}

// Drops the pieces that lie wholly within `gap` of longer ones: near copies
// of a stretch of the offset that the cut's margin let through beside it.
void DropCopies(std::vector<std::vector<Pt>>* pieces, double gap) {
  const std::size_t count = pieces->size();
  if (count < 2) return;
  // All pieces end to end in one tree; the segments from one piece's end to
  // the next one's start are not theirs and are passed over.
  std::vector<Pt> all;
  std::vector<std::size_t> owner;  // per segment of `all`, its piece
  std::vector<double> lengths(count, 0);
  for (std::size_t k = 0; k < count; ++k) {
    const std::vector<Pt>& piece = (*pieces)[k];
    for (std::size_t i = 0; i < piece.size(); ++i) {
      if (i > 0) lengths[k] += Length(piece[i] - piece[i - 1]);
      all.push_back(piece[i]);
      owner.push_back(i + 1 < piece.size() ? k : count);
    }
  }
  std::vector<std::size_t> order(count);
  for (std::size_t k = 0; k < count; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return lengths[a] > lengths[b]; });
  std::vector<std::size_t> rankOf(count + 1, count);
  for (std::size_t rank = 0; rank < count; ++rank) rankOf[order[rank]] = rank;
  std::vector<char> dropped(count + 1, 0);
  dropped[count] = 1;
  const SegmentTree tree = TreeOf(all);
  for (std::size_t rank = 1; rank < count; ++rank) {
    const std::size_t k = order[rank];
    bool covered = true;
    for (const Pt& q : (*pieces)[k]) {
      covered = Walk(tree, NearBox(BoxOf(q, q)), gap, Skip{}, [&](int i) {
        const std::size_t other = owner[static_cast<std::size_t>(i)];
        return !dropped[other] && rankOf[other] < rank &&
               SegmentDistance(q, all[static_cast<std::size_t>(i)],
                               all[static_cast<std::size_t>(i) + 1]) <= gap;
      });
      if (!covered) break;
    }
    dropped[k] = covered;
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (dropped[k]) continue;
    if (kept != k) (*pieces)[kept] = std::move((*pieces)[k]);
    ++kept;
  }
  pieces->resize(kept);
}

// Closes a piece whose end comes round past its start (or stops just short
// of it): cut where its last segments cross its first, when what lies
// between is longer than the two ends cut off (else the crossing is a small
// loop, which CutLoops takes out), or ended at its start when the two lie
// within `gap`.
void CloseOnItself(std::vector<Pt>* piece, double gap) {
  std::vector<Pt>& a = *piece;
  const int n = static_cast<int>(a.size());
  if (n < 4 || a.front() == a.back()) return;
  std::vector<double> along(static_cast<std::size_t>(n), 0);  // length up to vertex k
  for (int k = 1; k < n; ++k) along[k] = along[k - 1] + Length(a[k] - a[k - 1]);
  for (int j = 0; j + 1 < n && j < kJoinSegments; ++j) {
    for (int i = n - 1; i >= 1 && i >= n - kJoinSegments; --i) {
      Pt at{0, 0};
      if (i - 1 <= j + 1 || !Crossing(a[i - 1], a[i], a[j], a[j + 1], &at)) continue;
      const double ends = along[j + 1] + (along[n - 1] - along[i - 1]);
      if (!(along[i - 1] - along[j + 1] > ends)) continue;
      std::vector<Pt> closed{at};
      closed.insert(closed.end(), a.begin() + j + 1, a.begin() + i);
      closed.push_back(at);
      a = std::move(closed);
      return;
    }
  }
  if (Length(a.back() - a.front()) <= gap) a.push_back(a.front());
}

// The kept runs gathered into pieces as they come. Where a loop of the
// plain offset was cut, the run before it crosses one of the next few runs
// (those between are slivers of the loop that lie within the cut's margin);
// runs that nearly touch are one piece too. Only the pieces and a few runs
// ahead are held.
class PieceSink : public RunSink {
 public:
  // `expected`: the vertices the offset is expected to take, the room the
  // first run and each new piece are given: a curve offset whole makes
  // about as many as it has, a few more at its joins.
  PieceSink(double joinGap, std::size_t expected) : joinGap_(joinGap), expected_(expected) {}

  // The first stretch is `joined` when it starts at the plain offset's start.
  void Keep(Pt a, Pt b, bool joined) override {
    if (!first_) startsAtStart_ = joined, first_ = true;
    kept_ += 2;
    if (joined && !run_.empty()) {
      run_.push_back(b);
      return;
    }
    Flush();
    if (!reserved_) run_.reserve(expected_), reserved_ = true;
    run_.push_back(a);
    run_.push_back(b);
  }
  bool Full() const override { return kept_ > static_cast<std::size_t>(kMaxOffsetVertices); }

  // The pieces, the last run placed; a closed curve's last piece joined to
  // its first where the cut left them one.
  std::vector<std::vector<Pt>> Finish(bool closed, bool endsAtEnd) {
    Flush();
    while (!ahead_.empty()) Place();
    if (!pieces_.empty()) LetSpareGo(&pieces_.back());
    if (closed && pieces_.size() > 1 && startsAtStart_ && endsAtEnd) {
      std::vector<Pt>& last = pieces_.back();
      last.insert(last.end(), pieces_.front().begin() + 1, pieces_.front().end());
      pieces_.front() = std::move(last);
      pieces_.pop_back();
    } else if (closed && pieces_.size() > 1 && Joins(&pieces_.back(), pieces_.front(), joinGap_)) {
      pieces_.front() = std::move(pieces_.back());
      pieces_.pop_back();
    }
    return std::move(pieces_);
  }

 private:
  // Room far beyond what a run or a piece took is let go; a copy of it is
  // made for that, so not for a little.
  static void LetSpareGo(std::vector<Pt>* points) {
    if (points->capacity() > 2 * points->size() + 1024) points->shrink_to_fit();
  }

  void Flush() {
    if (run_.empty()) return;
    LetSpareGo(&run_);
    ahead_.push_back(std::move(run_));
    run_.clear();
    if (ahead_.size() > kLookAhead) Place();
  }

  // A new piece from `run`, given room for all the vertices the curve's
  // size leads one to expect that the pieces so far have not taken, so that
  // it grows without copies; the piece before is done, and its spare room
  // let go.
  void StartPiece(std::vector<Pt>&& run) {
    std::size_t placed = 0;
    for (std::vector<Pt>& piece : pieces_) placed += piece.size();
    if (!pieces_.empty()) LetSpareGo(&pieces_.back());
    const std::size_t room = expected_ > placed ? expected_ - placed : 0;
    if (run.capacity() >= room) {
      pieces_.push_back(std::move(run));
      return;
    }
    pieces_.emplace_back();
    pieces_.back().reserve(room);
    pieces_.back().insert(pieces_.back().end(), run.begin(), run.end());
    std::vector<Pt>().swap(run);
  }

  void Place() {
    if (pieces_.empty()) {
      StartPiece(std::move(ahead_.front()));
      ahead_.pop_front();
      return;
    }
    std::vector<Pt>& piece = pieces_.back();
    for (std::size_t k = 0; k < ahead_.size() && k < kLookAhead; ++k) {
      if (!JoinAtCrossing(&piece, ahead_[k])) continue;
      ahead_.erase(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(k) + 1);
      return;
    }
    if (!Joins(&piece, ahead_.front(), joinGap_)) StartPiece(std::move(ahead_.front()));
    ahead_.pop_front();
  }

  double joinGap_;
  std::size_t expected_;
  bool reserved_ = false;
  std::vector<Pt> run_;
  std::deque<std::vector<Pt>> ahead_;
  std::vector<std::vector<Pt>> pieces_;
  std::size_t kept_ = 0;
  bool first_ = false;
  bool startsAtStart_ = false;
};

// Whether anything of the offset is kept at all: the first kept stretch
// ends the cut.
class AnySink : public RunSink {
 public:
  void Keep(Pt, Pt, bool) override { found = true; }
  bool Full() const override { return found; }
  bool found = false;
};

// The crossings of a polyline with itself (segments i < j, not neighbours;
// for a closed one not its first and last either), at most kMostCrossings:
// the pairs of the tree's nodes whose boxes overlap, walked together, so
// that a curve that never comes back near itself costs about one look at
// each node.
struct SelfCrossingWalk {
  const SegmentTree& tree;
  const std::vector<Pt>& path;
  bool closed;
  std::vector<std::pair<int, int>> crossings;

  struct Node {
    std::size_t index;
    int lo, hi;
  };
  static Node Left(Node n) { return {n.index + 1, n.lo, n.lo + (n.hi - n.lo) / 2}; }
  static Node Right(Node n) {
    const int half = (n.hi - n.lo) / 2;
    return {n.index + 2 * static_cast<std::size_t>(half), n.lo + half, n.hi};
  }
  bool Full() const { return crossings.size() >= kMostCrossings; }

  void Pairs(Node a, Node b) {
    const int segments = tree.segments;
    for (int i = tree.First(a.lo); i < tree.Last(a.hi) && !Full(); ++i) {
      const Box box = BoxOf(path[i], path[i + 1]);
      for (int j = std::max(tree.First(b.lo), i + 2); j < tree.Last(b.hi); ++j) {
        if (closed && i == 0 && j == segments - 1) continue;
        if (BoxGapSquared(box, BoxOf(path[j], path[j + 1])) > 0) continue;
        if (Meet(path[i], path[i + 1], path[j], path[j + 1])) crossings.push_back({i, j});
      }
    }
  }

  // Nodes a and b, all of a's segments before b's.
  void Across(Node a, Node b, int depth) {
    if (Full() || BoxGapSquared(tree.BoxAt(a.index), tree.BoxAt(b.index)) > 0) return;
    const bool aLeaf = a.hi - a.lo == 1, bLeaf = b.hi - b.lo == 1;
    if ((aLeaf && bLeaf) || depth > 2 * kTreeDepth) return Pairs(a, b);
    if (!aLeaf && (bLeaf || a.hi - a.lo >= b.hi - b.lo)) {
      Across(Left(a), b, depth + 1);
      Across(Right(a), b, depth + 1);
    } else {
      Across(a, Left(b), depth + 1);
      Across(a, Right(b), depth + 1);
    }
  }

  void Within(Node n, int depth) {
    if (Full()) return;
    if (n.hi - n.lo == 1 || depth > kTreeDepth) return Pairs(n, n);
    Within(Left(n), depth + 1);
    Within(Right(n), depth + 1);
    Across(Left(n), Right(n), depth + 1);
  }
};

std::vector<std::pair<int, int>> SelfCrossings(const std::vector<Pt>& path, bool closed) {
  if (path.size() < 4) return {};
  const SegmentTree tree = TreeOf(path);
  SelfCrossingWalk walk{tree, path, closed, {}};
  walk.Within({0, 0, tree.leaves}, 0);
  std::sort(walk.crossings.begin(), walk.crossings.end());
  return std::move(walk.crossings);
}

// Counts over segment numbers, to ask whether any of a range is taken.
struct TakenSegments {
  std::vector<int> tree;  // a Fenwick tree
  explicit TakenSegments(int segments) : tree(static_cast<std::size_t>(segments) + 1, 0) {}
  void Take(int i) {
    for (std::size_t k = static_cast<std::size_t>(i) + 1; k < tree.size(); k += k & (~k + 1))
      ++tree[k];
  }
  int Before(int i) const {  // taken among 0 to i - 1
    int sum = 0;
    for (std::size_t k = static_cast<std::size_t>(i); k > 0; k -= k & (~k + 1)) sum += tree[k];
    return sum;
  }
  bool Any(int from, int to) const { return Before(to + 1) - Before(from) > 0; }
};

// Cuts the loops that the margin of the cut leaves where a piece crosses
// itself, the smallest loops first: segment i runs to the crossing, then
// segment j's far part follows. A round cuts every loop that overlaps no
// smaller one; loops over loops wait for the next round.
void CutLoops(std::vector<Pt>* path) {
  const bool closed = path->size() >= 4 && path->front() == path->back();
  for (int round = 0; round < kLoopRounds; ++round) {
    std::vector<std::pair<int, int>> crossings = SelfCrossings(*path, closed);
    if (crossings.empty()) return;
    std::sort(crossings.begin(), crossings.end(), [](const auto& a, const auto& b) {
      return a.second - a.first < b.second - b.first ||
             (a.second - a.first == b.second - b.first && a.first < b.first);
    });
    const std::vector<Pt>& p = *path;
    TakenSegments taken(static_cast<int>(p.size()) - 1);
    std::vector<std::pair<int, int>> cuts;
    for (const auto& [i, j] : crossings) {
      if (taken.Any(i, j)) continue;
      for (int s = i; s <= j; ++s) taken.Take(s);
      cuts.push_back({i, j});
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<Pt> cut;
    cut.reserve(p.size());
    int next = 0;  // the first vertex not yet copied
    for (const auto& [i, j] : cuts) {
      cut.insert(cut.end(), p.begin() + next, p.begin() + i + 1);
      Pt at = p[i + 1];
      Crossing(p[i], p[i + 1], p[j], p[j + 1], &at);
      cut.push_back(at);
      next = j + 1;
    }
    cut.insert(cut.end(), p.begin() + next, p.end());
    *path = std::move(cut);
  }
}

CurvePoints Stored(const std::vector<Pt>& path) {
  CurvePoints out;
  out.Reserve(path.size());
  for (const Pt& p : path) {
    out.x[static_cast<std::size_t>(out.count)] = p.x;
    out.y[static_cast<std::size_t>(out.count++)] = p.y;
  }
  return out;
}

// The largest distance below |D| on D's side that leaves some of the
// offset, by halving; the side's tightest bend where that is what limits.
double Reach(const BaseCurve& base, double D, const SegmentTree& tree, const TightestBend& side) {
  const double sign = D > 0 ? 1 : -1;
  const auto anyLeft = [&](double distance) {
    AnySink sink;
    return CutPlainOffset(base, sign * distance, tree, &sink).stopped || sink.found;
  };
  double lo = 0, hi = std::fabs(D);
  for (int step = 0; step < kReachSteps && hi - lo > std::max(1e-3, 1e-6 * hi); ++step) {
    const double middle = (lo + hi) / 2;
    (anyLeft(middle) ? lo : hi) = middle;
  }
  return side.found && std::fabs(side.radius - lo) <= std::max(2e-3, 2e-6 * hi) ? side.radius : lo;
}

// The pieces of the plain offset that the cut keeps, gathered; empty when
// nothing is kept (with *reach then set); or kTooLarge or kTooHard.
OffsetStatus CutPieces(const BaseCurve& base, double D, const TightestBend& side,
                       std::vector<std::vector<Pt>>* pieces, double* reach) {
  const SegmentTree tree = TreeOf(base.p);
  PieceSink sink(JoinGap(std::fabs(D)), base.p.size() + base.p.size() / 4 + 1024);
  const CutEnd end = CutPlainOffset(base, D, tree, &sink);
  if (sink.Full()) return OffsetStatus::kTooLarge;
  if (end.stopped) return OffsetStatus::kTooHard;
  *pieces = sink.Finish(base.closed, end.endKept);
  if (pieces->empty()) *reach = Reach(base, D, tree, side);
  return OffsetStatus::kDone;
}

// The offset of the curve, which it takes over: its points are let go as
// soon as the cut is done, before the pieces are finished.
OffsetResult Offset(BaseCurve base, double D, const TightestBends& bends) {
  OffsetResult result;
  result.bends = bends;
  result.sideBend = D > 0 ? bends.left : bends.right;
  if (D == 0) {
    result.status = OffsetStatus::kDone;
    result.pieces.push_back(Stored(base.p));
    return result;
  }
  std::vector<std::vector<Pt>> pieces;
  result.status = CutPieces(base, D, result.sideBend, &pieces, &result.reach);
  if (result.status != OffsetStatus::kDone) return result;
  std::vector<Pt>().swap(base.p);
  const double gap = JoinGap(std::fabs(D));
  LinkPieces(&pieces, gap);
  DropCopies(&pieces, gap);
  if (pieces.empty()) {
    result.status = OffsetStatus::kNothingLeft;
    return result;
  }
  for (std::vector<Pt>& piece : pieces) {
    // A piece whose end comes round to its start is a closed loop of the
    // offset (the inside of a loop of the curve, or of a closed curve).
    CloseOnItself(&piece, gap);
    CutLoops(&piece);
    result.pieces.push_back(Stored(piece));
    std::vector<Pt>().swap(piece);
  }
  result.status = OffsetStatus::kDone;
  return result;
}

// ---- Arc chains ----

constexpr double kArcMargin = 1e-7;
constexpr double kArcJoin = 1e-6;

Pt ArcPoint(const Arc& arc, double angle) {
  return {arc.cx + arc.radius * std::cos(angle), arc.cy + arc.radius * std::sin(angle)};
}
double Turning(const Arc& arc) { return arc.sweep > 0 ? 1 : -1; }
Pt StartTangent(const Arc& arc) {
  return Turning(arc) * Pt{-std::sin(arc.start), std::cos(arc.start)};
}
Pt EndTangent(const Arc& arc) {
  const double end = arc.start + arc.sweep;
  return Turning(arc) * Pt{-std::sin(end), std::cos(end)};
}

// How far along the arc (0 at its start, 1 at its end) the angle lies;
// above 1 when the angle is off the arc.
double AlongArc(const Arc& arc, double angle) {
  const double turned = std::remainder(Turning(arc) * (angle - arc.start), 2 * M_PI);
  const double wrapped = turned < 0 ? turned + 2 * M_PI : turned;
  return wrapped / std::fabs(arc.sweep);
}

double ArcDistance(const Arc& arc, Pt q) {
  const Pt centre{arc.cx, arc.cy};
  const double along = AlongArc(arc, std::atan2(q.y - arc.cy, q.x - arc.cx));
  if (along <= 1) return std::fabs(Length(q - centre) - arc.radius);
  return std::min(Length(q - ArcPoint(arc, arc.start)),
                  Length(q - ArcPoint(arc, arc.start + arc.sweep)));
}

double ChainDistance(const ArcChain& chain, Pt q) {
  double best = INFINITY;
  for (const Arc& arc : chain.arcs) best = std::min(best, ArcDistance(arc, q));
  return best;
}

struct Circle {
  Pt centre;
  double radius;
};

// The circles on which a point at distance |D| from the chain lies: about
// each centre at r + |D| and |r - |D||, about each arc end at |D|. A part of
// the plain offset can change between kept and cut only where it meets one.
std::vector<Circle> Splitters(const ArcChain& chain, double distance) {
  std::vector<Circle> circles;
  for (const Arc& arc : chain.arcs) {
    const Pt centre{arc.cx, arc.cy};
    circles.push_back({centre, arc.radius + distance});
    if (arc.radius != distance) circles.push_back({centre, std::fabs(arc.radius - distance)});
    circles.push_back({ArcPoint(arc, arc.start), distance});
    circles.push_back({ArcPoint(arc, arc.start + arc.sweep), distance});
  }
  return circles;
}

// The plain offset of the chain: concentric arcs that keep a radius, and a
// round join about each corner on the offset's outer side.
std::vector<Arc> PlainArcs(const ArcChain& chain, double D) {
  std::vector<Arc> out;
  for (std::size_t k = 0; k < chain.arcs.size(); ++k) {
    const Arc& arc = chain.arcs[k];
    const double radius = arc.radius - D * Turning(arc);
    if (radius > kArcMargin * arc.radius)
      out.push_back({arc.cx, arc.cy, radius, arc.start, arc.sweep});
    if (k + 1 == chain.arcs.size()) break;
    const Pt in = EndTangent(arc), leaving = StartTangent(chain.arcs[k + 1]);
    const double turn = std::atan2(Cross(in, leaving), Dot(in, leaving));
    if (std::fabs(turn) > kArcMargin && D * turn < 0) {
      const Pt corner = ArcPoint(arc, arc.start + arc.sweep), normal = D * LeftNormal(in);
      out.push_back({corner.x, corner.y, std::fabs(D), std::atan2(normal.y, normal.x), turn});
    }
  }
  return out;
}

// The fractions along `arc` at which it meets the circle.
void MeetingPoints(const Arc& arc, const Circle& circle, std::vector<double>* along) {
  const Pt centre{arc.cx, arc.cy};
  const Pt between = circle.centre - centre;
  const double d = Length(between);
  const double scale = arc.radius + circle.radius;
  if (d <= kArcMargin * scale || d > arc.radius + circle.radius ||
      d < std::fabs(arc.radius - circle.radius)) {
    return;
  }
  const double a = (arc.radius * arc.radius - circle.radius * circle.radius + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, arc.radius * arc.radius - a * a));
  const double base = std::atan2(between.y, between.x), spread = std::atan2(h, a);
  for (double angle : {base - spread, base + spread}) {
    const double t = AlongArc(arc, angle);
    if (t > 0 && t < 1) along->push_back(t);
  }
}

// The pieces of the exact offset of a valid chain: the kept stretches of the
// plain arcs, split where they meet a splitter and judged by their middles,
// neighbouring stretches of one arc as one.
std::vector<ArcChain> ArcPieces(const ArcChain& chain, double D) {
  const double distance = std::fabs(D);
  const std::vector<Circle> splitters = Splitters(chain, distance);
  std::vector<Arc> kept;
  const std::vector<Arc> plain = PlainArcs(chain, D);
  std::size_t lastArc = plain.size();
  double lastTo = 0;
  for (std::size_t r = 0; r < plain.size(); ++r) {
    const Arc& arc = plain[r];
    std::vector<double> along{0, 1};
    for (const Circle& circle : splitters) MeetingPoints(arc, circle, &along);
    std::sort(along.begin(), along.end());
    for (std::size_t k = 0; k + 1 < along.size(); ++k) {
      const double from = along[k], to = along[k + 1];
      const double middle = arc.start + arc.sweep * (from + to) / 2;
      if (to == from || ChainDistance(chain, ArcPoint(arc, middle)) < distance * (1 - kArcMargin)) {
        continue;
      }
      if (lastArc == r && lastTo == from) {
        kept.back().sweep += arc.sweep * (to - from);
      } else {
        kept.push_back(
            {arc.cx, arc.cy, arc.radius, arc.start + arc.sweep * from, arc.sweep * (to - from)});
      }
      lastArc = r;
      lastTo = to;
    }
  }
  std::vector<ArcChain> pieces;
  for (const Arc& arc : kept) {
    const bool joins =
        !pieces.empty() &&
        Length(ArcPoint(arc, arc.start) -
               ArcPoint(pieces.back().arcs.back(),
                        pieces.back().arcs.back().start + pieces.back().arcs.back().sweep)) <=
            kArcJoin * (1 + distance);
    if (!joins) pieces.emplace_back();
    pieces.back().arcs.push_back(arc);
  }
  return pieces;
}

}  // namespace

OffsetResult OffsetOf(const ParametricCurve& curve, double D) {
  OffsetResult result;
  CurveSamples samples;
  if (!AcceptedOffset(D) ||
      !SampleCurve(curve, kSampleTolerance, MaxTurn(std::fabs(D)), &samples)) {
    return result;
  }
  BaseCurve base;
  if (!Distinct(samples.points, &base)) return result;
  base.closed = false;
  base.startTangent = EndTangent(curve, curve.u0, samples.u[1]);
  base.endTangent = -1 * EndTangent(curve, curve.u1, samples.u[samples.u.size() - 2]);
  if (!(Length(base.startTangent) > 0) || !(Length(base.endTangent) > 0)) return result;
  return Offset(std::move(base), D, TightestBendsOf(curve));
}

OffsetResult OffsetOf(const CurvePoints& curve, double D) {
  OffsetResult result;
  BaseCurve base;
  if (!AcceptedOffset(D) || !Distinct(curve, &base)) return result;
  const TightestBends bends = TightestBendsOf(Stored(base.p));
  return Offset(std::move(base), D, bends);
}

ArcOffsetResult OffsetOf(const ArcChain& chain, double D) {
  ArcOffsetResult result;
  if (!AcceptedOffset(D) || chain.arcs.empty()) return result;
  for (const Arc& arc : chain.arcs) {
    const bool finite = std::isfinite(arc.cx) && std::isfinite(arc.cy) &&
                        std::isfinite(arc.start) && std::isfinite(arc.sweep) &&
                        std::isfinite(arc.radius);
    if (!finite || !(arc.radius > 0) || arc.sweep == 0) return result;
  }
  result.bends = TightestBendsOf(chain);
  result.sideBend = D > 0 ? result.bends.left : result.bends.right;
  result.pieces = ArcPieces(chain, D);
  if (!result.pieces.empty()) {
    result.status = OffsetStatus::kDone;
    return result;
  }
  result.status = OffsetStatus::kNothingLeft;
  const double sign = D > 0 ? 1 : -1;
  double lo = 0, hi = std::fabs(D);
  for (int step = 0; step < kReachSteps && hi - lo > 1e-9 * hi; ++step) {
    const double middle = (lo + hi) / 2;
    (ArcPieces(chain, sign * middle).empty() ? hi : lo) = middle;
  }
  const TightestBend& side = result.sideBend;
  result.reach = side.found && std::fabs(side.radius - lo) <= 1e-6 * hi ? side.radius : lo;
  return result;
}
