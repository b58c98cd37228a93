// The preview of a request: its curve fitted into a box (curves/preview_fit.h).
#pragma once

#include "curves/curve_points.h"
#include "request/curve_request.h"

// The screen points of the request's curve in the box, sizes taken in the
// request's unit as they are; count 0 when nothing is to be drawn, also when
// a value lies outside its field's range (request/request_ranges.h). Valid
// until the next call for the same kind.
const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh);
