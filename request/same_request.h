// Whether two requests ask for the same thing, so that what was made of one
// (its drawing, its page plan, its refusal) serves the other.
#pragma once

#include "request/curve_request.h"

// True when every field of the two requests holds the same value (a NaN
// size matches a NaN, so a refused request is found again), the CSV points
// the same shared points (never changed once in a request); the cancel flag
// is not a part of the value.
bool SameRequest(const CurveRequest& a, const CurveRequest& b);
