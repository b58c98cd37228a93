// The parabolic arch: y = H·(1 − (2x/W)²). Lengths in the unit of the span W
// and rise H, x to the right, y upward.
#pragma once

#include "curves/arch_curve.h"
#include "curves/curve_points.h"
#include "curves/scale.h"

// The rises of a parabolic arch: any above 0.
HeightRange ParabolicArchHeights(double W);
bool ValidParabolicArch(double W, double H);

// The arch's point at u (arch_curve.h): u is the fraction of the half length
// from the crown, found by Newton steps on the closed-form length, then
// scaled.
void ParabolicArchPoint(double W, double H, double u, const Scale& scale, double out[2]);

// The length from springing point to springing point, in closed form: with
// p = 8H/W², twice (x·sqrt(1 + p²x²) + asinh(p·x)/p) / 2 at x = W/2.
double ParabolicArchLength(double W, double H);

// W²/(8H), at the crown.
SmallestRadius ParabolicArchSmallestRadius(double W, double H);

// The polyline of the scaled arch (the parabola W·sx wide and H·sy high)
// under SampleMirroredArch's rules: closest in steps where the curve bends
// most. Grows *out as needed and sets its count; false, with out->count 0,
// when tol is not a finite value above 0, the sizes make points that are not
// finite, or more than kMaxArchVertices vertices would be needed.
bool SampleParabolicArch(double W, double H, const Scale& scale, double tol, CurvePoints* out);
