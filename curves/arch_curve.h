// What the five arch shapes share: the range of rises a shape allows, where
// its curvature is greatest, its frame, and the sampling of a smooth arch into
// a polyline within a chord tolerance. An arch of span W and rise H runs from
// the left springing point (-W/2, 0) through the crown (0, H) to the right
// springing point (W/2, 0); lengths are in the unit of W and H, x to the
// right, y upward. Its point function takes u in [-1, 1]: u = -1 and 1 at the
// springing points, 0 at the crown, and even steps of u give points evenly
// spread along the unscaled arch (the scale factors then multiply x and y).
#pragma once

#include <functional>
#include <vector>

#include "curves/curve_frame.h"
#include "curves/curve_points.h"
#include "curves/scale.h"

// Pi to full double precision, for the arch shapes; the cycloid keeps the
// eight decimals it has always been computed with (kPi, trochoid.h).
constexpr double kArchPi = 3.14159265358979323846;

// The rises a shape allows for one span: from `lowest` (itself excluded when
// lowestExcluded) to `highest` included. A shape that allows any rise above
// its lowest has an infinite `highest`: the caller's general bound applies.
struct HeightRange {
  double lowest;
  double highest;
  bool lowestExcluded;
};

// True when H lies in the range; a NaN lies in none.
bool InHeightRange(const HeightRange& range, double H);

// True when W is a finite span above 0 and H a finite rise the range allows.
bool ValidArch(double W, const HeightRange& range, double H);

// The smallest radius of curvature of an arch (unit of W and H) and where it
// holds: over u from uFrom to uTo in the right half (0 <= uFrom <= uTo <= 1)
// and over the mirrored range in the left half. uFrom == uTo names single
// points: 0 the crown, 1 the two springing points.
struct SmallestRadius {
  double radius;
  double uFrom, uTo;
};

// The frame of every arch: its two springing points, scale factors applied.
CurveFrame ArchFrame(double W, const Scale& scale);

// A point of a curve at parameter t, unit of the curve.
using CurveAt = std::function<void(double t, double out[2])>;

// How far the curve between parameters ta and tb strays from the chord
// joining its points there, unit of the curve.
using ChordMiss = std::function<double(double ta, double tb)>;

// The distance of the curve's point at t from the line through its points at
// ta and tb (from the point at ta when those coincide): the chord's miss
// when t is where the curve strays farthest.
double ChordMissAt(const CurveAt& point, double ta, double tb, double t);

// The most vertices an arch's polyline may have; a tolerance that needs more
// is refused.
constexpr int kMaxArchVertices = 1 << 20;

// Parameters from `from` to `to` (either way round) such that the chord
// between each two neighbours lies within tol of the curve; `from` itself is
// not listed, `to` is the last. The curve between two parameters must be
// convex with its farthest point from the chord at the mean parameter: true
// of any affine image of a circle by angle and of a parabola by x. Each step
// is taken nearly as long as its chord allows, so the count is close to the
// least that tol needs. False, with *params left undefined, when tol is not a finite
// value above 0, an end is not finite, a point is not finite, or more than
// kMaxArchVertices parameters would be needed. A curve whose farthest point
// lies elsewhere gives its own exact `miss` instead, and then need only be
// convex between two parameters.
bool ChordParameters(const CurveAt& point, double from, double to, double tol,
                     std::vector<double>* params, const ChordMiss& miss = ChordMiss());

// The polyline of a mirror-symmetric arch whose right half is `point` from
// t = 0 (the crown) to t = tEnd (the right springing point), under the rules
// of ChordParameters: vertices from the left springing point to the right
// one, one on the crown, the left half the exact mirror of the right (x
// negated). Grows *out as needed and sets its count; false, with
// out->count 0, when ChordParameters refuses; `miss` as there.
bool SampleMirroredArch(const CurveAt& point, double tEnd, double tol, CurvePoints* out,
                        const ChordMiss& miss = ChordMiss());

// Appends one vertex to *out, growing it as needed.
void AppendVertex(double x, double y, CurvePoints* out);

// The parameter t in [lo, hi] at which an increasing arc length `length`
// (with derivative `speed`, above 0 inside the range) reaches `target`,
// clamped to the ends. Newton steps, kept inside a shrinking bracket by
// bisection, until the length is within 1e-12 of `target` relative to the
// length at hi, the bracket cannot shrink, or 200 steps.
double ParameterAtLength(const std::function<double(double)>& length,
                         const std::function<double(double)>& speed, double target, double lo,
                         double hi);
