// The point rows of the cycloid at even x spacing. Lengths in mm; x = 0 is
// the middle of the span, y = 0 the base line, y upward; the scale factors
// are applied to every point.
//
#pragma once

#include <string>

#include "curves/scale.h"
#include "drawing/drawing.h"

// The cycloid's rows: at even steps of unscaled x over -W·p/2 .. W·p/2, one
// per unit (the largest even count not above W·p), each found with
// FPlayfair. When there are none, or one cannot be found (an arch higher
// than about W/2π, whose x does not grow along the whole curve), the rows
// are its polyline's vertices instead (sampled in the window's unit as its
// DXF is, turned into mm), and out->note says "points by parameter: no rows
// at even x for this arch". "" or the refusal of a span beyond kMaxCsvSpan,
// of a frame beyond the bounds or of points that overflow.
std::string CycloidRows(double W, double H, double p, const Scale& scale, bool unitIsMm,
                        PointRows* out);
