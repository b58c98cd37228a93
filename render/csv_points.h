// CSV point files: one "x,y" line per point, no header. They are read back
// by input/csv_reader.h.
#pragma once

#include <cstdio>

void CSVHeader(std::FILE* file);  // writes nothing
void CSVWritePoints(std::FILE* file, int count, const double x[], const double y[]);
void CSVTrailer(std::FILE* file);  // writes nothing
