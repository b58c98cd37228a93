// The two curve families as point files: DXF polylines of both, the
// cycloid's CSV rows at even x spacing and the catenary's polyline as CSV. Lengths in mm, or in the window's
// unit for DXF; x = 0 is the middle of the span, y = 0 the base line (cycloid)
// or the lowest point (catenary), y upward; the scale factors are applied to
// every point. Each writer keeps its sample buffers for the
// program's life, grown when a file needs more.
//
// Every writer returns "Created file %s", "Can't open file '%s'" (or "'%s' is
// not a regular file" for a folder, device or FIFO) or "Can't write file
// '%s'" with the path, or a refusal (curve_bounds.h) when its point count
// would pass the bounds; nothing is written then.
#pragma once

#include <string>

#include "curves/scale.h"

// n + 1 samples at even steps of x from -w·p to w·p; n is half the frame
// width (curve_bounds.h) truncated, or 50 when that is below 20.
std::string WriteCatenaryDxf(const std::string& path, double a, double w, double p,
                             const Scale& scale);
// n + 1 samples at even steps of the parameter from -kPi·p to kPi·p, n as above.
std::string WriteCycloidDxf(const std::string& path, double W, double H, double p,
                            const Scale& scale);
// The catenary's DXF vertices as CSV rows in mm: a and w arrive in mm and are
// sampled in the window's unit, as WriteCatenaryDxf samples them (inches
// when unitIsMm is false), then turned into mm.
std::string WriteCatenaryCsv(const std::string& path, double a, double w, double p,
                             const Scale& scale, bool unitIsMm);
// Rows at even steps of unscaled x over -W·p/2 .. W·p/2, one per unit (the
// largest even count not above W·p), each found with FPlayfair. When there
// are none, or one cannot be found (an arch higher than about W/2π, whose x
// does not grow along the whole curve), the rows are the DXF vertices
// instead (as WriteCycloidDxf samples them in the window's unit, turned into
// mm), and "Created file %s" is
// followed by " (points by parameter: no rows at even x for this arch)".
std::string WriteCycloidCsv(const std::string& path, double W, double H, double p,
                            const Scale& scale, bool unitIsMm);
