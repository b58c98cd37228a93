// The elliptical arch: the upper half of the ellipse of semi-axes W/2 and H
// about (0, 0). Lengths in the unit of the span W and rise H, x to the right,
// y upward; H = W/2 is the semicircle.
#pragma once

#include "curves/arch_curve.h"
#include "curves/curve_points.h"
#include "curves/scale.h"

// The rises of an elliptical arch: any above 0.
HeightRange EllipticalArchHeights(double W);
bool ValidEllipticalArch(double W, double H);

// The arch's point at u (arch_curve.h): u is the fraction of the half length
// from the crown, found by Newton steps on the exact length, then scaled.
void EllipticalArchPoint(double W, double H, double u, const Scale& scale, double out[2]);

// The length from springing point to springing point, from the complete
// elliptic integral of the second kind.
double EllipticalArchLength(double W, double H);

// H²/(W/2) at the springing points of an arch wider than twice its rise,
// (W/2)²/H at the crown of a narrower one, W/2 all along the semicircle.
SmallestRadius EllipticalArchSmallestRadius(double W, double H);

// The polyline of the scaled arch (the ellipse of semi-axes W/2·sx, H·sy)
// under SampleMirroredArch's rules: closest in steps where the curve bends
// most. Grows *out as needed and sets its count; false, with out->count 0,
// when tol is not a finite value above 0, the sizes make points that are not
// finite, or more than kMaxArchVertices vertices would be needed.
bool SampleEllipticalArch(double W, double H, const Scale& scale, double tol, CurvePoints* out);
