/*
 * Prints each point as one x,y text line with four decimals, nothing around them.
 */
#include "render/csv_points.h"

#include "output/file_text.h"

void CSVHeader(std::FILE*) {}

void CSVWritePoints(std::FILE* file, int count, const double x[], const double y[]) {
  for (int i = 0; i < count; ++i) FilePrintf(file, "%5.4f,%5.4f\n", x[i], y[i]);
}

void CSVTrailer(std::FILE*) {}
