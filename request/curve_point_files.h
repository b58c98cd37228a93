// The CSV rows of the two curve families: the cycloid's rows at even x
// spacing and the catenary's polyline. Lengths in mm; x = 0 is the middle of
// the span, y = 0 the base line (cycloid) or the lowest point (catenary), y
// upward; the scale factors are applied to every point.
//
// Each writer's result is the file's (output/file_result.h), or a refusal
// (curve_bounds.h) when its point count would pass the bounds; nothing is
// written then.
#pragma once

#include <string>

#include "curves/scale.h"
#include "output/file_result.h"

// The catenary's DXF vertices as CSV rows in mm: a and w arrive in mm and are
// sampled in the window's unit, as its DXF polyline is sampled (inches
// when unitIsMm is false), then turned into mm.
FileResult WriteCatenaryCsv(const std::string& path, double a, double w, double p,
                            const Scale& scale, bool unitIsMm);
// Rows at even steps of unscaled x over -W·p/2 .. W·p/2, one per unit (the
// largest even count not above W·p), each found with FPlayfair. When there
// are none, or one cannot be found (an arch higher than about W/2π, whose x
// does not grow along the whole curve), the rows are the DXF vertices
// instead (as the DXF samples them in the window's unit, turned into mm), and
// the result's note says "points by parameter: no rows at even x for this
// arch".
FileResult WriteCycloidCsv(const std::string& path, double W, double H, double p,
                           const Scale& scale, bool unitIsMm);
