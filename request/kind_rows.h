// The rows of the kind table, each defined beside its kind's files
// (request/<kind>_kind.cpp); only the table (curve_kinds.cpp) lists them.
#pragma once

#include "request/curve_kinds.h"

extern const CurveKindRow kCycloidKind;
extern const CurveKindRow kCatenaryKind;
extern const CurveKindRow kCsvCurveKind;
