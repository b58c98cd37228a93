// The curve of a request behind the one curve interface (curves/curve_shape.h).
#pragma once

#include <memory>
#include <string>

#include "curves/curve_shape.h"
#include "request/curve_request.h"

// The request's curve with its lengths in mm (mmAlways), or in the unit of
// the request's file (mm, or the window's unit for DXF). Null, with *refusal
// set to the request's refusal text (request/curve_bounds.h), when the sizes
// give no correct curve for the request's format (for the CSV curve:
// CsvCurveRefusal, with a page's bounds when mmAlways).
std::unique_ptr<CurveShape> ShapeOf(const CurveRequest& request, bool mmAlways,
                                    std::string* refusal);
