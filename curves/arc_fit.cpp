#include "curves/arc_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "curves/arch_curve.h"
#include "curves/plane_point.h"

namespace {

// The angle from direction a to direction b, -pi to pi.
double TurnBetween(Pt a, Pt b) { return std::atan2(Cross(a, b), Dot(a, b)); }

// The most one piece turns, three quarters of a turn: a semicircle fitted in
// two halves still becomes one arc, and a bulge stays below 2.5.
constexpr double kMaxSweep = 1.5 * kArchPi;
// An arc that turns less than this is drawn as its chord: its ends then turn
// by half of it from the arcs beside it.
constexpr double kStraightSweep = kFitJointTurn / 4;
// Two pieces become one only where the one piece ends within this angle of
// the direction the second one ended in.
constexpr double kMergeTurn = kFitJointTurn / 4;
// The share of the tolerance kept back for rounding, and, for a point
// function, the share its fine polyline may lie from the curve.
constexpr double kRoundingShare = 0.01;
constexpr double kSampleShare = 1.0 / 32;
constexpr double kSampleTurn = 0.05;
// SampleCurve stops refining at about four million vertices: a curve that
// reaches them is not known within the sampling tolerance.
constexpr std::size_t kSampleCeiling = 4000000;
constexpr std::size_t kMaxTrackVertices = 1 << 23;
constexpr std::size_t kPieceCap = kMaxFitPieces;
// A polyline's straight runs become one line while no vertex left out lies
// farther than this share of the tolerance from it.
constexpr double kStraightShare = 1e-3;
// Parts of a path, and arcs of a chain, meet within this share of the
// tolerance (rounding), or not at all.
constexpr double kGapShare = 1e-3;

bool ValidTolerance(double tolerance) { return std::isfinite(tolerance) && tolerance > 0; }

Pt StartOf(const FitPiece& piece) { return {piece.x0, piece.y0}; }
Pt EndOf(const FitPiece& piece) { return {piece.x1, piece.y1}; }

Pt ChordDirection(const FitPiece& piece) {
  const Pt chord = EndOf(piece) - StartOf(piece);
  return (1 / Length(chord)) * chord;
}

// A piece's directions at its ends: the chord's turned back or on by half
// the sweep (a line's sweep is 0).
double SweepOf(const FitPiece& piece) { return piece.isArc ? piece.arc.sweep : 0; }
Pt StartDirection(const FitPiece& piece) {
  return Rotated(ChordDirection(piece), -SweepOf(piece) / 2);
}
Pt EndDirection(const FitPiece& piece) {
  return Rotated(ChordDirection(piece), SweepOf(piece) / 2);
}

FitPiece LinePiece(Pt a, Pt b) {
  FitPiece piece;
  piece.x0 = a.x, piece.y0 = a.y, piece.x1 = b.x, piece.y1 = b.y;
  return piece;
}

// The arc from a to b (distinct) that turns by `sweep`, or its chord where
// it turns too little to be told from it. The centre lies off the chord's
// middle by half the chord over tan(sweep / 2), to the left for a
// counter-clockwise arc of less than a half turn.
FitPiece PieceBetween(Pt a, Pt b, double sweep) {
  FitPiece piece = LinePiece(a, b);
  if (!(std::fabs(sweep) >= kStraightSweep)) return piece;
  const Pt chord = b - a;
  const double length = Length(chord);
  const Pt left = (1 / length) * Pt{-chord.y, chord.x};
  const Pt centre = 0.5 * (a + b) + (length / 2 / std::tan(sweep / 2)) * left;
  piece.isArc = true;
  piece.arc.cx = centre.x;
  piece.arc.cy = centre.y;
  piece.arc.radius = length / 2 / std::fabs(std::sin(sweep / 2));
  piece.arc.start = std::atan2(a.y - centre.y, a.x - centre.x);
  piece.arc.sweep = sweep;
  return piece;
}

// The piece that leaves a in direction t (a unit vector) and ends at b: the
// arc tangent to t at a through b. False where b = a or the arc would turn
// by more than kMaxSweep.
bool TangentPiece(Pt a, Pt t, Pt b, FitPiece* out) {
  const Pt chord = b - a;
  if (!(Length(chord) > 0)) return false;
  const double sweep = 2 * TurnBetween(t, chord);
  if (!(std::fabs(sweep) <= kMaxSweep)) return false;
  *out = PieceBetween(a, b, sweep);
  return true;
}

// The biarc from p0, leaving in direction t0, to p1, arriving in direction
// t1 (unit vectors): two tangent arcs meeting at the point between the two
// tangent lines' control points, their tangent lengths d equal, so that
// |(p1 - d t1) - (p0 + d t0)| = 2d. The positive root is taken in the form
// that keeps its precision. 0 pieces where there is none.
int Biarc(Pt p0, Pt t0, Pt p1, Pt t1, FitPiece out[2]) {
  const Pt v = p1 - p0;
  const double vv = Dot(v, v);
  const double b = 2 * Dot(v, t0 + t1);
  const double a = 2 * (1 - Dot(t0, t1));
  const double root = std::sqrt(b * b + 4 * a * vv);
  double d = 0;
  if (b > 0) {
    d = 2 * vv / (b + root);
  } else if (a > 0) {
    d = (root - b) / (2 * a);
  }
  if (!(d > 0) || !std::isfinite(d)) return 0;
  const Pt joint = 0.5 * ((p0 + d * t0) + (p1 - d * t1));
  if (!TangentPiece(p0, t0, joint, &out[0])) return 0;
  if (!TangentPiece(joint, EndDirection(out[0]), p1, &out[1])) return 0;
  return 2;
}

// A piece measured once for the distance checks.
struct Measured {
  FitPiece piece;
  double length;
  double curvature;
};

Measured MeasureOf(const FitPiece& piece) {
  if (!piece.isArc) return {piece, Length(EndOf(piece) - StartOf(piece)), 0};
  return {piece, piece.arc.radius * std::fabs(piece.arc.sweep), 1 / piece.arc.radius};
}

// The nearest point of a piece to q: its distance and how far along the
// piece it lies.
struct Nearest {
  double distance;
  double along;
};

Nearest NearestOn(const Measured& m, Pt q) {
  const Pt a = StartOf(m.piece), b = EndOf(m.piece);
  if (!m.piece.isArc) {
    const Pt chord = b - a;
    const double t = std::clamp(Dot(q - a, chord) / Dot(chord, chord), 0.0, 1.0);
    return {Length(q - (a + t * chord)), t * m.length};
  }
  const Arc& arc = m.piece.arc;
  const Pt centre{arc.cx, arc.cy};
  const Pt fromCentre = q - centre;
  const Pt startRadius{std::cos(arc.start), std::sin(arc.start)};
  double angle = TurnBetween(startRadius, fromCentre);
  if (arc.sweep < 0) angle = -angle;
  if (angle < 0) angle += 2 * kArchPi;
  if (angle <= std::fabs(arc.sweep)) {
    return {std::fabs(Length(fromCentre) - arc.radius), angle * arc.radius};
  }
  const double toStart = Length(q - a), toEnd = Length(q - b);
  return toStart <= toEnd ? Nearest{toStart, 0} : Nearest{toEnd, m.length};
}

// Whether the pieces (one or two, end to end from p[from] to p[to]) lie
// within `budget` of the polyline p[from..to], and it within `budget` of
// them. Each vertex is within its distance of its nearest point on the
// pieces; between two vertices, the stretch of the pieces between their
// nearest points (of length l, curvature at most k) lies within k l^2 / 8 of
// its chord, so both it and the segment lie within the larger of the two
// distances plus that of each other. The stretches cover the pieces, whose
// ends are p[from] and p[to].
bool Within(const Measured* pieces, int count, const std::vector<Pt>& p, int from, int to,
            double budget) {
  double curvature = 0, total = 0;
  for (int s = 0; s < count; ++s) curvature = std::max(curvature, pieces[s].curvature);
  Nearest previous{0, 0};
  for (int k = from; k <= to; ++k) {
    Nearest best{std::numeric_limits<double>::infinity(), 0};
    double offset = 0;
    for (int s = 0; s < count; ++s) {
      Nearest n = NearestOn(pieces[s], p[k]);
      n.along += offset;
      offset += pieces[s].length;
      if (n.distance < best.distance) best = n;
    }
    total = offset;
    if (!(best.distance <= budget)) return false;
    if (k > from) {
      const double l = std::fabs(best.along - previous.along);
      if (!(curvature * l <= 1)) return false;
      if (!(std::max(best.distance, previous.distance) + curvature * l * l / 8 <= budget))
        return false;
    } else if (!(best.along <= budget)) {
      return false;
    }
    previous = best;
  }
  return total - previous.along <= budget;
}

bool WithinOne(const FitPiece& piece, const std::vector<Pt>& p, int from, int to, double budget) {
  const Measured m = MeasureOf(piece);
  return Within(&m, 1, p, from, to, budget);
}

// The curve as the fit sees it: distinct vertices in order, which of them
// are corners (the first and the last always count as run ends).
struct Track {
  std::vector<Pt> p;
  std::vector<char> corner;
};

// Appends v unless it repeats the last vertex (a corner there stays one).
void AddVertex(Pt v, bool corner, Track* track) {
  if (!track->p.empty() && v == track->p.back()) {
    if (corner) track->corner.back() = 1;
    return;
  }
  track->p.push_back(v);
  track->corner.push_back(corner ? 1 : 0);
}

void MarkSharpTurns(Track* track) {
  const std::vector<Pt>& p = track->p;
  for (std::size_t k = 1; k + 1 < p.size(); ++k) {
    if (std::fabs(TurnBetween(p[k] - p[k - 1], p[k + 1] - p[k])) > kFitCornerTurn)
      track->corner[k] = 1;
  }
}

// The curve's direction at b between its neighbours a and c. Where the two
// chords are of like length, that of the circle through the three points
// (the chords' directions weighted each by the other's length), exact for a
// circle whatever the spacing. A fine sampling makes its chords long where
// the curve is nearly straight and short where it bends, so chords of very
// unlike length meet where the bend changes (a straight stretch running into
// an arc, as an offset runs into its round join): there the circle leans
// toward the short chord, and the long chord's own direction is nearer, and
// exact where a straight stretch meets an arc.
constexpr double kUnevenChords = 3;

bool Uneven(double lu, double lw) { return std::max(lu, lw) > kUnevenChords * std::min(lu, lw); }

Pt Direction(Pt from, Pt to) {
  const Pt d = to - from;
  return (1 / Length(d)) * d;
}

Pt MiddleDirection(Pt a, Pt b, Pt c) {
  const Pt u = b - a, w = c - b;
  const double lu = Length(u), lw = Length(w);
  if (Uneven(lu, lw)) return lu > lw ? (1 / lu) * u : (1 / lw) * w;
  const Pt t = (lw / lu) * u + (lu / lw) * w;
  return (1 / Length(t)) * t;
}

// t reflected in the line of the unit vector axis: the direction at one end
// of a circular chord from the direction at its other end.
Pt Reflected(Pt t, Pt axis) { return 2 * Dot(t, axis) * axis - t; }

// The direction at the end `end` of a smooth stretch whose next vertices
// inward are `next` and `after`, pointing inward: that of the circle through
// the three, exact for a circle whatever the spacing.
Pt EndwardDirection(Pt end, Pt next, Pt after) {
  return Reflected(MiddleDirection(end, next, after), Direction(end, next));
}

// The directions at the ends of the run p[a..b] of a smooth stretch, from
// its own vertices alone, both in the direction of travel.
Pt RunStartDirection(const std::vector<Pt>& p, int a, int b) {
  if (b - a < 2) return Direction(p[a], p[b]);
  return EndwardDirection(p[a], p[a + 1], p[a + 2]);
}
Pt RunEndDirection(const std::vector<Pt>& p, int a, int b) {
  if (b - a < 2) return Direction(p[a], p[b]);
  return -1 * EndwardDirection(p[b], p[b - 1], p[b - 2]);
}

// A fitted piece with the vertices p[from..to] it stands for.
struct RunPiece {
  FitPiece piece;
  int from, to;
};

// A smooth stretch p[a..b] between two corners, fitted within `budget` into
// at most `limit` pieces.
struct Run {
  const std::vector<Pt>* p;
  int a, b;
  double budget;
  std::size_t limit;
};

// The curve's direction at p[j] as the run knows it.
Pt ArrivingAt(const Run& run, int j) {
  const std::vector<Pt>& p = *run.p;
  return j == run.b ? RunEndDirection(p, run.a, run.b) : MiddleDirection(p[j - 1], p[j], p[j + 1]);
}

// The biarc from p[i], leaving in direction `leaving`, to p[j], into out;
// false where there is none within the budget.
bool BiarcWithin(const Run& run, int i, Pt leaving, int j, FitPiece out[2]) {
  const std::vector<Pt>& p = *run.p;
  if (Biarc(p[i], leaving, p[j], ArrivingAt(run, j), out) == 0) return false;
  const Measured measured[2] = {MeasureOf(out[0]), MeasureOf(out[1])};
  return Within(measured, 2, p, i, j, run.budget);
}

// The farthest vertex in (i, b] that a biarc from p[i] reaches within the
// budget, its pieces in out; i where not even p[i + 1] is in reach. Steps
// out by doubling, then back by halving: about twice log2 of the reach in
// tries, each as long as the reach.
int LongestBiarc(const Run& run, int i, Pt leaving, FitPiece out[2]) {
  if (!BiarcWithin(run, i, leaving, i + 1, out)) return i;
  FitPiece trial[2];
  int reached = i + 1, missed = run.b + 1;
  for (int step = 1; reached < run.b; step *= 2) {
    const int j = std::min(run.b, reached + step);
    if (!BiarcWithin(run, i, leaving, j, trial)) {
      missed = j;
      break;
    }
    reached = j;
    std::copy(trial, trial + 2, out);
  }
  while (missed <= run.b && missed - reached > 1) {
    const int j = reached + (missed - reached) / 2;
    if (BiarcWithin(run, i, leaving, j, trial)) {
      reached = j;
      std::copy(trial, trial + 2, out);
    } else {
      missed = j;
    }
  }
  return reached;
}

// Fits the run from p[a], leaving in direction `leaving`, appending to *out,
// and returns where it stopped: at b, or at a vertex that proves a corner,
// where no smooth piece reaches the next vertex within the budget (the fit
// then starts afresh from there), or once it has more pieces than its limit.
int FitRun(const Run& run, Pt leaving, std::vector<RunPiece>* out) {
  const std::vector<Pt>& p = *run.p;
  FitPiece pieces[2];
  for (int i = run.a; i < run.b;) {
    if (out->size() > run.limit) return run.b;
    const int j = LongestBiarc(run, i, leaving, pieces);
    if (j > i) {
      out->push_back({pieces[0], i, j});
      out->push_back({pieces[1], i, j});
      leaving = EndDirection(pieces[1]);
      i = j;
      continue;
    }
    FitPiece single;
    if (TangentPiece(p[i], leaving, p[i + 1], &single) &&
        WithinOne(single, p, i, i + 1, run.budget)) {
      out->push_back({single, i, i + 1});
      return i + 1;
    }
    if (i > run.a) return i;
    out->push_back({LinePiece(p[i], p[i + 1]), i, i + 1});
    return i + 1;
  }
  return run.b;
}

// Neighbouring pieces that one piece stands for within the budget (pieces of
// one circle or one line), as that piece: it leaves as the first did and
// arrives within kMergeTurn of the way the second did.
void MergeRun(const std::vector<Pt>& p, double budget, std::vector<RunPiece>* pieces) {
  std::vector<RunPiece> merged;
  for (const RunPiece& next : *pieces) {
    if (!merged.empty()) {
      RunPiece& last = merged.back();
      FitPiece one;
      if (TangentPiece(StartOf(last.piece), StartDirection(last.piece), EndOf(next.piece), &one) &&
          std::fabs(TurnBetween(EndDirection(one), EndDirection(next.piece))) <= kMergeTurn &&
          WithinOne(one, p, last.from, next.to, budget)) {
        last = {one, last.from, next.to};
        continue;
      }
    }
    merged.push_back(next);
  }
  pieces->swap(merged);
}

// Fits the track's smooth stretches, from corner to corner, within budget.
ArcFit FitTrack(const Track& track, double budget) {
  ArcFit fit;
  const std::vector<Pt>& p = track.p;
  const int last = static_cast<int>(p.size()) - 1;
  std::vector<RunPiece> pieces;
  for (int a = 0; a < last;) {
    int b = a + 1;
    while (b < last && !track.corner[static_cast<std::size_t>(b)]) ++b;
    for (int start = a; start < b;) {
      pieces.clear();
      const std::size_t room = kPieceCap - std::min(fit.pieces.size(), kPieceCap);
      const Run run{&p, start, b, budget, room};
      const int stop = FitRun(run, RunStartDirection(p, start, b), &pieces);
      MergeRun(p, budget, &pieces);
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        pieces[k].piece.corner = k == 0 && start > 0;
        fit.pieces.push_back(pieces[k].piece);
      }
      if (fit.pieces.size() > kPieceCap) {
        fit.pieces.clear();
        fit.status = FitStatus::kTooManyPieces;
        return fit;
      }
      start = stop;
    }
    a = b;
  }
  fit.status = FitStatus::kDone;
  return fit;
}

Pt VertexOf(const CurvePoints& points, int k) {
  const std::size_t i = static_cast<std::size_t>(k);
  return {points.x[i], points.y[i]};
}

bool AllFinite(const CurvePoints& points) {
  for (int k = 0; k < points.count; ++k) {
    if (!Finite(VertexOf(points, k))) return false;
  }
  return true;
}

ArcFit Refused(FitStatus status) {
  ArcFit fit;
  fit.status = status;
  return fit;
}

// The direction in which an arc leaves its point at angle `at`.
Pt ArcDirection(const Arc& arc, double at) {
  const double side = arc.sweep < 0 ? -1 : 1;
  return {-side * std::sin(at), side * std::cos(at)};
}

bool FiniteArc(const Arc& arc) {
  return std::isfinite(arc.cx) && std::isfinite(arc.cy) && std::isfinite(arc.radius) &&
         std::isfinite(arc.start) && std::isfinite(arc.sweep);
}

}  // namespace

ArcFit FitCurveArcs(const ParametricCurve& curve, const std::vector<double>& corners,
                    double tolerance) {
  const bool validRange =
      curve.point && std::isfinite(curve.u0) && std::isfinite(curve.u1) && curve.u0 < curve.u1;
  if (!ValidTolerance(tolerance) || !validRange) return Refused(FitStatus::kInvalid);
  std::vector<double> ends{curve.u0};
  for (double u : corners) {
    if (!(u > curve.u0 && u < curve.u1)) return Refused(FitStatus::kInvalid);
  }
  if (corners.size() >= kPieceCap) return Refused(FitStatus::kTooManyPieces);
  ends.insert(ends.end(), corners.begin(), corners.end());
  std::sort(ends.begin() + 1, ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  ends.push_back(curve.u1);
  const double sampleTolerance = tolerance * kSampleShare;
  Track track;
  CurveSamples samples;
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const ParametricCurve part{curve.point, ends[k], ends[k + 1]};
    if (!SampleCurve(part, sampleTolerance, kSampleTurn, &samples))
      return Refused(FitStatus::kInvalid);
    if (samples.u.size() >= kSampleCeiling) return Refused(FitStatus::kTooFine);
    for (int i = 0; i < samples.points.count; ++i)
      AddVertex(VertexOf(samples.points, i), i == 0, &track);
    if (track.p.size() > kMaxTrackVertices) return Refused(FitStatus::kTooFine);
  }
  if (track.p.size() < 2) return Refused(FitStatus::kInvalid);
  MarkSharpTurns(&track);
  return FitTrack(track, tolerance * (1 - kSampleShare - kRoundingShare));
}

ArcFit FitSampledArcs(const CurvePoints& samples, const std::vector<int>& corners,
                      double tolerance) {
  if (!ValidTolerance(tolerance) || samples.count < 2 || !AllFinite(samples))
    return Refused(FitStatus::kInvalid);
  std::vector<char> named(static_cast<std::size_t>(samples.count), 0);
  for (int k : corners) {
    if (k < 0 || k >= samples.count) return Refused(FitStatus::kInvalid);
    named[static_cast<std::size_t>(k)] = 1;
  }
  Track track;
  for (int k = 0; k < samples.count; ++k)
    AddVertex(VertexOf(samples, k), named[static_cast<std::size_t>(k)] != 0, &track);
  if (track.p.size() < 2) return Refused(FitStatus::kInvalid);
  MarkSharpTurns(&track);
  return FitTrack(track, tolerance * (1 - kRoundingShare));
}

ArcFit PolylinePieces(const CurvePoints& polyline, double tolerance) {
  if (!ValidTolerance(tolerance) || polyline.count < 2 || !AllFinite(polyline))
    return Refused(FitStatus::kInvalid);
  Track track;
  for (int k = 0; k < polyline.count; ++k) AddVertex(VertexOf(polyline, k), false, &track);
  const std::vector<Pt>& p = track.p;
  const int last = static_cast<int>(p.size()) - 1;
  if (last < 1) return Refused(FitStatus::kInvalid);
  if (last > kMaxFitPieces) return Refused(FitStatus::kTooManyPieces);
  const double straight = tolerance * kStraightShare;
  ArcFit fit;
  for (int i = 0; i < last;) {
    // Each vertex left out lies within its offset from the line of the first
    // segment plus the last vertex's offset from the line it ends at.
    const Pt along = Direction(p[i], p[i + 1]);
    double widest = 0;
    int j = i + 1;
    for (; j < last; ++j) {
      if (std::fabs(TurnBetween(along, p[j + 1] - p[j])) > kStraightSweep) break;
      widest = std::max(widest, std::fabs(Cross(along, p[j] - p[i])));
      if (widest + std::fabs(Cross(along, p[j + 1] - p[i])) > straight) break;
    }
    FitPiece piece = LinePiece(p[i], p[j]);
    piece.corner = i > 0;
    fit.pieces.push_back(piece);
    i = j;
  }
  fit.status = FitStatus::kDone;
  return fit;
}

ArcFit ArcChainPieces(const ArcChain& chain, double tolerance) {
  if (!ValidTolerance(tolerance)) return Refused(FitStatus::kInvalid);
  if (chain.arcs.size() > kPieceCap) return Refused(FitStatus::kTooManyPieces);
  ArcFit fit;
  for (const Arc& whole : chain.arcs) {
    if (!FiniteArc(whole) || !(whole.radius > 0) || !(std::fabs(whole.sweep) <= 2 * kArchPi))
      return Refused(FitStatus::kInvalid);
    if (whole.sweep == 0) continue;
    // An arc of more than kMaxSweep is cut into equal parts, each one bulge.
    const int parts = std::fabs(whole.sweep) > kMaxSweep ? 2 : 1;
    for (int part = 0; part < parts; ++part) {
      Arc arc = whole;
      arc.sweep = whole.sweep / parts;
      arc.start = whole.start + arc.sweep * part;
      double from[2], to[2];
      ArcPoint(arc, 0, from);
      ArcPoint(arc, 1, to);
      FitPiece piece;
      piece.isArc = true;
      piece.arc = arc;
      piece.x1 = to[0];
      piece.y1 = to[1];
      Pt start{from[0], from[1]};
      if (!fit.pieces.empty()) {
        const FitPiece& before = fit.pieces.back();
        if (!(Length(start - EndOf(before)) <= tolerance * kGapShare))
          return Refused(FitStatus::kInvalid);
        start = EndOf(before);
        const Arc& b = before.arc;
        piece.corner = std::fabs(TurnBetween(ArcDirection(b, b.start + b.sweep),
                                             ArcDirection(arc, arc.start))) > kFitJointTurn;
      }
      piece.x0 = start.x;
      piece.y0 = start.y;
      fit.pieces.push_back(piece);
    }
  }
  if (fit.pieces.empty()) return Refused(FitStatus::kInvalid);
  fit.status = FitStatus::kDone;
  return fit;
}

void AppendFit(const ArcFit& next, double tolerance, ArcFit* path) {
  if (path->status != FitStatus::kDone) return;
  const auto refuse = [path](FitStatus status) {
    path->status = status;
    path->pieces.clear();
  };
  if (next.status != FitStatus::kDone) return refuse(next.status);
  if (!ValidTolerance(tolerance)) return refuse(FitStatus::kInvalid);
  if (next.pieces.empty()) return;
  if (path->pieces.empty()) {
    path->pieces = next.pieces;
    return;
  }
  if (path->pieces.size() + next.pieces.size() > kPieceCap)
    return refuse(FitStatus::kTooManyPieces);
  const Pt end = EndOf(path->pieces.back());
  if (!(Length(StartOf(next.pieces.front()) - end) <= tolerance * kGapShare))
    return refuse(FitStatus::kInvalid);
  path->pieces.insert(path->pieces.end(), next.pieces.begin(), next.pieces.end());
  FitPiece& joint = path->pieces[path->pieces.size() - next.pieces.size()];
  joint.x0 = end.x;
  joint.y0 = end.y;
  joint.corner = true;
}

std::vector<BulgeVertex> FitBulges(const ArcFit& fit) {
  std::vector<BulgeVertex> vertices;
  if (fit.pieces.empty()) return vertices;
  for (const FitPiece& piece : fit.pieces)
    vertices.push_back({piece.x0, piece.y0, piece.isArc ? std::tan(piece.arc.sweep / 4) : 0});
  vertices.push_back({fit.pieces.back().x1, fit.pieces.back().y1, 0});
  return vertices;
}
