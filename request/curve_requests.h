// File requests: a CurveRequest checked, its drawing built
// (request/request_drawing.h) and handed to the writer of its format
// (request/output_formats.h), or to its kind's template for a paged format.
// Sizes arrive in the request's unit.
#pragma once

#include <string>

#include "output/file_result.h"
#include "request/curve_request.h"
#include "formats/file_options.h"
#include "request/output_formats.h"

// Writes request.path. Refused, with nothing written, by RequestRefusal or
// when the sizes cannot give a correct file (request/curve_bounds.h). A
// PostScript or PDF template whose one- or two-page layout would not show the
// whole curve is written as tiled sheets (pages/tiled_template.h), or refused
// when it needs too many.
FileResult MakeCurveFile(const CurveRequest& request);
// The same for a request whose values are known to lie within their
// ranges: no RequestRefusal.
FileResult WriteRequestFile(const CurveRequest& request);
// The options of the request's drawing file.
FileOptions FileOptionsOf(const CurveRequest& request);

// The refusals that need no writer, "" when there is none: a value outside
// its field's range (request/request_ranges.h), then a path that names the
// file the curve was read from (request/own_input.h).
std::string RequestRefusal(const CurveRequest& request);
