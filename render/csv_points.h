// CSV point files: one "x,y" line per point, no header.
#pragma once

#include <cstdio>

#include "output/text_sink.h"

void CSVHeader(TextSink& sink);  // writes nothing
// One "%5.4f,%5.4f" row per point, into the file's text sink.
void CSVWritePoints(TextSink& sink, int count, const double x[], const double y[]);
void CSVTrailer(TextSink& sink);  // writes nothing

// Reads up to limit points into x and y. Returns the number read, or -1 when
// a line is not a point (or its numbers are not finite).
int CSVReadPoints(std::FILE* file, double x[], double y[], int limit);
