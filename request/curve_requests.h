// File requests: a CurveRequest checked and handed to the writer of its kind
// and format. Sizes arrive in the request's unit; every file but DXF is
// computed in mm.
#pragma once

#include <string>

#include "pages/page_settings.h"
#include "request/curve_request.h"

// Writes request.path and returns the writer's status text, or a refusal
// (RequestRefusal, or request/curve_bounds.h when the sizes cannot give a
// correct file); nothing is written then. A PostScript or PDF template whose
// one- or two-page layout would not show the whole curve is written as tiled
// sheets (pages/tiled_template.h), or refused when it needs too many.
std::string MakeCurveFile(const CurveRequest& request);

// The refusals that need no writer, "" when there is none: a value outside
// its field's range (request/request_ranges.h), then a path that names the
// file the curve was read from (request/own_input.h).
std::string RequestRefusal(const CurveRequest& request);

// The page settings of a request: its paper, title, caption, unit and scale.
PageSettings PageSettingsOf(const CurveRequest& request);

// The requests of each kind, sizes in mm (in the window's unit for DXF) and
// used as they come; format is Ps, Pdf, Dxf or Csv (an SVG needs the request
// itself: request/curve_svg.h; any other format writes nothing and returns
// ""). Each returns the writer's status text or a refusal.
std::string MakeCycloidFile(const std::string& path, double W, double H, double p, int format,
                            const PageSettings& settings);
std::string MakeCatenaryFile(const std::string& path, double L, double D, double p, int format,
                             const PageSettings& settings);
// The curve read from points: CSV, DXF or PDF; PostScript is refused with
// "PostScript is not written for a CSV curve: choose PDF, DXF, CSV or SVG", and
// points that give no correct file with their refusal (CsvCurveRefusal).
// W is used in a diagnostic line only and s is the PDF's magnification.
std::string MakeCsvCurveFile(const std::string& path, const CurvePoints& points, double W,
                             double s, int format, const PageSettings& settings);
