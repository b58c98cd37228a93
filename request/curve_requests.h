// File requests: a CurveRequest checked and handed to the writer of its
// format (request/output_formats.h), which asks its kind's row
// (request/curve_kinds.h) for the curve. Sizes arrive in the request's unit;
// every file but DXF is computed in mm.
#pragma once

#include <string>

#include "output/file_result.h"
#include "request/curve_request.h"
#include "request/output_formats.h"

// Writes request.path. Refused, with nothing written, by RequestRefusal or
// when the sizes cannot give a correct file (request/curve_bounds.h). A
// PostScript or PDF template whose one- or two-page layout would not show the
// whole curve is written as tiled sheets (pages/tiled_template.h), or refused
// when it needs too many.
FileResult MakeCurveFile(const CurveRequest& request);

// The refusals that need no writer, "" when there is none: a value outside
// its field's range (request/request_ranges.h), then a path that names the
// file the curve was read from (request/own_input.h).
std::string RequestRefusal(const CurveRequest& request);
