// The smooth curve through points: every point a vertex as given, the
// chords within the tolerance of the spline (worked out afresh in Hermite
// form from the centripetal knots), no cusp and no self-crossing between two
// neighbouring points where the uniform spline makes a loop, and the closed
// curve smooth through its first point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curves/smooth_curve.h"

namespace {

struct P {
  double x, y;
};

CurvePoints PointsOf(const std::vector<P>& ps) {
  CurvePoints points;
  points.Reserve(ps.size());
  for (std::size_t i = 0; i < ps.size(); ++i) {
    points.x[i] = ps[i].x;
    points.y[i] = ps[i].y;
  }
  points.count = static_cast<int>(ps.size());
  return points;
}

P VertexOf(const CurvePoints& v, int i) {
  return P{v.x[static_cast<std::size_t>(i)], v.y[static_cast<std::size_t>(i)]};
}

// The Catmull-Rom piece from p1 to p2 in Hermite form at s in [0, 1], knots
// spaced by each chord's length to the power alpha (1/2 centripetal, 0
// uniform): tangents (Yuksel, Schaefer and Keyser) scaled to the piece.
P Hermite(P p0, P p1, P p2, P p3, double s, double alpha) {
  const auto step = [alpha](P a, P b) { return std::pow(std::hypot(b.x - a.x, b.y - a.y), alpha); };
  const double t1 = step(p0, p1), t2 = t1 + step(p1, p2), t3 = t2 + step(p2, p3);
  const auto tangent = [](P a, P b, P c, double ta, double tb, double tc, double span, int k) {
    const double ab = (k == 0 ? b.x - a.x : b.y - a.y) / (tb - ta);
    const double ac = (k == 0 ? c.x - a.x : c.y - a.y) / (tc - ta);
    const double bc = (k == 0 ? c.x - b.x : c.y - b.y) / (tc - tb);
    return span * (ab - ac + bc);
  };
  const double span = t2 - t1;
  const double m1[2] = {tangent(p0, p1, p2, 0, t1, t2, span, 0),
                        tangent(p0, p1, p2, 0, t1, t2, span, 1)};
  const double m2[2] = {tangent(p1, p2, p3, t1, t2, t3, span, 0),
                        tangent(p1, p2, p3, t1, t2, t3, span, 1)};
  const double s2 = s * s, s3 = s2 * s;
  const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2,
               h11 = s3 - s2;
  return P{h00 * p1.x + h10 * m1[0] + h01 * p2.x + h11 * m2[0],
           h00 * p1.y + h10 * m1[1] + h01 * p2.y + h11 * m2[1]};
}

// The true pieces of the open curve through ps (ends reflected), or the
// closed one (ps without its repeated first point), densely.
std::vector<std::vector<P>> TruePieces(const std::vector<P>& ps, bool closed, double alpha) {
  const long n = static_cast<long>(ps.size());
  const auto at = [&](long i) {
    if (closed) return ps[static_cast<std::size_t>((i % n + n) % n)];
    if (i < 0) return P{2 * ps[0].x - ps[1].x, 2 * ps[0].y - ps[1].y};
    if (i >= n) return P{2 * ps[n - 1].x - ps[n - 2].x, 2 * ps[n - 1].y - ps[n - 2].y};
    return ps[static_cast<std::size_t>(i)];
  };
  std::vector<std::vector<P>> pieces;
  for (long i = 0; i < (closed ? n : n - 1); ++i) {
    std::vector<P> dense;
    for (int k = 0; k <= 4000; ++k)
      dense.push_back(Hermite(at(i - 1), at(i), at(i + 1), at(i + 2), k / 4000.0, alpha));
    pieces.push_back(dense);
  }
  return pieces;
}

double DistanceToSegment(P q, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

// Whether the open segments ab and cd cross.
bool Cross(P a, P b, P c, P d) {
  const auto side = [](P o, P p, P q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Whether a polyline piece has a cusp (a turn of more than 90 degrees from
// one chord to the next) or two of its chords crossing; what it is in *why.
bool CuspOrCrossing(const std::vector<P>& piece, std::string* why) {
  for (std::size_t i = 2; i < piece.size(); ++i) {
    const P u{piece[i - 1].x - piece[i - 2].x, piece[i - 1].y - piece[i - 2].y};
    const P w{piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y};
    if (!(u.x * w.x + u.y * w.y > 0)) {
      *why = "a cusp at vertex " + std::to_string(i - 1);
      return true;
    }
  }
  for (std::size_t i = 1; i < piece.size(); ++i)
    for (std::size_t j = i + 2; j < piece.size(); ++j)
      if (Cross(piece[i - 1], piece[i], piece[j - 1], piece[j])) {
        *why = "chords " + std::to_string(i) + " and " + std::to_string(j) + " cross";
        return true;
      }
  return false;
}

struct Case {
  const char* what;
  std::vector<P> points;
  bool closed;
};

// A short step between two long runs that fold back: the uniform spline
// loops on the short middle piece. An arch of nine points, and a closed
// outline.
const Case kCases[] = {
    {"a short step between folding runs", {{0, 0}, {100, 100}, {100, 110}, {0, 210}}, false},
    {"nine points of an arch", {{-620, 0}, {-577, 302}, {-452, 579}, {-255, 812}, {0, 980},
                                {255, 812}, {452, 580}, {577, 301}, {620, 0}}, false},
    {"a closed outline", {{0, 0}, {80, -10}, {120, 40}, {60, 90}, {-20, 50}, {0, 0}}, true},
};

TEST(SmoothCurve, EveryPointIsAVertexAndEveryChordWithinTheTolerance) {
  const double tol = 0.01;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CurvePoints out;
    ASSERT_TRUE(SampleSmoothCurve(PointsOf(c.points), tol, &out));
    std::vector<P> given = c.points;
    if (c.closed) given.pop_back();
    const auto truth = TruePieces(given, c.closed, 0.5);
    // The given points in order among the vertices, the pieces between.
    int at = 0;
    std::vector<int> ends;
    for (const P& p : c.points) {
      while (at < out.count && !(VertexOf(out, at).x == p.x && VertexOf(out, at).y == p.y)) ++at;
      ASSERT_LT(at, out.count) << "point (" << p.x << ", " << p.y << ") is no vertex";
      ends.push_back(at);
    }
    EXPECT_EQ(ends.back(), out.count - 1);
    ASSERT_EQ(ends.size(), truth.size() + 1);
    double worst = 0;
    for (std::size_t k = 0; k < truth.size(); ++k) {
      std::vector<P> piece;
      for (int i = ends[k]; i <= ends[k + 1]; ++i) piece.push_back(VertexOf(out, i));
      std::string why;
      EXPECT_FALSE(CuspOrCrossing(piece, &why)) << "piece " << k << ": " << why;
      // Every vertex on the true piece; every true point near some chord.
      for (const P& v : piece) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t j = 1; j < truth[k].size(); ++j)
          nearest = std::min(nearest, DistanceToSegment(v, truth[k][j - 1], truth[k][j]));
        EXPECT_LT(nearest, 2e-5) << "a vertex off the spline (beyond the dense truth's own chords)";
      }
      for (const P& q : truth[k]) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < piece.size(); ++i)
          nearest = std::min(nearest, DistanceToSegment(q, piece[i - 1], piece[i]));
        worst = std::max(worst, nearest);
      }
    }
    EXPECT_LE(worst, tol * (1 + 1e-6));
    EXPECT_GT(worst, 0.5 * tol) << "no finer than it needs to be";
  }
}

// The uniform spline through the step loops (the check above would see it);
// the centripetal one, checked there, does not.
TEST(SmoothCurve, TheStepWouldLoopWithUniformKnots) {
  const std::vector<P>& step = kCases[0].points;
  std::vector<P> uniform;
  const std::vector<P> dense = TruePieces(step, false, 0)[1];
  for (std::size_t i = 0; i < dense.size(); i += 40) uniform.push_back(dense[i]);
  std::string why;
  EXPECT_TRUE(CuspOrCrossing(uniform, &why));
}

// Closed: the curve runs on through its first point without a corner; the
// same points left open end there.
TEST(SmoothCurve, ClosedCurveIsSmoothThroughItsFirstPoint) {
  const std::vector<P>& loop = kCases[2].points;
  const auto turnAtStart = [](const CurvePoints& v) {
    const P a = VertexOf(v, v.count - 2), o = VertexOf(v, 0), b = VertexOf(v, 1);
    const double in = std::atan2(o.y - a.y, o.x - a.x), out = std::atan2(b.y - o.y, b.x - o.x);
    return std::fabs(std::remainder(out - in, 2 * std::acos(-1.0)));
  };
  CurvePoints closed, open;
  ASSERT_TRUE(SampleSmoothCurve(PointsOf(loop), 0.01, &closed));
  std::vector<P> opened = loop;
  opened.back() = {0.5, 0.5};
  ASSERT_TRUE(SampleSmoothCurve(PointsOf(opened), 0.01, &open));
  EXPECT_EQ(VertexOf(closed, closed.count - 1).x, 0);
  EXPECT_LT(turnAtStart(closed), 0.05);
  EXPECT_GT(turnAtStart(open), 0.5);
}

TEST(SmoothCurve, RefusalsAndTooFewPoints) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<P> points;
    double tol;
    bool sampled;
    int vertices;
  } cases[] = {
      {"no tolerance", {{0, 0}, {1, 1}, {2, 0}}, 0, false, 0},
      {"a NaN tolerance", {{0, 0}, {1, 1}, {2, 0}}, nan, false, 0},
      {"a NaN point", {{0, 0}, {nan, 1}, {2, 0}}, 0.01, false, 0},
      {"more vertices than allowed", {{0, 0}, {1e6, 1e6}, {2e6, 0}}, 1e-12, false, 0},
      {"two points: a straight line", {{0, 0}, {5, 5}}, 0.01, true, 2},
      {"a repeated point taken once", {{0, 0}, {0, 0}, {5, 5}}, 0.01, true, 2},
      {"one point", {{3, 4}}, 0.01, true, 1},
  };
  for (const auto& c : cases) {
    CurvePoints out;
    out.count = 9;
    EXPECT_EQ(SampleSmoothCurve(PointsOf(c.points), c.tol, &out), c.sampled) << c.what;
    EXPECT_EQ(out.count, c.vertices) << c.what;
  }
}

}  // namespace
