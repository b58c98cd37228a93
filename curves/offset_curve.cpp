#include "curves/offset_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "curves/int_conversion.h"

namespace {

struct Pt {
  double x, y;
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(double s, Pt a) { return {s * a.x, s * a.y}; }
double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
double Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
double Length(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }
Pt Unit(Pt a) { return (1 / Length(a)) * a; }
Pt LeftNormal(Pt direction) { return {-direction.y, direction.x}; }
Pt Rotated(Pt a, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * a.x - s * a.y, s * a.x + c * a.y};
}
double SegmentDistance(Pt q, Pt a, Pt b) {
  return PointSegmentDistance(q.x, q.y, a.x, a.y, b.x, b.y);
}
bool Meet(Pt a, Pt b, Pt c, Pt d) {
  const double A[2] = {a.x, a.y}, B[2] = {b.x, b.y}, C[2] = {c.x, c.y}, E[2] = {d.x, d.y};
  return SegmentsMeet(A, B, C, E);
}

// The curve sampled finely: every chord within kSampleTolerance of it and
// turning little enough that one offset vertex per sample vertex stays within
// kSampleTolerance of the round offset; an offset vertex counts as cut away
// only when nearer than |D| - kCutMargin, a margin above both.
constexpr double kSampleTolerance = 0.0005;
constexpr double kCutMargin = 0.003;
// Parts of the plain offset are cut at their crossing to this precision.
constexpr double kCutResolution = 1e-6;
constexpr int kMaxSplits = 64;
constexpr int kLeafSegments = 8;
// Cut runs whose ends cross within this many segments (looking this many
// runs ahead), or lie within twice the cut's margin, are one piece.
constexpr int kJoinSegments = 64;
constexpr std::size_t kLookAhead = 8;
constexpr int kLoopRounds = 16;
constexpr double kMinTurn = M_PI / 4096;
// Above the relative distance a join chord of kMinTurn leaves (7.4e-8).
constexpr double kRelativeCutMargin = 1e-6;
// Pieces one plain segment may be split into: about 80 resolve each place
// where it enters or leaves the cut; the rest, on inputs far beyond the
// sizes promised, are cut.
constexpr int kSplitBudget = 1 << 14;

// The largest turn between chords that one offset vertex may stand for,
// and the one a round join's steps may take. Beyond |D| of about 1e5 the
// floor, not the tolerance, sets it; the cut's margin grows with |D| there.
double MaxTurn(double distance) {
  const double turn = 2 * std::sqrt(2 * kSampleTolerance / distance);
  return std::isfinite(turn) ? std::clamp(turn, kMinTurn, 0.1) : 0.1;
}

bool AcceptedOffset(double D) { return std::fabs(D) <= kMaxOffset; }

double CutMargin(double distance) { return kCutMargin + kRelativeCutMargin * distance; }

// The curve as the offset sees it: distinct vertices and the unit tangents
// at its two ends.
struct BaseCurve {
  std::vector<Pt> p;
  Pt startTangent{1, 0}, endTangent{1, 0};
};

// Vertices with repeats passed over; false when one is not finite or fewer
// than two remain.
bool Distinct(const CurvePoints& curve, BaseCurve* base) {
  for (int i = 0; i < curve.count; ++i) {
    const Pt p{curve.x[i], curve.y[i]};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (base->p.empty() || p.x != base->p.back().x || p.y != base->p.back().y) base->p.push_back(p);
  }
  if (base->p.size() < 2) return false;
  base->startTangent = Unit(base->p[1] - base->p[0]);
  base->endTangent = Unit(base->p.back() - base->p[base->p.size() - 2]);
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

// A tree of bounding boxes over runs of the curve's segments, for the
// nearest distances from the offset to the curve.
struct Box {
  double x0, y0, x1, y1;
};
struct Node {
  Box box;
  int lo, hi;       // segments lo to hi - 1 (segment i joins p[i] and p[i + 1])
  int left, right;  // children, -1 in a leaf
};
struct SegmentTree {
  const std::vector<Pt>* p;
  std::vector<Node> nodes;
};

Box BoxOf(Pt a, Pt b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
Box Joined(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int Build(SegmentTree* tree, int lo, int hi) {
  const std::vector<Pt>& p = *tree->p;
  const int index = static_cast<int>(tree->nodes.size());
  tree->nodes.push_back({BoxOf(p[lo], p[lo + 1]), lo, hi, -1, -1});
  if (hi - lo <= kLeafSegments) {
    Box box = tree->nodes[index].box;
    for (int i = lo + 1; i < hi; ++i) box = Joined(box, BoxOf(p[i], p[i + 1]));
    tree->nodes[index].box = box;
    return index;
  }
  const int middle = lo + (hi - lo) / 2;
  const int left = Build(tree, lo, middle), right = Build(tree, middle, hi);
  tree->nodes[index].left = left;
  tree->nodes[index].right = right;
  tree->nodes[index].box = Joined(tree->nodes[left].box, tree->nodes[right].box);
  return index;
}

SegmentTree TreeOf(const std::vector<Pt>& p) {
  SegmentTree tree{&p, {}};
  tree.nodes.reserve(2 * p.size() / kLeafSegments + 4);
  Build(&tree, 0, static_cast<int>(p.size()) - 1);
  return tree;
}

// The squared distance between two boxes, 0 when they overlap.
double BoxGapSquared(const Box& a, const Box& b) {
  const double dx = std::max({0.0, a.x0 - b.x1, b.x0 - a.x1});
  const double dy = std::max({0.0, a.y0 - b.y1, b.y0 - a.y1});
  return dx * dx + dy * dy;
}

double SegmentsDistance(Pt a, Pt b, Pt c, Pt d) {
  if (Meet(a, b, c, d)) return 0;
  return std::min({SegmentDistance(a, c, d), SegmentDistance(b, c, d), SegmentDistance(c, a, b),
                   SegmentDistance(d, a, b)});
}

// The depth-first walk of the tree, nearer child first, through the nodes
// whose box lies nearer than bound() to the box `near`, calling
// visit(segment) on their segments; visit returns false to end the walk.
template <typename Bound, typename Visit>
void Walk(const SegmentTree& tree, const Box& near, Bound bound, Visit visit) {
  // The tree's depth is about log2 of the segment count, far below this.
  constexpr int kStack = 256;
  int stack[kStack];
  int size = 0;
  stack[size++] = 0;
  while (size > 0) {
    const Node& node = tree.nodes[stack[--size]];
    const double limit = bound();
    if (!(BoxGapSquared(node.box, near) < limit * limit)) continue;
    if (node.left < 0) {
      for (int i = node.lo; i < node.hi; ++i) {
        if (!visit(i)) return;
      }
      continue;
    }
    if (size + 2 > kStack) return;
    const bool leftNearer = BoxGapSquared(tree.nodes[node.left].box, near) <=
                            BoxGapSquared(tree.nodes[node.right].box, near);
    stack[size++] = leftNearer ? node.right : node.left;
    stack[size++] = leftNearer ? node.left : node.right;
  }
}

// The distance from q to the curve, or a distance not above `enough` that
// some segment has from q (an upper bound is all the cut's split rule needs).
double NearestDistance(const SegmentTree& tree, Pt q, double enough) {
  const std::vector<Pt>& p = *tree.p;
  double best = INFINITY;
  Walk(
      tree, BoxOf(q, q), [&] { return best; },
      [&](int i) {
        best = std::min(best, SegmentDistance(q, p[i], p[i + 1]));
        return best > enough;
      });
  return best;
}

// True when no point of the segment ab lies nearer than `limit` to the curve.
bool Clear(const SegmentTree& tree, Pt a, Pt b, double limit) {
  const std::vector<Pt>& p = *tree.p;
  bool clear = true;
  Walk(
      tree, BoxOf(a, b), [&] { return limit; },
      [&](int i) {
        clear = SegmentsDistance(a, b, p[i], p[i + 1]) >= limit;
        return clear;
      });
  return clear;
}

// The plain offset with its joins: one vertex per curve vertex where the
// curve turns little, a round join on the outer side of a corner; on its
// inner side the crossing of the neighbouring segments' offsets where both
// reach it, else their two offset ends (the cut then finds the crossing). The curve's
// ends give their exact normals' points, then turn to their chords' normals.
std::vector<Pt> PlainOffset(const BaseCurve& base, double D) {
  const double distance = std::fabs(D);
  const double turnLimit = MaxTurn(distance);
  std::vector<Pt> out;
  out.reserve(base.p.size() + 16);
  const auto add = [&](Pt p) {
    if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
  };
  const std::size_t n = base.p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = i == 0 || i + 1 == n;
    const double lengthIn = i == 0 ? 0 : Length(base.p[i] - base.p[i - 1]);
    const double lengthOut = i + 1 == n ? 0 : Length(base.p[i + 1] - base.p[i]);
    const Pt in = i == 0 ? base.startTangent : (1 / lengthIn) * (base.p[i] - base.p[i - 1]);
    const Pt leaving = i + 1 == n ? base.endTangent : (1 / lengthOut) * (base.p[i + 1] - base.p[i]);
    const Pt normalIn = LeftNormal(in), normalOut = LeftNormal(leaving);
    const double turn = std::atan2(Cross(in, leaving), Dot(in, leaving));
    // On the inner side the neighbouring segments' offsets cross this far
    // from the corner along each segment.
    const double miterBack = distance * std::tan(std::fabs(turn) / 2);
    if (std::fabs(turn) <= turnLimit && !end) {
      add(base.p[i] + D * Unit(normalIn + normalOut));
    } else if (D * turn > 0 && !end && miterBack <= std::min(lengthIn, lengthOut)) {
      add(base.p[i] + (D / (1 + Dot(normalIn, normalOut))) * (normalIn + normalOut));
    } else if (D * turn < 0) {
      int steps = 1;
      TruncateToInt(std::ceil(std::fabs(turn) / turnLimit), &steps);
      for (int j = 0; j <= steps; ++j) add(base.p[i] + D * Rotated(normalIn, turn * j / steps));
    } else {
      add(base.p[i] + D * normalIn);
      add(base.p[i] + D * normalOut);
    }
  }
  return out;
}

// The parts of the plain offset that no other part of the curve comes
// nearer to than the cut limit, in order along it.
struct Cutter {
  const SegmentTree& tree;
  double limit;
  std::vector<std::vector<Pt>> runs;
  bool open = false;
  bool lastInside = false;  // the run's last vertex lies inside a plain segment

  void Keep(Pt a, Pt b, bool bInside) {
    if (!open) runs.push_back({a}), open = true, lastInside = false;
    std::vector<Pt>& run = runs.back();
    if (lastInside)
      run.back() = b;
    else
      run.push_back(b);
    lastInside = bInside;
  }
  void Drop() { open = false; }

  // Splits the plain segment ab until each piece is clear of the limit, lies
  // wholly inside it (by upper bounds of the distance at its ends, which
  // changes at most as fast as one moves) or is shorter than the resolution.
  void Segment(Pt a, Pt b) {
    struct Piece {
      Pt a, b;
      double da, db;
      int depth;
    };
    if (Clear(tree, a, b, limit)) return Keep(a, b, false);
    // Ends within limit - length of the curve make a piece wholly cut.
    const double enough = limit - Length(b - a);
    std::vector<Piece> stack{
        {a, b, NearestDistance(tree, a, enough), NearestDistance(tree, b, enough), 0}};
    for (int budget = kSplitBudget; !stack.empty(); --budget) {
      const Piece s = stack.back();
      stack.pop_back();
      const double length = Length(s.b - s.a);
      const bool last = s.b.x == b.x && s.b.y == b.y;
      if (Clear(tree, s.a, s.b, limit)) {
        Keep(s.a, s.b, !last);
      } else if ((s.da + s.db + length) / 2 < limit || length <= kCutResolution ||
                 s.depth >= kMaxSplits || budget <= 0) {
        Drop();
      } else {
        const Pt m = 0.5 * (s.a + s.b);
        const double dm = NearestDistance(tree, m, limit - length / 2);
        stack.push_back({m, s.b, dm, s.db, s.depth + 1});
        stack.push_back({s.a, m, s.da, dm, s.depth + 1});
      }
    }
  }
};

// Where the segments ab and cd cross, when they do.
bool Crossing(Pt a, Pt b, Pt c, Pt d, Pt* at) {
  if (!Meet(a, b, c, d)) return false;
  const double denominator = Cross(b - a, d - c);
  const double t = denominator != 0 ? Cross(c - a, d - c) / denominator : 0;
  *at = a + std::clamp(t, 0.0, 1.0) * (b - a);
  return true;
}

// Joins `run` to the end of `piece` where the piece's last segments cross
// the run's first ones: the piece runs to the crossing, the run on from it.
// False, with nothing changed, when they do not cross.
bool JoinAtCrossing(std::vector<Pt>* piece, const std::vector<Pt>& run) {
  std::vector<Pt>& a = *piece;
  const int na = static_cast<int>(a.size()), nb = static_cast<int>(run.size());
  Box tail = BoxOf(a[na - 1], a[na - 1]);
  for (int i = na - 1; i >= 1 && i >= na - kJoinSegments; --i)
    tail = Joined(tail, BoxOf(a[i - 1], a[i]));
  for (int j = 0; j + 1 < nb && j < kJoinSegments; ++j) {
    if (BoxGapSquared(BoxOf(run[j], run[j + 1]), tail) > 0) continue;
    for (int i = na - 1; i >= 1 && i >= na - kJoinSegments; --i) {
      Pt at{0, 0};
      if (!Crossing(a[i - 1], a[i], run[j], run[j + 1], &at)) continue;
      a.resize(static_cast<std::size_t>(i));
      a.push_back(at);
      a.insert(a.end(), run.begin() + j + 1, run.end());
      return true;
    }
  }
  return false;
}

// The cut runs gathered into the pieces of the offset. Where a loop of the
// plain offset was cut, the run before it crosses one of the next few runs
// (those between are slivers of the loop that lie within the cut's margin);
// runs that nearly touch are one piece too.
std::vector<std::vector<Pt>> Gather(const std::vector<std::vector<Pt>>& runs, double joinGap) {
  std::vector<std::vector<Pt>> pieces;
  std::size_t k = 0;
  while (k < runs.size()) {
    if (pieces.empty()) {
      pieces.push_back(runs[k++]);
      continue;
    }
    std::vector<Pt>& piece = pieces.back();
    std::size_t ahead = k;
    while (ahead < runs.size() && ahead < k + kLookAhead && !JoinAtCrossing(&piece, runs[ahead]))
      ++ahead;
    if (ahead < runs.size() && ahead < k + kLookAhead) {
      k = ahead + 1;
    } else if (Length(piece.back() - runs[k].front()) <= joinGap) {
      piece.insert(piece.end(), runs[k].begin(), runs[k].end());
      ++k;
    } else {
      pieces.push_back(runs[k++]);
    }
  }
  return pieces;
}

// The crossings of a polyline with itself (segments i < j, not neighbours),
// found through a grid of cells about twice the mean segment long.
std::vector<std::pair<int, int>> SelfCrossings(const std::vector<Pt>& path) {
  std::vector<std::pair<int, int>> crossings;
  const int segments = static_cast<int>(path.size()) - 1;
  if (segments < 3) return crossings;
  Box all = BoxOf(path[0], path[1]);
  double total = 0;
  for (int i = 0; i < segments; ++i) {
    all = Joined(all, BoxOf(path[i], path[i + 1]));
    total += Length(path[i + 1] - path[i]);
  }
  constexpr double kCellsAcross = 4096;
  const double cell = std::max({2 * total / segments, (all.x1 - all.x0) / kCellsAcross,
                                (all.y1 - all.y0) / kCellsAcross, 1e-9});
  const auto cellOf = [&](double v, double origin) {
    int index = 0;
    TruncateToInt(std::floor((v - origin) / cell), &index);
    return index;
  };
  std::vector<std::pair<long long, int>> entries;
  for (int i = 0; i < segments; ++i) {
    const Box box = BoxOf(path[i], path[i + 1]);
    for (int cx = cellOf(box.x0, all.x0); cx <= cellOf(box.x1, all.x0); ++cx) {
      for (int cy = cellOf(box.y0, all.y0); cy <= cellOf(box.y1, all.y0); ++cy) {
        entries.push_back({static_cast<long long>(cx) * (1LL << 32) + cy, i});
      }
    }
  }
  std::sort(entries.begin(), entries.end());
  for (std::size_t lo = 0, hi = 0; lo < entries.size(); lo = hi) {
    while (hi < entries.size() && entries[hi].first == entries[lo].first) ++hi;
    for (std::size_t s = lo; s < hi; ++s) {
      for (std::size_t t = s + 1; t < hi; ++t) {
        const int i = entries[s].second, j = entries[t].second;
        if (j - i < 2) continue;
        if (Meet(path[i], path[i + 1], path[j], path[j + 1])) crossings.push_back({i, j});
      }
    }
  }
  std::sort(crossings.begin(), crossings.end());
  crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());
  return crossings;
}

// Cuts the loops that the margin of the cut leaves where the offset crosses
// itself, the smallest loop first: segment i runs to the crossing, then
// segment j's far part follows.
void CutLoops(std::vector<Pt>* path) {
  for (int round = 0; round < kLoopRounds; ++round) {
    std::vector<std::pair<int, int>> crossings = SelfCrossings(*path);
    if (crossings.empty()) return;
    std::sort(crossings.begin(), crossings.end(),
              [](const auto& a, const auto& b) { return a.second - a.first < b.second - b.first; });
    const auto [i, j] = crossings.front();
    const std::vector<Pt>& p = *path;
    Pt at = p[i + 1];
    Crossing(p[i], p[i + 1], p[j], p[j + 1], &at);
    std::vector<Pt> cut(p.begin(), p.begin() + i + 1);
    cut.push_back(at);
    cut.insert(cut.end(), p.begin() + j + 1, p.end());
    *path = std::move(cut);
  }
}

double PathLength(const std::vector<Pt>& path) {
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += Length(path[i] - path[i - 1]);
  return total;
}

void Store(const std::vector<Pt>& path, CurvePoints* out) {
  out->Reserve(path.size());
  out->count = 0;
  for (const Pt& p : path) {
    out->x[out->count] = p.x;
    out->y[out->count++] = p.y;
  }
}

OffsetResult Offset(const BaseCurve& base, double D, const TightestBends& bends) {
  OffsetResult result;
  result.bends = bends;
  result.sideBend = D > 0 ? bends.left : bends.right;
  if (D == 0) {
    result.status = OffsetStatus::kDone;
    result.pieces = 1;
    Store(base.p, &result.points);
    return result;
  }
  const std::vector<Pt> plain = PlainOffset(base, D);
  const SegmentTree tree = TreeOf(base.p);
  Cutter cutter{tree, std::fabs(D) - CutMargin(std::fabs(D)), {}};
  for (std::size_t i = 1; i < plain.size(); ++i) cutter.Segment(plain[i - 1], plain[i]);
  std::vector<std::vector<Pt>> pieces = Gather(cutter.runs, 2 * CutMargin(std::fabs(D)));
  if (pieces.empty()) {
    result.status = OffsetStatus::kNothingLeft;
    return result;
  }
  std::size_t longest = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    CutLoops(&pieces[k]);
    if (PathLength(pieces[k]) > PathLength(pieces[longest])) longest = k;
  }
  result.pieces = static_cast<int>(pieces.size());
  result.status = pieces.size() == 1 ? OffsetStatus::kDone : OffsetStatus::kPieces;
  Store(pieces[longest], &result.points);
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
  base.startTangent = EndTangent(curve, curve.u0, samples.u[1]);
  base.endTangent = -1 * EndTangent(curve, curve.u1, samples.u[samples.u.size() - 2]);
  if (!(Length(base.startTangent) > 0) || !(Length(base.endTangent) > 0)) return result;
  return Offset(base, D, TightestBendsOf(curve));
}

OffsetResult OffsetOf(const CurvePoints& curve, double D) {
  OffsetResult result;
  BaseCurve base;
  if (!AcceptedOffset(D) || !Distinct(curve, &base)) return result;
  CurvePoints distinct;
  Store(base.p, &distinct);
  return Offset(base, D, TightestBendsOf(distinct));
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
  const double distance = std::fabs(D);
  const std::vector<Circle> splitters = Splitters(chain, distance);
  // The kept stretches of the plain arcs, split where they meet a splitter
  // and judged by their middles, neighbouring stretches of one arc as one.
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
  if (pieces.empty()) {
    result.status = OffsetStatus::kNothingLeft;
    return result;
  }
  std::size_t longest = 0;
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    if (ArcChainLength(pieces[k]) > ArcChainLength(pieces[longest])) longest = k;
  }
  result.pieces = static_cast<int>(pieces.size());
  result.status = pieces.size() == 1 ? OffsetStatus::kDone : OffsetStatus::kPieces;
  result.chain = pieces[longest];
  return result;
}
