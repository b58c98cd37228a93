// The curve of CSV mode: points read from a CSV point file, in mm.
#pragma once

#include <string>

#include "curves/curve_points.h"
#include "request/point_file_reader.h"

constexpr int kCsvCurveCapacity = kPointFileCapacity;

// Room for kCsvCurveCapacity points; count 0 until a file is read.
extern CurvePoints csvPoints;

// Reads path into csvPoints and sets appState.sizeA / sizeB to the extent.
// Returns "Read file '%s'" or "Can't open file '%s'" (nothing changes then).
std::string ReadCsvCurve(const std::string& path);

// Sets appState.sizeA to the largest minus the smallest x over the points of
// csvPoints and appState.sizeB to the same for y (mm); both 0 when it holds
// no point.
void SetSizesToCsvExtent();
