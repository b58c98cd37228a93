// The points of a CSV curve request, read from a CSV point file (x,y per
// line, in mm) by the strict reader (input/csv_reader.h), as the window's CSV
// mode reads them.
#pragma once

#include <string>

#include "curves/curve_points.h"

// Reads the file at path into *points and returns "" when points were read.
// Otherwise *points is left as it was and the reader's refusal says why
// ("No points in '%s'", "Line %d of '%s' is not an x,y point", ...).
std::string ReadPointFile(const std::string& path, CurvePoints* points);
