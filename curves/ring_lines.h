// The lines of an arch ring: the inner curve (the intrados) and the outer
// line (the extrados) at the ring's depth beside it, and the springing line
// on which both stand: the line through the inner curve's two ends, y = 0
// for the arch kinds. Lengths in the curve's unit (mm for the files), x to
// the right, y upward. A ring lies on the left of its inner curve's way from
// the first point to the last: above an arch run from its left springing to
// its right one, which is how every arch kind runs.
#pragma once

#include "curves/curve_measure.h"
#include "curves/curve_points.h"
#include "curves/offset_curve.h"

// A curve's unit direction of travel at its first point and at its last.
struct EndDirections {
  double start[2] = {1, 0};
  double end[2] = {1, 0};
};

// From a point function: chords from each end, shrunk toward it and
// extrapolated, so within about 1e-7 radian of the tangent of a smooth
// curve. False when a point is not finite or the curve has no length there.
bool EndDirectionsOf(const ParametricCurve& curve, EndDirections* out);
// A polyline is its own curve: the directions of its first and last
// segments that have a length. False for fewer than two distinct points or
// a point that is not finite.
bool EndDirectionsOf(const CurvePoints& curve, EndDirections* out);

enum class SpringingStatus {
  kDone,
  kNoLine,        // the springing points coincide, or a value is not finite
  kNothingAbove,  // no vertex of the line lies above the springing line
  kNotDown,       // an end above the springing line leads away from it, or
                  // would have to run farther than the springing points lie
                  // apart to come down to it: `end` says which
};

struct SpringingResult {
  SpringingStatus status = SpringingStatus::kNoLine;
  int end = 0;  // kNotDown: 0 the line's first end, 1 its last
};

// Brings both ends of *line to the springing line through `from` and `to`,
// the inner curve's first and last points ("above" is the left of the way
// from `from` to `to`, the side where the ring is). An end above it goes on
// straight along the line's direction at that end (`directions`, as the line
// runs from its first point to its last) down to it; an end below it is cut
// where the line, followed from that end, first comes up through it. An end
// on it stays. The line keeps its direction; on kDone its first and last
// points lie on the springing line, otherwise *line is as it was. The
// farthest an end is carried is |to - from|: an arch too flat for its ring
// to come down within its span is refused rather than drawn sideways for
// metres.
SpringingResult ReachSpringingLine(const double from[2], const double to[2],
                                   const EndDirections& directions, CurvePoints* line);

// Where a ring's end faces lie: on the end normals of the inner curve, as
// the offset leaves them, or on the springing line.
enum class RingEnds { kNormals, kSpringingLine };

enum class OuterLineStatus {
  kDone,
  kBadDepth,   // the depth is not a finite value above 0
  kBadCurve,   // the inner curve has no end directions (EndDirectionsOf)
  kOffset,     // the offset is refused (`offset` says how) or, with `offset`
               // kDone, falls apart into more than one piece
  kSpringing,  // ReachSpringingLine refuses: `springing` says why
};

struct OuterLine {
  OuterLineStatus status = OuterLineStatus::kBadDepth;
  OffsetStatus offset = OffsetStatus::kInvalid;
  SpringingResult springing;
  // From the end beside the inner curve's first point; none unless kDone.
  CurvePoints points;
};

// The ring's outer line: the true offset of the inner curve at `depth` on
// its left (OffsetOf), and with kSpringingLine both ends brought to the
// springing line through the inner curve's ends (ReachSpringingLine, along
// the inner curve's own end directions, which are the offset's).
OuterLine RingOuterLine(const ParametricCurve& inner, double depth, RingEnds ends);
OuterLine RingOuterLine(const CurvePoints& inner, double depth, RingEnds ends);
