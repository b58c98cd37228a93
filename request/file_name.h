// The automatic file name of a computed curve, composed the same way by every
// front end.
#pragma once

#include <string>

#include "request/curve_request.h"

// "%s-%c%4.2f-%c%4.2f.%s" from the kind's word, its size letters (its row in
// request/curve_kinds.h), the two sizes in the unit they are shown in and the
// extension of the OutputFormat, e.g. cycloid-w200.00-h20.00.pdf or
// catenary-L1000.00-D50.00.dxf. Not cut to any length.
std::string CurveFileName(CurveKind kind, double sizeA, double sizeB, int format);

// Replaces everything after the last dot of *name by extension and returns
// true. A name of two bytes or fewer, or one without a dot after its first
// byte, is left alone: false.
bool ReplaceFileExtension(std::string* name, const char* extension);
