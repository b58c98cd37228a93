/*
 * Checks that curves and polylines fitted with arcs and lines stay within a tolerance of what they
 * were fitted to. Points along the fitted pieces are measured against a dense polyline of the
 * curve, and that polyline's points against the fit, both through a cell index that finds the
 * nearest segment. The parameterised suites take cases that hold functions, so a test builds its
 * own fit and its own truth. Before the suites of accepted fits look at pieces in detail, they
 * check the record itself and stop if it is broken. Other tests cover refused input, piece counts,
 * random walks and the bulges derived from a fit.
 */
#include "curves/arc_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "curves/catenary.h"
#include "curves/circular_arch.h"
#include "curves/elliptical_arch.h"
#include "curves/former_outline.h"
#include "curves/offset_curve.h"
#include "curves/parabolic_arch.h"
#include "curves/pointed_arch.h"
#include "curves/three_centred_arch.h"
#include "curves/trochoid.h"

namespace {

constexpr double kTol = kArcFitToleranceMm;
const double kPiHere = std::acos(-1.0);
const Scale kUnscaled;

struct P {
  double x, y;
};

// Projects q on the line through a and b and clamps the foot to the segment. From (0, 0) to (10,
// 0), q = (5, 3) gives t = 0.5 and distance 3, while q = (13, 4) gives t = 1.3, clamped to 1, and
// distance 5 from b.
double SegmentDistance(P q, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
  // A segment of no length would divide 0 by 0 here; t = 0 makes the result the distance to a.
  // Such segments do occur, because PiecePoints repeats the point at which two pieces join.
  const double t =
      squared > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
  return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

// A polyline's segments sorted into square cells, for the distance from a
// point to the polyline: rings of cells are searched outward until no
// nearer segment can lie beyond them.
class PolylineIndex {
 public:
  // Segment i joins points i - 1 and i, and its number is entered in every cell of its bounding
  // box, including cells it does not cross. With cells of 1, a segment from (0.5, 0.5) to (2.5,
  // 1.5) is entered in 3 x 2 = 6 cells. The extra entries cost time but no accuracy, since
  // Distance measures the segment itself. A long slanted segment with small cells is what makes
  // the index large.
  PolylineIndex(std::vector<P> points, double cell) : points_(std::move(points)), cell_(cell) {
    for (std::size_t i = 1; i < points_.size(); ++i) {
      const P a = points_[i - 1], b = points_[i];
      for (std::int64_t cx = CellOf(std::min(a.x, b.x)); cx <= CellOf(std::max(a.x, b.x)); ++cx) {
        for (std::int64_t cy = CellOf(std::min(a.y, b.y)); cy <= CellOf(std::max(a.y, b.y)); ++cy)
          cells_[Key(cx, cy)].push_back(i);
      }
      span_ = std::max({span_, std::fabs(a.x), std::fabs(a.y)});
    }
  }

  // Returns the exact distance to the nearest segment found, or infinity if the polyline has fewer
  // than two points and so no segment at all.
  double Distance(P q) const {
    const std::int64_t qx = CellOf(q.x), qy = CellOf(q.y);
    // Bounds the search when no cell holds anything, as best then stays infinite and cannot end
    // the loop.
    const std::int64_t rings = CellOf(2 * span_ + std::fabs(q.x) + std::fabs(q.y)) + 2;
    double best = INFINITY;
    // A segment not met before this ring lies wholly in cells at least `ring` away, so at least
    // (ring - 1) cells from q, which may sit at the very edge of its own cell. With cells of 4 and
    // a best of 3 from ring 0, ring 1 is still searched because 3 > 0, but ring 2 is not because 3
    // <= 4. Stopping one ring earlier could miss a nearer segment just across a cell border.
    for (std::int64_t ring = 0; ring <= rings && !(best <= (ring - 1) * cell_); ++ring) {
      for (std::int64_t dx = -ring; dx <= ring; ++dx) {
        for (std::int64_t dy = -ring; dy <= ring; ++dy) {
          // Keeps only the border of the square; the cells inside it were searched as earlier
          // rings.
          if (std::max(std::llabs(dx), std::llabs(dy)) != ring) continue;
          const auto found = cells_.find(Key(qx + dx, qy + dy));
          if (found == cells_.end()) continue;
          for (std::size_t i : found->second)
            best = std::min(best, SegmentDistance(q, points_[i - 1], points_[i]));
        }
      }
    }
    return best;
  }

 private:
  // Rounds down, not towards zero: with cells of 1, -0.5 belongs to cell -1. A plain cast would
  // put it in cell 0 and make that cell twice as wide, which breaks the distance bound that ends
  // the search.
  std::int64_t CellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
  // Two cells can share a key, as (0, 2000003) and (1, 0) do. Their segments then share one list,
  // which adds candidates but cannot change the minimum, since each is measured by its true
  // distance.
  static std::int64_t Key(std::int64_t cx, std::int64_t cy) { return cx * 2000003 + cy; }

  std::vector<P> points_;
  double cell_;
  double span_ = 0;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

// The curve at n + 1 evenly spaced parameters, independent of the fit's own
// adaptive sampling; n is chosen per case so that the chords lie within 1e-7
// of the curve.
std::vector<P> Dense(const std::function<void(double, double[2])>& at, double t0, double t1,
                     int n) {
  std::vector<P> out;
  // Runs to n inclusive so that both ends of the range are sampled. The product with i is already
  // a double when it is divided by n, so no fraction is lost.
  for (int i = 0; i <= n; ++i) {
    double p[2];
    at(t0 + (t1 - t0) * i / n, p);
    out.push_back({p[0], p[1]});
  }
  return out;
}

std::vector<P> PathOf(const CurvePoints& points) {
  std::vector<P> out;
  for (int i = 0; i < points.count; ++i) out.push_back({points.x[i], points.y[i]});
  return out;
}

CurvePoints PointsOf(const std::vector<P>& path) {
  CurvePoints out;
  // The coordinates are written by index, not appended, so the room has to be there first. The
  // length is kept apart in count, which is what PathOf goes by.
  out.Reserve(path.size());
  out.count = static_cast<int>(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    out.x[i] = path[i].x;
    out.y[i] = path[i].y;
  }
  return out;
}

// Points along every piece at most `step` apart, each arc's from its own
// centre, radius and angles (not from its end points).
std::vector<P> PiecePoints(const ArcFit& fit, double step) {
  std::vector<P> out;
  for (const FitPiece& piece : fit.pieces) {
    const double length = piece.isArc ? piece.arc.radius * std::fabs(piece.arc.sweep)
                                      : std::hypot(piece.x1 - piece.x0, piece.y1 - piece.y0);
    // At least 8 intervals, so that a piece shorter than the step still gets inner points. An arc
    // of radius 500 and sweep 1 is 500 long and gets 5000 intervals at a step of 0.1.
    const int n = std::max(8, static_cast<int>(std::ceil(length / step)));
    for (int k = 0; k <= n; ++k) {
      const double t = static_cast<double>(k) / n;
      if (piece.isArc) {
        double p[2];
        ArcPoint(piece.arc, t, p);
        out.push_back({p[0], p[1]});
      } else {
        out.push_back({piece.x0 + t * (piece.x1 - piece.x0), piece.y0 + t * (piece.y1 - piece.y0)});
      }
    }
  }
  return out;
}

// The directions in which a piece leaves its start and reaches its end.
struct Directions {
  double start, end;
};
// A line has one direction throughout. An arc's is that of the radius at the recorded end point,
// turned a quarter towards the side it sweeps to: clockwise from (-10, 0) about the origin the
// radius points at pi, less pi / 2 gives pi / 2, straight up. The sum may leave the range of
// atan2, so directions are to be compared through Turn.
Directions DirectionsOf(const FitPiece& piece) {
  if (!piece.isArc) {
    const double d = std::atan2(piece.y1 - piece.y0, piece.x1 - piece.x0);
    return {d, d};
  }
  const double quarter = piece.arc.sweep > 0 ? kPiHere / 2 : -kPiHere / 2;
  return {std::atan2(piece.y0 - piece.arc.cy, piece.x0 - piece.arc.cx) + quarter,
          std::atan2(piece.y1 - piece.arc.cy, piece.x1 - piece.arc.cx) + quarter};
}

// Brings the difference into -pi to pi, so that headings either side of the half turn compare as
// close: from 3.1 to -3.1 is a turn of about 0.083, not -6.2.
double Turn(double from, double to) { return std::remainder(to - from, 2 * kPiHere); }

// Every piece is what its record says: an arc's ends on its circle and at its
// angles, each piece starting where the one before it ended, bit for bit.
void ExpectWellFormed(const ArcFit& fit) {
  // These two have to be fatal and come first, since front() of an empty vector is undefined.
  ASSERT_EQ(fit.status, FitStatus::kDone);
  ASSERT_FALSE(fit.pieces.empty());
  // The corner flag describes the joint at a piece's start, and the first piece has no piece
  // before it to join.
  EXPECT_FALSE(fit.pieces.front().corner);
  for (std::size_t k = 0; k < fit.pieces.size(); ++k) {
    const FitPiece& piece = fit.pieces[k];
    // The arc's numbers are checked for lines too, so a line's unused arc fields must still be
    // finite.
    for (double v : {piece.x0, piece.y0, piece.x1, piece.y1, piece.arc.cx, piece.arc.cy,
                     piece.arc.radius, piece.arc.start, piece.arc.sweep})
      ASSERT_TRUE(std::isfinite(v)) << "piece " << k;
    if (k > 0) {
      ASSERT_EQ(piece.x0, fit.pieces[k - 1].x1) << "piece " << k;
      ASSERT_EQ(piece.y0, fit.pieces[k - 1].y1) << "piece " << k;
    }
    if (!piece.isArc) continue;
    // The allowance grows with the radius, as the rounding error of a point on the circle does: at
    // radius 500 it is about 5e-7.
    const double r = piece.arc.radius, slack = 1e-9 * (1 + r);
    EXPECT_GT(r, 0);
    EXPECT_GT(std::fabs(piece.arc.sweep), 0);
    // No arc may run further than three quarters of a turn. A longer one, such as the 1.9 pi arc
    // in WholePieces, has to come as two pieces.
    EXPECT_LE(std::fabs(piece.arc.sweep), 1.5 * kPiHere + 1e-12);
    double start[2], end[2];
    ArcPoint(piece.arc, 0, start);
    ArcPoint(piece.arc, 1, end);
    EXPECT_NEAR(std::hypot(start[0] - piece.x0, start[1] - piece.y0), 0, slack) << "piece " << k;
    EXPECT_NEAR(std::hypot(end[0] - piece.x1, end[1] - piece.y1), 0, slack) << "piece " << k;
  }
}

// Each joint that is not a corner turns by at most kFitJointTurn. Corners
// that the fit found itself turn by more (a corner it was told of, such as
// a former's leg, may run on smoothly).
int CornersChecked(const ArcFit& fit, bool foundByTheFit) {
  // Counts the corners between pieces and leaves it to the caller to say how many there should be.
  // The loop begins at piece 1, so on a closed path the joint from the last piece back to the
  // first is neither counted nor checked.
  int corners = 0;
  for (std::size_t k = 1; k < fit.pieces.size(); ++k) {
    const double turn =
        std::fabs(Turn(DirectionsOf(fit.pieces[k - 1]).end, DirectionsOf(fit.pieces[k]).start));
    if (fit.pieces[k].corner) {
      ++corners;
      if (foundByTheFit) {
        EXPECT_GT(turn, kFitJointTurn) << "corner at piece " << k;
      }
    } else {
      EXPECT_LE(turn, kFitJointTurn) << "joint at piece " << k;
    }
  }
  return corners;
}

// The vertices at which a polyline turns by more than kFitCornerTurn.
int SharpTurns(const std::vector<P>& path) {
  int turns = 0;
  // Written as i + 1 < size because size() - 1 would wrap round for an empty path. The two ends of
  // the path have no turn.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const double in = std::atan2(path[i].y - path[i - 1].y, path[i].x - path[i - 1].x);
    const double out = std::atan2(path[i + 1].y - path[i].y, path[i + 1].x - path[i].x);
    if (std::fabs(Turn(in, out)) > kFitCornerTurn) ++turns;
  }
  return turns;
}

// How a fitted curve is held to its truth: the fit within `tolerance` of
// the dense truth polyline, and the truth within it of the fit; for an
// offset, every point of the fit `offset` from the truth (the curve it is
// offset from) within the tolerance, and the offset polyline it was fitted
// to within the tolerance of the fit. An offset polyline's corners are where
// it turns sharply (cut loops, and where it runs round an end of its curve),
// at least `corners` of them; a curve's are `corners` exactly.
struct FitCase {
  const char* what;
  // Functions rather than results, so that making the list of cases runs no fit and any failure
  // belongs to its own test.
  std::function<ArcFit()> fit;
  std::function<std::vector<P>()> truth;
  double offset;
  // Null for a curve fitted directly. The test chooses between the two ways of counting corners by
  // this field, not by `offset`.
  std::function<std::vector<P>()> offsetPolyline;
  int corners;
  double tolerance = kTol;
};

// A parametric curve over [u0, u1].
ParametricCurve CurveOf(std::function<void(double, double[2])> at, double u0, double u1) {
  ParametricCurve curve;
  curve.point = std::move(at);
  curve.u0 = u0;
  curve.u1 = u1;
  return curve;
}

ParametricCurve Ellipse(double W, double H) {
  return CurveOf([W, H](double u, double out[2]) { EllipticalArchPoint(W, H, u, kUnscaled, out); },
                 -1, 1);
}
// Computed from the ellipse's equation, not by EllipticalArchPoint, so that an error in the point
// function shows up as distance. It must run from left to right as the fitted curve does, because
// the test compares first point with first and last with last. At a width of 1000 the 400000 steps
// are 7.9e-6 radians each, which leaves the chords about 500 * (7.9e-6)^2 / 8 = 4e-9 from the
// curve.
std::vector<P> TrueEllipse(double W, double H) {
  return Dense(
      [W, H](double f, double out[2]) { out[0] = W / 2 * std::sin(f), out[1] = H * std::cos(f); },
      -kPiHere / 2, kPiHere / 2, 400000);
}

ParametricCurve Parabola(double W, double H) {
  return CurveOf([W, H](double u, double out[2]) { ParabolicArchPoint(W, H, u, kUnscaled, out); },
                 -1, 1);
}
// Zero at x = -W / 2 and W / 2 and H at the middle. For 1000 x 350, x = 250 gives 350 * (1 - 0.25)
// = 262.5.
std::vector<P> TrueParabola(double W, double H) {
  return Dense(
      [W, H](double x, double out[2]) { out[0] = x, out[1] = H * (1 - (2 * x / W) * (2 * x / W)); },
      -W / 2, W / 2, 400000);
}

constexpr double kCatenaryA = 400, kCatenaryHalf = 690;
ParametricCurve Catenary() {
  return CurveOf([](double x, double out[2]) { CatenaryPoint(kCatenaryA, x, kUnscaled, out); },
                 -kCatenaryHalf, kCatenaryHalf);
}
// Taking kCatenaryA off puts the lowest point at the origin; the ends, 690 to either side, stand
// about 758 above it.
std::vector<P> TrueCatenary() {
  return Dense(
      [](double x, double out[2]) {
        out[0] = x, out[1] = kCatenaryA * std::cosh(x / kCatenaryA) - kCatenaryA;
      },
      -kCatenaryHalf, kCatenaryHalf, 400000);
}

// One arch of a trochoid 1000 wide, run on to 115 %: x = R t - r cos(t +
// phase), y = r sin(t + phase) + r. Height 1000 / pi is the cycloid itself
// (r = R), whose cusps at t = -pi and pi lie inside the range; 600 loops.
constexpr double kTrochoidRun = 1.15;
ParametricCurve Trochoid(double H) {
  const double R = TrochoidR(1000), r = Trochoidr(H);
  return CurveOf([R, r](double t, double out[2]) { TrochoidPoint(R, r, t, kUnscaled, out); },
                 -kPi * kTrochoidRun, kPi * kTrochoidRun);
}
// R is about 159.15 for the width of 1000. A height of 600 gives r = 300, larger than R, so x runs
// backwards for a while near the feet and the curve crosses itself. At kCycloidH r equals R and
// the loops shrink to cusps.
std::vector<P> TrueTrochoid(double H) {
  const double R = 1000 / 2.0 / kPi, r = H / 2;
  return Dense(
      [R, r](double t, double out[2]) {
        out[0] = R * t - r * std::cos(t + kTrochoidPhase),
        out[1] = r * std::sin(t + kTrochoidPhase) + r;
      },
      -kPi * kTrochoidRun, kPi * kTrochoidRun, 400000);
}
const double kCycloidH = 1000 / kPi;

// A CSV curve: an asymmetric zigzag whose first three points are in line
// (one line), the others turning by 0.16 to 1.1 radians.
std::vector<P> CsvPath() { return {{0, 0}, {40, 0}, {80, 0}, {120, 30}, {150, 25}, {160, -10}}; }

// The offset of a point function's polyline, fitted within what its own
// error leaves of the tolerance.
constexpr double kOffsetOwnError = 0.001;
// The one piece of an offset that must come out whole.
CurvePoints Whole(const OffsetResult& offset) {
  // EXPECT and not ASSERT, because the fatal macros can only be used in functions returning void.
  // A failed offset is therefore reported and the work goes on, so the return has to cope with
  // there being no piece.
  EXPECT_EQ(offset.status, OffsetStatus::kDone);
  EXPECT_EQ(offset.pieces.size(), 1u);
  return offset.pieces.empty() ? CurvePoints{} : offset.pieces.front();
}
ArcFit FitOffset(const OffsetResult& offset) {
  // The two errors add up: the polyline may lie 0.001 from the true offset and the fit kTol -
  // 0.001 from the polyline, which together stay within kTol. kTol must be larger than
  // kOffsetOwnError, as a tolerance of 0 or less is refused.
  return FitSampledArcs(Whole(offset), {}, kTol - kOffsetOwnError);
}

FitCase Direct(const char* what, std::function<ParametricCurve()> curve,
               std::function<std::vector<P>()> truth, int corners) {
  // The empty list tells the fit of no corners, so it has to find them itself, such as the
  // cycloid's two cusps.
  return {what, [curve] { return FitCurveArcs(curve(), {}, kTol); }, truth, 0, nullptr, corners};
}

FitCase OffsetCase(const char* what, std::function<ParametricCurve()> curve,
                   std::function<std::vector<P>()> truth, double D, int corners) {
  // The truth of an offset case is the curve before it was offset, and this polyline is what the
  // fit was made from. It is computed anew here and again for the fit, which relies on OffsetOf
  // giving the same result both times.
  const auto polyline = [curve, D] { return PathOf(Whole(OffsetOf(curve(), D))); };
  return {what,   [curve, D] { return FitOffset(OffsetOf(curve(), D)); }, truth, D, polyline,
          corners};
}

// The lambdas here are captured by value throughout, since the cases outlive this function's
// locals. A capture by reference would dangle by the time a test runs.
std::vector<FitCase> Cases() {
  const auto ellipse = [] { return Ellipse(1000, 350); };
  const auto parabola = [] { return Parabola(1000, 350); };
  const auto cycloid = [] { return Trochoid(kCycloidH); };
  const auto looped = [] { return Trochoid(600); };
  const auto trueEllipse = [] { return TrueEllipse(1000, 350); };
  const auto trueParabola = [] { return TrueParabola(1000, 350); };
  const auto trueCycloid = [] { return TrueTrochoid(kCycloidH); };
  const auto trueLooped = [] { return TrueTrochoid(600); };
  const auto csv = [] { return PointsOf(CsvPath()); };
  // Makes a case for either side of the zigzag; its name and number of corners are set afterwards,
  // as they differ between the sides.
  const auto csvOffset = [csv](double D) {
    return FitCase{"",
                   [csv, D] { return FitSampledArcs(Whole(OffsetOf(csv(), D)), {}, kTol); },
                   CsvPath,
                   D,
                   [csv, D] { return PathOf(Whole(OffsetOf(csv(), D))); },
                   0};
  };
  std::vector<FitCase> cases = {
      Direct("ellipse 1000 x 350", ellipse, trueEllipse, 0),
      Direct("parabola 1000 x 350", parabola, trueParabola, 0),
      Direct("catenary, a = 400, 1380 wide", Catenary, TrueCatenary, 0),
      Direct("cycloid, its two cusps inside the range", cycloid, trueCycloid, 2),
      Direct("trochoid with loops at its feet", looped, trueLooped, 0),
      OffsetCase("ellipse offset +25 (outside)", ellipse, trueEllipse, 25, 0),
      OffsetCase("ellipse offset -25 (inside)", ellipse, trueEllipse, -25, 0),
      OffsetCase("parabola offset +25", parabola, trueParabola, 25, 0),
      OffsetCase("catenary offset -25", Catenary, TrueCatenary, -25, 0),
      OffsetCase("cycloid offset +25, round about its cusps", cycloid, trueCycloid, 25, 0),
      // Inside a cusp at either end the offset starts on the exact normal and
      // runs on without folding back: no corner.
      OffsetCase("cycloid offset -25, its loops cut", cycloid, trueCycloid, -25, 0),
      OffsetCase("looped trochoid offset -25, its loops cut", looped, trueLooped, -25, 0),
      {"CSV polyline as lines", [csv] { return PolylinePieces(csv(), kTol); }, CsvPath, 0, nullptr,
       3},
  };
  // The zigzag turns left once, at (80, 0), and right twice, at (120, 30) and (150, 25). An offset
  // of +5 lies to the left of travel, so the left turn is cut to a sharp corner and the two right
  // turns are rounded by arcs. At -5 it is the other way about, hence 1 corner and 2.
  FitCase outer = csvOffset(5), inner = csvOffset(-5);
  outer.what = "CSV polyline offset +5: lines and round joins, one cut";
  outer.corners = 1;
  inner.what = "CSV polyline offset -5: one round join, two cuts";
  inner.corners = 2;
  cases.push_back(outer);
  cases.push_back(inner);
  // The ellipse in inches at the inch tolerance, against its truth in inches.
  cases.push_back(
      {"ellipse in inches within 0.0004 in",
       [] { return FitCurveArcs(Ellipse(1000 / 25.4, 350 / 25.4), {}, kArcFitToleranceInch); },
       [] { return TrueEllipse(1000 / 25.4, 350 / 25.4); }, 0, nullptr, 0, kArcFitToleranceInch});
  return cases;
}

// The farthest any point of the fit lies from the polyline, and any vertex
// of the polyline from the fit.
struct TwoWay {
  double fitToPath, pathToFit;
};
// Both directions are needed: a fit covering half of the path would have fitToPath near 0, and
// only pathToFit would show what is missing. The second is taken at the path's vertices alone, so
// the middle of a long segment is compared only through the fit's points.
TwoWay Farthest(const ArcFit& fit, const std::vector<P>& path, double tol) {
  const PolylineIndex pathIndex(path, tol * 10);
  const PolylineIndex fitIndex(PiecePoints(fit, tol), tol * 10);
  TwoWay farthest{0, 0};
  for (P q : PiecePoints(fit, tol))
    farthest.fitToPath = std::max(farthest.fitToPath, pathIndex.Distance(q));
  for (P q : path) farthest.pathToFit = std::max(farthest.pathToFit, fitIndex.Distance(q));
  return farthest;
}

// GoogleTest finds this overload through the argument's namespace and prints the case by it.
// Without it a failure would show the bytes of the structure, as a std::function has no printed
// form. The other case types have one for the same reason.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class FittedCurve : public testing::TestWithParam<FitCase> {};

TEST_P(FittedCurve, KeepsToItsCurveWithinTheToleranceAndTurnsOnlyAtCorners) {
  const FitCase& c = GetParam();
  const ArcFit fit = c.fit();
  ExpectWellFormed(fit);
  // A fatal failure inside a helper returns from the helper only, so the test must stop itself
  // before it uses pieces that may not be there.
  if (HasFatalFailure()) return;
  const std::vector<P> truth = c.truth();
  // The polyline that the fit was made to follow: the offset's own if there is one, otherwise the
  // truth.
  const std::vector<P> back = c.offsetPolyline ? c.offsetPolyline() : truth;
  if (c.offsetPolyline) {
    // How many sharp turns an offset polyline has follows from its sampling and cut loops, so the
    // case gives a lower limit. The fit must then have exactly as many corners as the polyline has
    // sharp turns.
    EXPECT_GE(SharpTurns(back), c.corners);
    EXPECT_EQ(CornersChecked(fit, true), SharpTurns(back));
  } else {
    EXPECT_EQ(CornersChecked(fit, true), c.corners);
  }
  const double tol = c.tolerance;
  const double D = std::fabs(c.offset);
  // For an offset the nearest segment is about D away, so the cells are sized to it: with D = 25
  // they are 6.25 wide and a search ends after five or six rings. Cells of ten tolerances would
  // mean many more rings for every point.
  const PolylineIndex truthIndex(truth, D > 0 ? D / 4 : tol * 10);
  double worst = 0;
  // Takes the error on both sides of D: at an offset of 25, distances of 25.003 and 24.997 both
  // count as 0.003. With no offset it is simply the distance.
  for (P q : PiecePoints(fit, D > 0 ? 0.5 : 0.1))
    worst = std::max(worst, std::fabs(truthIndex.Distance(q) - D));
  EXPECT_LE(worst, tol) << "the fit strays from the curve";
  // The other way: no stretch of the curve is left out or cut short.
  const PolylineIndex fitIndex(PiecePoints(fit, tol), tol * 10);
  double farthest = 0;
  // A truth made by Dense has 400001 points, so every 97th is measured, some 4100 of them. An
  // offset polyline is measured at each vertex.
  for (std::size_t i = 0; i < back.size(); i += c.offsetPolyline ? 1 : 97)
    farthest = std::max(farthest, fitIndex.Distance(back[i]));
  EXPECT_LE(farthest, tol) << "the curve strays from the fit";
  // Distances alone would accept a fit that stops short by less than the tolerance or runs the
  // other way. Its ends must meet the curve's ends, in order, almost exactly.
  const P first = back.front(), last = back.back();
  EXPECT_LE(std::hypot(fit.pieces.front().x0 - first.x, fit.pieces.front().y0 - first.y), 1e-9);
  EXPECT_LE(std::hypot(fit.pieces.back().x1 - last.x, fit.pieces.back().y1 - last.y), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Curves, FittedCurve, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FitCase>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within a suite. Signs are lost here: "offset +25" and "offset
                           // -25" both become "offset__25", so cases need other words to tell them
                           // apart.
                           std::string name;
                           for (const char* c = info.param.what; *c != 0; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

int Arcs(const ArcFit& fit) {
  return static_cast<int>(std::count_if(fit.pieces.begin(), fit.pieces.end(),
                                        [](const FitPiece& piece) { return piece.isArc; }));
}

TEST(ArcFit, FitsTheEllipseAndItsOffsetInUnderAHundredPieces) {
  // elliptical --width 1000 --height 350 --offset 25: 3,122 vertices as
  // polylines.
  const ArcFit curve = FitCurveArcs(Ellipse(1000, 350), {}, kTol);
  const ArcFit offset = FitOffset(OffsetOf(Ellipse(1000, 350), 25));
  // The statuses are checked first because a refused fit has no pieces and would pass the count
  // below.
  ASSERT_EQ(curve.status, FitStatus::kDone);
  ASSERT_EQ(offset.status, FitStatus::kDone);
  EXPECT_LT(curve.pieces.size() + offset.pieces.size(), 100u);
}

// Curves of one circle or one line by any route come out as that one piece.
struct WholeCase {
  const char* what;
  std::function<ArcFit()> fit;
  int arcs, lines;
  // 0 leaves the radius unchecked, which the three-centred arch needs since its arcs do not all
  // share one radius.
  double radius;  // of every arc
};

ArcChain Chain(std::vector<Arc> arcs) { return ArcChain{std::move(arcs)}; }

void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.what; }

class WholePieces : public testing::TestWithParam<WholeCase> {};

TEST_P(WholePieces, StayOnePiecePerArcOrLine) {
  const WholeCase& c = GetParam();
  const ArcFit fit = c.fit();
  ExpectWellFormed(fit);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Arcs(fit), c.arcs);
  EXPECT_EQ(static_cast<int>(fit.pieces.size()) - Arcs(fit), c.lines);
  for (const FitPiece& piece : fit.pieces) {
    if (piece.isArc && c.radius > 0) {
      EXPECT_NEAR(piece.arc.radius, c.radius, 1e-6);
    }
  }
}

// An ellipse 1000 wide and 500 high is a semicircle of radius 500, and its offset by 30 one of
// radius 530. The zigzag has five segments, of which the first two lie in one line, so four lines
// remain.
INSTANTIATE_TEST_SUITE_P(
    ArcFit, WholePieces,
    testing::Values(
        WholeCase{"semicircle by its point function",
                  [] { return FitCurveArcs(Ellipse(1000, 500), {}, kTol); }, 1, 0, 500},
        WholeCase{"semicircle's offset polyline",
                  [] { return FitSampledArcs(Whole(OffsetOf(Ellipse(1000, 500), 30)), {}, kTol); },
                  1, 0, 530},
        WholeCase{"straight line by its point function",
                  [] {
                    return FitCurveArcs(
                        CurveOf(
                            [](double u, double out[2]) { out[0] = 3 * u, out[1] = -4 * u + 7; }, 0,
                            100),
                        {}, kTol);
                  },
                  0, 1, 0},
        WholeCase{"circular arch's arc chain",
                  [] { return ArcChainPieces(CircularArchChain(1000, 300), kTol); }, 1, 0, 0},
        WholeCase{"three-centred arch's arc chain",
                  [] { return ArcChainPieces(ThreeCentredArchChain(1000, 300), kTol); }, 3, 0, 0},
        WholeCase{"arc of 1.9 pi, two bulges",
                  [] {
                    // Longer than the 1.5 pi that ExpectWellFormed allows one arc, so it has to be
                    // divided, with both parts keeping the radius of 10.
                    return ArcChainPieces(Chain({{0, 0, 10, 0, 1.9 * kPiHere}}), kTol);
                  },
                  2, 0, 10},
        WholeCase{"CSV polyline, three points in line",
                  [] { return PolylinePieces(PointsOf(CsvPath()), kTol); }, 0, 4, 0}),
    [](const testing::TestParamInfo<WholeCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The former of an arch: the curve it follows (the arch, or its offset on
// the former's side), fitted, then its two legs and its base as lines.
struct FormerCase {
  const char* what;
  std::function<ArcFit()> followed;
  std::function<CurvePoints()> followedPolyline;  // to within 1e-5
  int arcs;
  // Corners inside the followed curve itself, on top of the three at which the legs and the base
  // begin.
  int crownCorners;
};

ArcChain ArchOffset(const ArcChain& chain, double D) {
  const ArcOffsetResult offset = OffsetOf(chain, D);
  EXPECT_EQ(offset.status, OffsetStatus::kDone);
  EXPECT_EQ(offset.pieces.size(), 1u);
  return offset.pieces.empty() ? ArcChain{} : offset.pieces.front();
}

CurvePoints Sampled(const ArcChain& chain) {
  CurvePoints points;
  EXPECT_TRUE(SampleArcChain(chain, kUnscaled, 1e-5, &points));
  return points;
}

void PrintTo(const FormerCase& c, std::ostream* os) { *os << c.what; }

class Former : public testing::TestWithParam<FormerCase> {};

TEST_P(Former, IsItsCurvesArcsAndThreeLines) {
  const FormerCase& c = GetParam();
  const CurvePoints followed = c.followedPolyline();
  FormerChord chord;
  ASSERT_EQ(ChordOf(followed, &chord), FormerStatus::kDone);
  const FormerOutline outline = MakeFormerOutline(followed, chord, 100);
  ASSERT_EQ(outline.status, FormerStatus::kDone);
  const std::vector<P> path = PathOf(outline.points);
  // The last four points of the outline make three segments: a leg, the base and the other leg.
  // The first of the four must be the curve's end and the last its start, or the joined path would
  // have a gap or stay open.
  const std::vector<P> legs(path.end() - 4, path.end());
  ArcFit former{FitStatus::kDone, {}};
  // The order matters, as each part is joined to the end of what is already there: the curve
  // first, then the lines that start where it ends.
  AppendFit(c.followed(), kTol, &former);
  AppendFit(PolylinePieces(PointsOf(legs), kTol), kTol, &former);
  ExpectWellFormed(former);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Arcs(former), c.arcs);
  // Fatal because the loop below starts at size() - 3, which would wrap round with fewer than
  // three pieces.
  ASSERT_EQ(former.pieces.size(), static_cast<std::size_t>(c.arcs) + 3);
  for (std::size_t k = former.pieces.size() - 3; k < former.pieces.size(); ++k) {
    EXPECT_FALSE(former.pieces[k].isArc);
    EXPECT_TRUE(former.pieces[k].corner);
  }
  // The legs' corners are known in advance and may be smooth, so their turn is not required to be
  // sharp. The pointed arch must have 3 + 1 = 4 corners.
  EXPECT_EQ(CornersChecked(former, false), 3 + c.crownCorners);
  // Exact equality, not nearness: the outline has to close on the very point it started from.
  EXPECT_EQ(former.pieces.back().x1, former.pieces.front().x0);
  EXPECT_EQ(former.pieces.back().y1, former.pieces.front().y0);
  const TwoWay farthest = Farthest(former, path, kTol);
  EXPECT_LE(farthest.fitToPath, kTol);
  EXPECT_LE(farthest.pathToFit, kTol);
}

// The elliptical case takes its expected number of arcs from a fit made while this list is built,
// not inside the test. It counts all pieces of that fit as arcs, so a line among them would fail
// the test.
INSTANTIATE_TEST_SUITE_P(
    ArcFit, Former,
    testing::Values(
        FormerCase{"circular arch",
                   [] { return ArcChainPieces(CircularArchChain(1000, 300), kTol); },
                   [] { return Sampled(CircularArchChain(1000, 300)); }, 1, 0},
        FormerCase{"pointed arch, its crown a corner",
                   [] { return ArcChainPieces(PointedArchChain(1000, 900), kTol); },
                   [] { return Sampled(PointedArchChain(1000, 900)); }, 2, 1},
        FormerCase{"three-centred arch",
                   [] { return ArcChainPieces(ThreeCentredArchChain(1000, 300), kTol); },
                   [] { return Sampled(ThreeCentredArchChain(1000, 300)); }, 3, 0},
        FormerCase{
            "circular arch's offset -18, the lagging",
            [] { return ArcChainPieces(ArchOffset(CircularArchChain(1000, 300), -18), kTol); },
            [] { return Sampled(ArchOffset(CircularArchChain(1000, 300), -18)); }, 1, 0},
        FormerCase{"elliptical arch by its point function",
                   [] { return FitCurveArcs(Ellipse(1000, 350), {}, kTol); },
                   [] {
                     CurvePoints points;
                     EXPECT_TRUE(SampleEllipticalArch(1000, 350, kUnscaled, 1e-5, &points));
                     return points;
                   },
                   static_cast<int>(FitCurveArcs(Ellipse(1000, 350), {}, kTol).pieces.size()), 0}),
    [](const testing::TestParamInfo<FormerCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Inputs that must be refused, and the status each gets.
struct RefusalCase {
  const char* what;
  std::function<ArcFit()> fit;
  FitStatus status;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

// Runs over 3 radians, a little less than half a circle. The parameter 3 is therefore the curve's
// end, which the case of a corner at the end relies on.
ParametricCurve Circle(double r) {
  return CurveOf(
      [r](double a, double out[2]) { out[0] = r * std::cos(a), out[1] = r * std::sin(a); }, 0, 3);
}

// n points turning sharply at every vertex, as a zigzag 1 wide and 1 high.
CurvePoints Zigzag(int n) {
  // No two neighbouring segments lie in line, so n points make n - 1 lines. kMaxFitPieces + 2
  // points thus need one piece more than allowed.
  CurvePoints points;
  points.Reserve(static_cast<std::size_t>(n));
  points.count = n;
  for (int i = 0; i < n; ++i) {
    points.x[static_cast<std::size_t>(i)] = i;
    points.y[static_cast<std::size_t>(i)] = i % 2;
  }
  return points;
}

// If either part cannot be joined, the result must have no pieces left, not even those of a first
// part that was added successfully.
ArcFit Joined(const ArcFit& first, const ArcFit& second) {
  ArcFit path{FitStatus::kDone, {}};
  AppendFit(first, kTol, &path);
  AppendFit(second, kTol, &path);
  return path;
}

class Refused : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, WithItsStatusAndNoPieces) {
  const ArcFit fit = GetParam().fit();
  EXPECT_EQ(fit.status, GetParam().status);
  EXPECT_TRUE(fit.pieces.empty());
  EXPECT_TRUE(FitBulges(fit).empty());
}

const double kNaN = std::nan("");
const double kInf = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    ArcFit, Refused,
    testing::Values(
        RefusalCase{"tolerance 0", [] { return FitCurveArcs(Circle(10), {}, 0); },
                    FitStatus::kInvalid},
        RefusalCase{"tolerance below 0", [] { return FitCurveArcs(Circle(10), {}, -kTol); },
                    FitStatus::kInvalid},
        RefusalCase{"tolerance not a number", [] { return FitCurveArcs(Circle(10), {}, kNaN); },
                    FitStatus::kInvalid},
        RefusalCase{"tolerance infinite", [] { return FitSampledArcs(Zigzag(4), {}, kInf); },
                    FitStatus::kInvalid},
        RefusalCase{"empty parameter range",
                    [] {
                      ParametricCurve c = Circle(10);
                      c.u1 = c.u0;
                      return FitCurveArcs(c, {}, kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"no point function", [] { return FitCurveArcs(ParametricCurve{}, {}, kTol); },
                    FitStatus::kInvalid},
        RefusalCase{"a point that is not a number",
                    [] {
                      // The first half of the range gives valid points, so looking at the start
                      // alone would not reveal the bad ones.
                      return FitCurveArcs(
                          CurveOf([](double u,
                                     double out[2]) { out[0] = u, out[1] = u > 0.5 ? kNaN : 0; },
                                  0, 1),
                          {}, kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"a corner at the curve's end",
                    [] { return FitCurveArcs(Circle(10), {3}, kTol); }, FitStatus::kInvalid},
        RefusalCase{"a corner not a number", [] { return FitCurveArcs(Circle(10), {kNaN}, kTol); },
                    FitStatus::kInvalid},
        RefusalCase{
            "more corners than pieces allowed",
            [] { return FitCurveArcs(Circle(10), std::vector<double>(kMaxFitPieces, 1.5), kTol); },
            FitStatus::kTooManyPieces},
        RefusalCase{"a tolerance too fine to sample",
                    [] { return FitCurveArcs(Circle(1000), {}, 1e-13); }, FitStatus::kTooFine},
        RefusalCase{"one point", [] { return FitSampledArcs(Zigzag(1), {}, kTol); },
                    FitStatus::kInvalid},
        RefusalCase{"one point twice",
                    [] {
                      // Both points coincide, so nothing has any length. Repeated vertices within
                      // a polyline that does have length are accepted, as the Awkward cases show.
                      return FitSampledArcs(PointsOf({{1, 2}, {1, 2}}), {}, kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"a vertex infinite",
                    [] {
                      return FitSampledArcs(PointsOf({{0, 0}, {1, kInf}, {2, 0}}), {}, kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"a corner index before the first vertex",
                    [] { return FitSampledArcs(Zigzag(4), {-1}, kTol); }, FitStatus::kInvalid},
        RefusalCase{"a corner index past the last vertex",
                    [] { return FitSampledArcs(Zigzag(4), {4}, kTol); }, FitStatus::kInvalid},
        RefusalCase{"a polyline needing more pieces than allowed",
                    [] { return FitSampledArcs(Zigzag(kMaxFitPieces + 2), {}, kTol); },
                    FitStatus::kTooManyPieces},
        RefusalCase{"lines: more segments than pieces allowed",
                    [] { return PolylinePieces(Zigzag(kMaxFitPieces + 2), kTol); },
                    FitStatus::kTooManyPieces},
        RefusalCase{"lines: a vertex not a number",
                    [] {
                      return PolylinePieces(PointsOf({{0, 0}, {kNaN, 1}}), kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"lines: tolerance 0", [] { return PolylinePieces(Zigzag(3), 0); },
                    FitStatus::kInvalid},
        RefusalCase{"arcs: none", [] { return ArcChainPieces(ArcChain{}, kTol); },
                    FitStatus::kInvalid},
        RefusalCase{"arcs: radius 0",
                    [] {
                      return ArcChainPieces(Chain({{0, 0, 0, 0, 1}}), kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"arcs: centre not a number",
                    [] {
                      return ArcChainPieces(Chain({{kNaN, 0, 1, 0, 1}}), kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"arcs: more than a whole turn",
                    [] {
                      // A sweep of 7 radians is more than 2 pi, about 6.28.
                      return ArcChainPieces(Chain({{0, 0, 1, 0, 7}}), kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"arcs: a gap between two",
                    [] {
                      // Both arcs meet at angle 1 with the same radius, but the second centre is 1
                      // further right: the first ends at about (5.40, 8.41) and the second starts
                      // at (6.40, 8.41).
                      return ArcChainPieces(Chain({{0, 0, 10, 0, 1}, {1, 0, 10, 1, 1}}), kTol);
                    },
                    FitStatus::kInvalid},
        RefusalCase{"joined: a gap between the parts",
                    [] {
                      // The gap of 0.001 is smaller than kTol and must be refused all the same;
                      // the tolerance is for the fit, not for how parts meet.
                      return Joined(PolylinePieces(PointsOf({{0, 0}, {1, 0}}), kTol),
                                    PolylinePieces(PointsOf({{1, 0.001}, {2, 0}}), kTol));
                    },
                    FitStatus::kInvalid},
        RefusalCase{"joined: a part refused",
                    [] {
                      // The joined path must carry the refused part's own status, kTooFine, so the
                      // caller learns the cause.
                      return Joined(PolylinePieces(PointsOf({{0, 0}, {1, 0}}), kTol),
                                    FitCurveArcs(Circle(1000), {}, 1e-13));
                    },
                    FitStatus::kTooFine}),
    [](const testing::TestParamInfo<RefusalCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Inputs that are awkward but valid: straight, standing still, turning
// straight back, smaller than the tolerance, far from the origin. Each fit
// must be well formed and hold its polyline within the tolerance.
struct AwkwardCase {
  const char* what;
  std::function<ArcFit()> fit;
  std::function<std::vector<P>()> path;  // what the fit must keep to
};
void PrintTo(const AwkwardCase& c, std::ostream* os) { *os << c.what; }

class Awkward : public testing::TestWithParam<AwkwardCase> {};

TEST_P(Awkward, IsWellFormedAndWithinTheTolerance) {
  const ArcFit fit = GetParam().fit();
  ExpectWellFormed(fit);
  if (HasFatalFailure()) return;
  // Only the turns at the joints matter here; the number of corners is not laid down for these
  // inputs, so the result is dropped.
  CornersChecked(fit, false);
  const TwoWay farthest = Farthest(fit, GetParam().path(), kTol);
  EXPECT_LE(farthest.fitToPath, kTol);
  EXPECT_LE(farthest.pathToFit, kTol);
}

// A point function standing still for the first half of its range, then
// running along a quarter circle.
void StillThenArc(double u, double out[2]) {
  // Up to u = 0.5 the angle is held at 0 and the point at (50, 0); u = 1 gives pi / 2 and (0, 50).
  // Samples from the first half coincide, so no direction can be taken between them.
  const double a = std::max(0.0, u - 0.5) * kPiHere;
  out[0] = 50 * std::cos(a), out[1] = 50 * std::sin(a);
}

std::vector<P> CirclePath(double cx, double cy, double r, double a0, double a1, int n) {
  return Dense([=](double a,
                   double out[2]) { out[0] = cx + r * std::cos(a), out[1] = cy + r * std::sin(a); },
               a0, a1, n);
}

INSTANTIATE_TEST_SUITE_P(
    ArcFit, Awkward,
    testing::Values(
        AwkwardCase{"a point function standing still, then an arc",
                    [] { return FitCurveArcs(CurveOf(StillThenArc, 0, 1), {}, kTol); },
                    [] { return CirclePath(0, 0, 50, 0, kPiHere / 2, 100000); }},
        AwkwardCase{"a polyline turning straight back on itself",
                    [] {
                      // The path turns by exactly pi at (10, 0) and covers the stretch from 10
                      // back to 4 twice, then turns up to (4, 3).
                      return FitSampledArcs(PointsOf({{0, 0}, {10, 0}, {4, 0}, {4, 3}}), {}, kTol);
                    },
                    [] {
                      return std::vector<P>{{0, 0}, {10, 0}, {4, 0}, {4, 3}};
                    }},
        AwkwardCase{"lines turning straight back on themselves",
                    [] {
                      return PolylinePieces(PointsOf({{0, 0}, {10, 0}, {4, 0}, {4, 3}}), kTol);
                    },
                    [] {
                      return std::vector<P>{{0, 0}, {10, 0}, {4, 0}, {4, 3}};
                    }},
        AwkwardCase{"a circle smaller than the tolerance",
                    [] {
                      // Its end comes back to its start, so a single chord from first point to
                      // last would have practically no length, yet the fit must still give valid
                      // pieces.
                      return FitSampledArcs(PointsOf(CirclePath(3, 4, 0.002, 0, 2 * kPiHere, 64)),
                                            {}, kTol);
                    },
                    [] { return CirclePath(3, 4, 0.002, 0, 2 * kPiHere, 64); }},
        AwkwardCase{"repeated vertices along an arc",
                    [] {
                      std::vector<P> path = CirclePath(0, 0, 100, 0, 1, 200);
                      path.insert(path.begin() + 50, 3, path[50]);
                      // Two corners one vertex apart leave a stretch of a single segment between
                      // them. The arc runs on smoothly there, which is why corners are not
                      // required to turn sharply in this suite.
                      return FitSampledArcs(PointsOf(path), {60, 61}, kTol);
                    },
                    [] { return CirclePath(0, 0, 100, 0, 1, 200); }},
        AwkwardCase{"long straight chords running into a tight bend",
                    [] {
                      // The straight part reaches (0, 0) in the direction in which the bend of
                      // radius 1 begins, and leaves it at (0, 2) the same way, so the path is
                      // smooth but its curvature jumps. Between vertices hundreds of units apart,
                      // an arc can pass through both and still bulge far from the chord, which
                      // fitToPath would show.
                      std::vector<P> path{{-1000, 0}, {-500, 0}};
                      for (P q : CirclePath(0, 1, 1, -kPiHere / 2, kPiHere / 2, 40))
                        path.push_back(q);
                      path.push_back({-700, 2});
                      return FitSampledArcs(PointsOf(path), {}, kTol);
                    },
                    [] {
                      std::vector<P> path{{-1000, 0}, {-500, 0}};
                      for (P q : CirclePath(0, 1, 1, -kPiHere / 2, kPiHere / 2, 40))
                        path.push_back(q);
                      path.push_back({-700, 2});
                      return path;
                    }},
        AwkwardCase{"an arc 100 km from the origin",
                    [] {
                      // At 1e5 neighbouring doubles are about 1.5e-11 apart, far below the 3e-7
                      // that ExpectWellFormed allows at radius 300, so the distance from the
                      // origin is no excuse for a poor joint.
                      return FitCurveArcs(CurveOf(
                                              [](double a, double out[2]) {
                                                out[0] = 1e5 + 300 * std::cos(a),
                                                out[1] = -1e5 + 300 * std::sin(a);
                                              },
                                              0, 2),
                                          {}, kTol);
                    },
                    [] { return CirclePath(1e5, -1e5, 300, 0, 2, 400000); }}),
    [](const testing::TestParamInfo<AwkwardCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Random walks of short and long steps and small and sharp turns, from a
// fixed seed: whatever the polyline, the fit is well formed and within the
// tolerance of it, or refused.
TEST(ArcFit, HoldsRandomPolylinesWithinTheTolerance) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  const auto uniform = [&state] {
    // The unsigned product wraps modulo 2^64, which is well defined. Dropping the low 11 bits
    // leaves 53, as many as a double holds exactly, and dividing by 2^53 gives a number from 0 up
    // to but not including 1.
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int walk = 0; walk < 60; ++walk) {
    std::vector<P> path{{0, 0}};
    double heading = 0;
    for (int step = 0; step < 120; ++step) {
      // About one step in five may turn by up to 1.5 radians either way, the others by at most
      // 0.025.
      heading += (uniform() < 0.2 ? 3.0 : 0.05) * (uniform() - 0.5);
      // Lengths spread evenly over four powers of ten, from 0.001 to 10; a draw of 0.5 gives 0.1.
      // Steps finer than the tolerance thus lie next to much longer ones.
      const double length = std::pow(10.0, 4 * uniform() - 3);
      path.push_back(
          {path.back().x + length * std::cos(heading), path.back().y + length * std::sin(heading)});
    }
    const ArcFit fit = FitSampledArcs(PointsOf(path), {}, kTol);
    // Adds the number of the walk to any failure below, which otherwise would not say which of the
    // 60 it was.
    SCOPED_TRACE(walk);
    ExpectWellFormed(fit);
    if (HasFatalFailure()) return;
    CornersChecked(fit, false);
    const TwoWay farthest = Farthest(fit, path, kTol);
    EXPECT_LE(farthest.fitToPath, kTol);
    EXPECT_LE(farthest.pathToFit, kTol);
  }
}

// The bulge of each vertex gives back its piece: the middle of the arc
// through the two vertices with that bulge is the piece's own middle.
TEST(ArcFit, BulgesGiveBackEachPiece) {
  for (double D : {5.0, -5.0}) {
    const ArcFit fit = FitSampledArcs(Whole(OffsetOf(PointsOf(CsvPath()), D)), {}, kTol);
    const std::vector<BulgeVertex> vertices = FitBulges(fit);
    // One vertex for the start of each piece and one for the end of the last.
    ASSERT_EQ(vertices.size(), fit.pieces.size() + 1);
    // Without an arc in the fit the test would say nothing about bulges.
    ASSERT_GT(Arcs(fit), 0);
    for (std::size_t k = 0; k < fit.pieces.size(); ++k) {
      const FitPiece& piece = fit.pieces[k];
      const BulgeVertex a = vertices[k], b = vertices[k + 1];
      EXPECT_EQ(a.x, piece.x0);
      EXPECT_EQ(b.y, piece.y1);
      // The sagitta is bulge times half the chord, to the right of the
      // chord for a counter-clockwise arc.
      const double cx = b.x - a.x, cy = b.y - a.y;
      // A counter-clockwise semicircle from (10, 0) to (-10, 0) has bulge 1 and chord (-20, 0),
      // which gives a middle of (0, 0 + 20 / 2) = (0, 10), the top of the circle. A clockwise arc
      // has a negative bulge and its middle falls on the other side.
      const double middle[2] = {(a.x + b.x) / 2 + a.bulge * cy / 2,
                                (a.y + b.y) / 2 - a.bulge * cx / 2};
      double expected[2] = {middle[0], middle[1]};
      if (piece.isArc) ArcPoint(piece.arc, 0.5, expected);
      EXPECT_NEAR(std::hypot(middle[0] - expected[0], middle[1] - expected[1]), 0, 1e-9);
    }
    // A bulge belongs to the piece that starts at its vertex, and none starts at the last one.
    EXPECT_EQ(vertices.back().bulge, 0);
  }
}

}  // namespace
