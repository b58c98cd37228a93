// The curve of CSV mode: points read from a CSV point file
// (input/csv_reader.h), in mm.
#pragma once

#include <functional>
#include <string>

#include "curves/curve_points.h"

// The points read last, as many as the file held (at most kMostCsvPoints);
// count 0 until a file is read.
extern CurvePoints csvPoints;

// Counts the changes of csvPoints, for the preview's kept fit: each read that
// takes points adds one, and so must any other code that changes them in
// place.
extern unsigned long csvPointsVersion;

// The file csvPoints were read from, absolute and with its symbolic links
// followed; empty until a file is read. No request of the window writes over
// it (request/own_input.h).
extern std::string csvSourcePath;

// Reads path into csvPoints, notes it in csvSourcePath and sets
// appState.sizeA / sizeB to the extent of the points. Returns the reader's
// status text: "Read %d points from '%s'" when the points were taken, else
// the reason why not ("No points in '%s'", "Line %d of '%s' is not an x,y
// point", ...), or "Points in '%s' lie too far apart: their extent overflows"
// when the largest minus the smallest x or y is not a finite number. On every
// refusal the points, their source and the sizes stay as they were.
std::string ReadCsvCurve(const std::string& path);

// The same, handing showProgress a progress text after each megabyte read
// once the file has given more than kCsvProgressPoints points: "Reading
// 'PATH': 42 % (420000 points)". The window shows it and handles its events
// there, so that a large file does not freeze it.
constexpr long long kCsvProgressPoints = 100000;
std::string ReadCsvCurve(const std::string& path,
                         const std::function<void(const std::string&)>& showProgress);

// Sets appState.sizeA to the largest minus the smallest x over the points of
// csvPoints and appState.sizeB to the same for y (mm); both 0 when it holds
// no point.
void SetSizesToCsvExtent();
