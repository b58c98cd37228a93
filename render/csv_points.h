// CSV point files: one "x,y" line per point, no header. They are read back
// by input/csv_reader.h.
#pragma once

#include <cstdio>

#include "output/text_sink.h"

void CSVHeader(TextSink& sink);  // writes nothing
// One "%5.4f,%5.4f" row per point, into the file's text sink.
void CSVWritePoints(TextSink& sink, int count, const double x[], const double y[]);
void CSVTrailer(TextSink& sink);  // writes nothing
