// The drawing of a request (drawing/drawing.h): built once per file, here
// alone, from the request and its kind's row, and handed to the format's
// writer (formats/) or to the kind's template (pages/).
#pragma once

#include <string>

#include "curves/curve_shape.h"
#include "drawing/drawing.h"
#include "request/curve_kinds.h"
#include "request/curve_request.h"
#include "request/file_rule.h"

// The drawing of the request under the file's rule: its kind's shape
// (made by kind.shape) as the curve's piece, with its exact arcs where it
// has them, and as the rule asks the offsets, former and joint marks
// (request/curve_extras.h), the station table and the kind's point rows;
// the measured points and, where the rule draws the extras, their crosses;
// the guides, the span's ends, the title and caption, the unit and the
// measures the labels name; where the rule holds arcs and the request asks
// for them, its pieces fitted with lines and arcs (request/drawing_arcs.h),
// and with the facts their counts. "" or why no correct file can be made: the
// shape's refusal (request/curve_bounds.h), "Can't create curve: no points
// could be sampled at these sizes", points (the curve's or the measured
// ones) that overflow, the extras', the station table's or the point rows'
// refusal, the fit's.
std::string DrawingOf(const CurveRequest& request, const FileRule& rule, Drawing* out);

// The same from the shape that the kind's template made under the rule
// (its pages keep their own sampling of the curve's path).
std::string DrawingOfShape(const CurveRequest& request, const CurveShape& shape,
                           const FileRule& rule, Drawing* out);

// The facts of the request's drawing in mm (request/curve_extras.h FactsOf),
// or "" refused with why, as the drawing is.
std::string CurveFactsOf(const CurveRequest& request, std::vector<CurveFact>* out);
