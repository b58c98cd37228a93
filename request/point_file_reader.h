// The points of a CSV curve request, read from a CSV point file (x,y per
// line, in mm), as the window's CSV mode reads them.
#pragma once

#include <string>

#include "curves/curve_points.h"

// The most points read; later lines are not read.
constexpr int kPointFileCapacity = 1000;

// Reads the file at path into *points and returns "" when it was read (no
// points at all included). Otherwise *points is left as it was and the text
// says why: "Can't open file '%s'" or "Can't read file '%s': a line is not an
// x,y point".
std::string ReadPointFile(const std::string& path, CurvePoints* points);
