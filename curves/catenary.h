// The catenary (hanging chain) with parameter a, lowest point at the origin,
// y growing upward, x from the middle of the span. Lengths are in the unit of
// the span and depth.
#pragma once

#include "curves/scale.h"

// Writes (x·sx, (a·cosh(x / a) − a)·sy) with the scale factors sx, sy.
// A parameter of 0 or a non-finite one gives non-finite coordinates.
void CatenaryPoint(double a, double x, const Scale& scale, double out[2]);

// The parameter a whose depth a·cosh(w / a) − a at half-span w equals d.
// Starting from a = 1 it doubles (or halves) until d is bracketed, then
// bisects until the depth is within 1e-12 of d, and returns the upper end of
// the bracket (the end whose depth does not exceed d).
//
// It ends for every input: non-finite w or d return NaN at once; the
// bisection stops when its midpoint equals one of its ends (neighbouring
// doubles, where 1e-12 cannot be met: depths of 8192 or more, very flat
// curves); and the whole search stops after kMaxDepthEvaluations depth
// evaluations. Sizes without a catenary give these results: d = 0 the power
// of two at which the depth rounds to 0 (2^33 for w = 100), d < 0 infinity,
// and w = 0 with d > 0 the smallest positive double, reached by halving.
double CatenaryParameter(double w, double d);

// Enough for the longest doubling (to overflow) or halving (to underflow)
// run plus a full bisection between neighbouring powers of two.
constexpr int kMaxDepthEvaluations = 4000;

// Number of depth evaluations made by the last CatenaryParameter call on the
// calling thread.
int LastCatenaryEvaluations();
