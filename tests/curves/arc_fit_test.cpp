#include "curves/arc_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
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

double SegmentDistance(P q, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
  const double t =
      squared > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
  return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

// A polyline's segments sorted into square cells, for the distance from a
// point to the polyline: rings of cells are searched outward until no
// nearer segment can lie beyond them.
class PolylineIndex {
 public:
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

  double Distance(P q) const {
    const std::int64_t qx = CellOf(q.x), qy = CellOf(q.y);
    const std::int64_t rings = CellOf(2 * span_ + std::fabs(q.x) + std::fabs(q.y)) + 2;
    double best = INFINITY;
    for (std::int64_t ring = 0; ring <= rings && !(best <= (ring - 1) * cell_); ++ring) {
      for (std::int64_t dx = -ring; dx <= ring; ++dx) {
        for (std::int64_t dy = -ring; dy <= ring; ++dy) {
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
  std::int64_t CellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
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
Directions DirectionsOf(const FitPiece& piece) {
  if (!piece.isArc) {
    const double d = std::atan2(piece.y1 - piece.y0, piece.x1 - piece.x0);
    return {d, d};
  }
  const double quarter = piece.arc.sweep > 0 ? kPiHere / 2 : -kPiHere / 2;
  return {std::atan2(piece.y0 - piece.arc.cy, piece.x0 - piece.arc.cx) + quarter,
          std::atan2(piece.y1 - piece.arc.cy, piece.x1 - piece.arc.cx) + quarter};
}

double Turn(double from, double to) { return std::remainder(to - from, 2 * kPiHere); }

// Every piece is what its record says: an arc's ends on its circle and at its
// angles, each piece starting where the one before it ended, bit for bit.
void ExpectWellFormed(const ArcFit& fit) {
  ASSERT_EQ(fit.status, FitStatus::kDone);
  ASSERT_FALSE(fit.pieces.empty());
  EXPECT_FALSE(fit.pieces.front().corner);
  for (std::size_t k = 0; k < fit.pieces.size(); ++k) {
    const FitPiece& piece = fit.pieces[k];
    for (double v : {piece.x0, piece.y0, piece.x1, piece.y1, piece.arc.cx, piece.arc.cy,
                     piece.arc.radius, piece.arc.start, piece.arc.sweep})
      ASSERT_TRUE(std::isfinite(v)) << "piece " << k;
    if (k > 0) {
      ASSERT_EQ(piece.x0, fit.pieces[k - 1].x1) << "piece " << k;
      ASSERT_EQ(piece.y0, fit.pieces[k - 1].y1) << "piece " << k;
    }
    if (!piece.isArc) continue;
    const double r = piece.arc.radius, slack = 1e-9 * (1 + r);
    EXPECT_GT(r, 0);
    EXPECT_GT(std::fabs(piece.arc.sweep), 0);
    EXPECT_LE(std::fabs(piece.arc.sweep), 1.5 * kPiHere + 1e-12);
    double start[2], end[2];
    ArcPoint(piece.arc, 0, start);
    ArcPoint(piece.arc, 1, end);
    EXPECT_NEAR(std::hypot(start[0] - piece.x0, start[1] - piece.y0), 0, slack) << "piece " << k;
    EXPECT_NEAR(std::hypot(end[0] - piece.x1, end[1] - piece.y1), 0, slack) << "piece " << k;
  }
}

// Each joint that is not a corner turns by at most kFitJointTurn; each
// corner turns by more (a joint that is smooth is not called a corner).
int CornersChecked(const ArcFit& fit) {
  int corners = 0;
  for (std::size_t k = 1; k < fit.pieces.size(); ++k) {
    const double turn =
        std::fabs(Turn(DirectionsOf(fit.pieces[k - 1]).end, DirectionsOf(fit.pieces[k]).start));
    if (fit.pieces[k].corner) {
      ++corners;
      EXPECT_GT(turn, kFitJointTurn) << "corner at piece " << k;
    } else {
      EXPECT_LE(turn, kFitJointTurn) << "joint at piece " << k;
    }
  }
  return corners;
}

// The vertices at which a polyline turns by more than kFitCornerTurn.
int SharpTurns(const std::vector<P>& path) {
  int turns = 0;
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
  std::function<ArcFit()> fit;
  std::function<std::vector<P>()> truth;
  double offset;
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
std::vector<P> TrueEllipse(double W, double H) {
  return Dense(
      [W, H](double f, double out[2]) { out[0] = W / 2 * std::sin(f), out[1] = H * std::cos(f); },
      -kPiHere / 2, kPiHere / 2, 400000);
}

ParametricCurve Parabola(double W, double H) {
  return CurveOf([W, H](double u, double out[2]) { ParabolicArchPoint(W, H, u, kUnscaled, out); },
                 -1, 1);
}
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
ArcFit FitOffset(const OffsetResult& offset) {
  EXPECT_EQ(offset.status, OffsetStatus::kDone);
  return FitSampledArcs(offset.points, {}, kTol - kOffsetOwnError);
}

FitCase Direct(const char* what, std::function<ParametricCurve()> curve,
               std::function<std::vector<P>()> truth, int corners) {
  return {what, [curve] { return FitCurveArcs(curve(), {}, kTol); }, truth, 0, nullptr, corners};
}

FitCase OffsetCase(const char* what, std::function<ParametricCurve()> curve,
                   std::function<std::vector<P>()> truth, double D, int corners) {
  const auto polyline = [curve, D] { return PathOf(OffsetOf(curve(), D).points); };
  return {what,   [curve, D] { return FitOffset(OffsetOf(curve(), D)); }, truth, D, polyline,
          corners};
}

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
  const auto csvOffset = [csv](double D) {
    return FitCase{"",
                   [csv, D] { return FitSampledArcs(OffsetOf(csv(), D).points, {}, kTol); },
                   CsvPath,
                   D,
                   [csv, D] { return PathOf(OffsetOf(csv(), D).points); },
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
      OffsetCase("cycloid offset -25, its loops cut", cycloid, trueCycloid, -25, 2),
      OffsetCase("looped trochoid offset -25, its loops cut", looped, trueLooped, -25, 2),
      {"CSV polyline as lines", [csv] { return PolylinePieces(csv(), kTol); }, CsvPath, 0, nullptr,
       3},
  };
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

class FittedCurve : public testing::TestWithParam<FitCase> {};

TEST_P(FittedCurve, KeepsToItsCurveWithinTheToleranceAndTurnsOnlyAtCorners) {
  const FitCase& c = GetParam();
  const ArcFit fit = c.fit();
  ExpectWellFormed(fit);
  if (HasFatalFailure()) return;
  const std::vector<P> truth = c.truth();
  const std::vector<P> back = c.offsetPolyline ? c.offsetPolyline() : truth;
  if (c.offsetPolyline) {
    EXPECT_GE(SharpTurns(back), c.corners);
    EXPECT_EQ(CornersChecked(fit), SharpTurns(back));
  } else {
    EXPECT_EQ(CornersChecked(fit), c.corners);
  }
  const double tol = c.tolerance;
  const double D = std::fabs(c.offset);
  const PolylineIndex truthIndex(truth, D > 0 ? D / 4 : tol * 10);
  double worst = 0;
  for (P q : PiecePoints(fit, D > 0 ? 0.5 : 0.1))
    worst = std::max(worst, std::fabs(truthIndex.Distance(q) - D));
  EXPECT_LE(worst, tol) << "the fit strays from the curve";
  // The other way: no stretch of the curve is left out or cut short.
  const PolylineIndex fitIndex(PiecePoints(fit, tol), tol * 10);
  double farthest = 0;
  for (std::size_t i = 0; i < back.size(); i += c.offsetPolyline ? 1 : 97)
    farthest = std::max(farthest, fitIndex.Distance(back[i]));
  EXPECT_LE(farthest, tol) << "the curve strays from the fit";
  const P first = back.front(), last = back.back();
  EXPECT_LE(std::hypot(fit.pieces.front().x0 - first.x, fit.pieces.front().y0 - first.y), 1e-9);
  EXPECT_LE(std::hypot(fit.pieces.back().x1 - last.x, fit.pieces.back().y1 - last.y), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Curves, FittedCurve, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FitCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c != 0; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
