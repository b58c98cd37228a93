// The points of a CSV curve request, read from a CSV point file (x,y per
// line, in mm) by the strict reader (input/csv_reader.h), for every front end.
#pragma once

#include <string>

#include "curves/curve_points.h"
#include "input/csv_reader.h"

// Reads the file at path and puts its points in *points; *status gets the
// reader's status text ("Read %d points from '%s'", or why not: "No points in
// '%s'", "Line %d of '%s' is not an x,y point", "Can't open file '%s': No
// such file or directory", ...). Returns whether points were taken; otherwise
// *points is left as it was. progress, when set, is called after each block
// of the file read (input/csv_reader.h).
bool ReadPointFile(const std::string& path, CurvePoints* points, std::string* status);
bool ReadPointFile(const std::string& path, CurvePoints* points, std::string* status,
                   const CsvProgressFunction& progress);

// A curve read from points as both front ends take it: the points, their
// extent (the sizes the window shows), and the file they came from, absolute
// with its symbolic links followed (as given where that fails), which no
// request writes over (request/own_input.h).
struct PointCurve {
  CurvePoints points;
  double width = 0, height = 0;
  std::string source;
};

// ReadPointFile, then the extent: refused with "Points in '%s' lie too far
// apart: their extent overflows" when the largest minus the smallest x or y
// is not a finite number. Returns whether *curve was filled; *status as
// ReadPointFile's.
bool LoadPointCurve(const std::string& path, PointCurve* curve, std::string* status,
                    const CsvProgressFunction& progress = CsvProgressFunction());
