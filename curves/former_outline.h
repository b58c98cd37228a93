// The former: the board a curve is built on, cut to one closed outline. It
// follows a curve (the curve itself, or its farthest offset on the former's
// side), runs from that curve's ends along two straight legs perpendicular to
// the chord down to a base line, and closes along the base line. Lengths in
// the curve's unit (mm for the files), x to the right, y upward.
#pragma once

#include "curves/curve_points.h"

// The chord: the line through the original curve's two end points, and the
// side of the curve it lies on, where the former is. For an arch whose ends
// sit at y = 0 that side is below (side = (0, -1)); inside a hanging
// catenary's U it is above.
struct FormerChord {
  double start[2], end[2];  // the original curve's first and last points
  double side[2];           // unit vector perpendicular to the chord, toward the former
};

enum class FormerStatus {
  kDone,
  kNoChord,  // the curve's ends coincide or a point is not finite
  kNoBulge,  // the curve encloses no area with its chord: it lies on it or bulges equally both ways
  kBaseTooNear,  // the curve reaches the base line or beyond (reach says how far)
  kLegsCross,    // a leg from an end of the curve to the base line crosses the curve
};

// The chord of an original curve (at least two points) and its former's
// side: the side opposite the area the curve encloses with its chord.
FormerStatus ChordOf(const CurvePoints& original, FormerChord* chord);

struct FormerOutline {
  FormerStatus status = FormerStatus::kNoChord;
  // The closed outline, its last vertex equal to its first: the followed
  // curve from its first point to its last, the foot of the last point's leg
  // on the base line, the foot of the first point's leg, the first point.
  CurvePoints points;
  // How far beyond the chord, toward the base, the followed curve reaches
  // (its largest distance from the chord on the former's side; negative when
  // it stays wholly on the other side).
  double reach = 0;
};

// The outline of the former whose base line lies `base` beyond the chord on
// the former's side, following `followed` (at least one point). The base must
// lie beyond every point of the followed curve (kBaseTooNear otherwise).
FormerOutline MakeFormerOutline(const CurvePoints& followed, const FormerChord& chord, double base);
