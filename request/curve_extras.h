// What a request draws beside its curve: true offsets, a former outline and
// joint marks at equal arc length; and the facts and the station table of
// the curve. Lengths in the unit of the shape they are made from (that of
// its file's rule, request/file_rule.h), x to the right, y upward.
#pragma once

#include <string>
#include <vector>

#include "curves/arc_chain.h"
#include "curves/curve_measure.h"
#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "drawing/drawing.h"
#include "request/curve_request.h"
#include "request/file_rule.h"

// One piece of an offset: its signed distance as given (the request's unit),
// its polyline, and for a curve of circular arcs the exact concentric arcs.
// An offset that falls into pieces has one line for each, in order along
// the curve, `piece` counting from 0 of `pieces`. A + distance lies away
// from the chord (outside an arch, below a hanging catenary's U), a - one
// toward it, where the former goes; a CSV curve's + lies on the left of its
// direction, outward where the curve is closed. On an arch whose ends are
// its springing points, an offset of one piece whose ends lie on the end
// normals runs from the springing line y = 0 to it: carried down along its
// end tangents, or cut there.
struct OffsetLine {
  double distance = 0;
  // 1 where the distance's + lies on the left of the curve's direction, -1
  // where it lies on the right (the outside of a hanging curve or of a
  // closed one run counter-clockwise).
  int leftSign = 1;
  CurvePoints points;
  // True: the line is `arcs` end to end. False with arcs: a ring's line
  // carried down from its arcs, whose first and last segments run straight
  // from the springing line to where `arcs` begin and end.
  bool exact = false;
  ArcChain arcs;
  int piece = 0;
  int pieces = 1;
};

// A joint mark along the curve's normal at a division point, numbered from
// the curve's first point.
struct JointMark {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int number = 0;
};

struct CurveExtras {
  std::vector<OffsetLine> offsets;
  // The former: one closed outline, its last vertex equal to its first;
  // count 0 for none.
  CurvePoints former;
  std::vector<JointMark> marks;
  int parts = 0;            // the divisions asked for, 0 for none
  double partLength = 0;    // each part's arc length
  double curveLength = 0;   // the curve's arc length, where there are extras
  bool Empty() const { return offsets.empty() && former.count == 0 && marks.empty(); }
};

// The extras of the request's curve, `shape` made under the file's rule.
// "" or why they cannot be drawn: "Offset -500.00 mm leaves nothing
// of the curve: its smallest radius of curvature on that side is 487.50 mm"
// (or, where something else limits it, "...: the largest offset on that
// side is 500.00 mm"), an arch's ring line that "lies wholly below the
// springing line" or "can't come down to the springing line within the
// span", a former whose base does not lie beyond the curve, and the like.
std::string CurveExtrasOf(const CurveRequest& request, const CurveShape& shape,
                          const FileRule& rule, CurveExtras* out);

// The curve's facts (drawing/drawing.h) of `shape` made under the rule and
// of its extras, in the request's unit: "span", "rise", "arc length",
// "smallest radius of curvature" (with where), the radii of the circular
// parts, and "arc length of offset +18.00" for each offset (all its pieces),
// with "pieces of offset +18.00" (a count) where it falls into more than one.
std::vector<CurveFact> FactsOf(const CurveRequest& request, const CurveShape& shape,
                               const CurveExtras& extras, const FileRule& rule);

// The station table (drawing/drawing.h), measured in mm whatever the file's
// rule, over the x range of the curve and of every offset: each offset one
// column for all its pieces, and at each station the highest point of a
// line that has several; heights of arcs from the arcs themselves.
std::string StationTableOf(const CurveRequest& request, StationTable* out);
