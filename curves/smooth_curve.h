// A smooth curve through a few points, as a flexible batten traces them: the
// centripetal Catmull-Rom spline (knots spaced by the square root of each
// chord's length), which makes no cusp and no self-crossing between two
// neighbouring points. Lengths in the unit of the points.
#pragma once

#include "curves/curve_measure.h"
#include "curves/curve_points.h"

// The most vertices a sampled smooth curve may have; a tolerance that needs
// more is refused.
constexpr int kMaxSmoothVertices = 1 << 22;

// The spline through the points, one cubic piece between each two
// neighbours, sampled into *out within tol: every point of the input is a
// vertex of *out exactly (a point repeated at once is taken once), and no
// chord between vertices lies farther than tol from the spline. The end
// pieces take their outer control points from the end points reflected
// (2·P0 − P1 and 2·Pn − Pn−1); a closed curve (first point = last, at
// least three different points) is periodic, smooth through its first point.
// Fewer than three different points give them joined by straight lines.
// False, with out->count 0, when tol is not a finite value above 0, a point
// is not finite, or more than kMaxSmoothVertices vertices would be needed.
bool SampleSmoothCurve(const CurvePoints& points, double tol, CurvePoints* out);

// The point of the spline's piece from p1 to p2 (neighbours p0 before and p3
// after, no two neighbours the same) at s from 0 (p1) to 1 (p2).
void SmoothPiecePoint(const double p0[2], const double p1[2], const double p2[2],
                      const double p3[2], double s, double out[2]);

// The same spline as a point function (curves/curve_measure.h): u from 0 to
// the number of its pieces, piece i from u = i to i + 1, each by its knot
// as SampleSmoothCurve samples it, so that its vertices lie on it. False for
// fewer than three different points (the curve is then its polyline) or a
// point that is not finite.
bool SmoothCurveFunction(const CurvePoints& points, ParametricCurve* out);
