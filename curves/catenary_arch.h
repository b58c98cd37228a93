// The catenary arch: the upright catenary y = H − a·(cosh(x/a) − 1) through
// the springing points (±W/2, 0) with its crown at (0, H), the parameter a
// solved from the span W and the rise H. Lengths in the unit of W and H, x to
// the right, y upward.
#pragma once

#include "curves/arch_curve.h"
#include "curves/curve_points.h"
#include "curves/scale.h"

// The rises of a catenary arch: any above 0.
HeightRange CatenaryArchHeights(double W);
bool ValidCatenaryArch(double W, double H);

// The parameter a of the arch W wide and H high: a·(cosh(W/(2a)) − 1) = H.
// Found as k = W/(2a), the root of (cosh k − 1)/k = 2H/W, by bisection of a
// bracket that holds it (0 to the least of 4H/W and 2·ln(1 + 2H/W) + 2),
// until the middle of the bracket can no longer move or after
// kMaxCatenaryArchSteps halvings. NaN for sizes that are no valid arch.
double CatenaryArchParameter(double W, double H);

// Enough halvings to narrow the widest bracket of any finite sizes to
// neighbouring doubles.
constexpr int kMaxCatenaryArchSteps = 1100;

// Halvings made by the last CatenaryArchParameter call on the calling thread.
int LastCatenaryArchSteps();

// The arch's point at u (arch_curve.h): u is the fraction of the half length
// from the crown, in closed form (the length from the crown to x is
// a·sinh(x/a)), then scaled. u = 0 gives the crown (0, H) and u = ±1 the
// springing points (±W/2, 0) exactly, before the scale factors.
void CatenaryArchPoint(double W, double H, double u, const Scale& scale, double out[2]);

// The length from springing point to springing point: 2a·sinh(W/(2a)).
double CatenaryArchLength(double W, double H);

// a, at the crown.
SmallestRadius CatenaryArchSmallestRadius(double W, double H);

// The polyline of the scaled arch under SampleMirroredArch's rules, each
// chord measured at the point where the curve runs parallel to it. Grows
// *out as needed and sets its count; false, with out->count 0, when tol is
// not a finite value above 0, the sizes are no valid arch or make points
// that are not finite, or more than kMaxArchVertices vertices would be
// needed.
bool SampleCatenaryArch(double W, double H, const Scale& scale, double tol, CurvePoints* out);
