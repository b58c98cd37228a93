// The SVG file of a request (render/svg_writer.h): any curve kind, any size,
// always one drawing (SVG is never split into pages).
#pragma once

#include <string>

#include "output/file_result.h"
#include "request/curve_kinds.h"

// The space left around the curve's bounding box on every side, mm.
constexpr double kSvgMarginMm = 5.0;

// Writes request.path: the curve through the same vertices as the request's
// DXF polyline, or by the same arcs when the DXF holds them exactly
// (CurveShape::ExactArcs), but always in mm (inch sizes are made as the DXF
// makes them, then converted by 25.4); its chord and middle vertical as
// guides; the title, and the caption line when captionOn; the request's
// offsets, former and joint marks (request/curve_extras.h) beside the curve,
// and then the curve's arc length in the request's unit after the caption
// line ("arc length 1224.95 mm"). The drawing's region is the bounding box of
// all that is drawn plus kSvgMarginMm. The writer's result, or the refusal of
// the request's DXF (request/curve_bounds.h) or of its extras, with nothing
// written.
FileResult MakeSvgFile(const CurveRequest& request, const CurveKindRow& kind);
