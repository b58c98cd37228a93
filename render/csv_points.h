// CSV point files: one "x,y" line per point, no header.
#pragma once

#include <cstdio>

void CSVHeader(std::FILE* file);  // writes nothing
void CSVWritePoints(std::FILE* file, int count, const double x[], const double y[]);
void CSVTrailer(std::FILE* file);  // writes nothing

// Reads up to limit points into x and y. Returns the number read, or -1 when
// a line is not a point (or its numbers are not finite).
int CSVReadPoints(std::FILE* file, double x[], double y[], int limit);
