#include "render/csv_points.h"

#include <cmath>

#include "output/file_text.h"

namespace {

// Each read takes at most this many bytes minus one; a longer line arrives in
// pieces, and every piece is parsed as a line of its own.
constexpr int kLineBufferBytes = 1000;

// A coordinate of a row: printf's "%5.4f".
constexpr int kCoordinateWidth = 5;
constexpr int kCoordinateDecimals = 4;

}  // namespace

void CSVHeader(TextSink&) {}

void CSVWritePoints(TextSink& sink, int count, const double x[], const double y[]) {
  for (int i = 0; i < count; ++i) {
    AppendFixed(sink, x[i], kCoordinateWidth, kCoordinateDecimals);
    Append(sink, ",");
    AppendFixed(sink, y[i], kCoordinateWidth, kCoordinateDecimals);
    Append(sink, "\n");
  }
}

void CSVTrailer(TextSink&) {}

int CSVReadPoints(std::FILE* file, double x[], double y[], int limit) {
  PosixNumbers posix;
  char line[kLineBufferBytes];
  int count = 0;
  while (count < limit && std::fgets(line, sizeof line, file) != nullptr) {
    float px = 0.0f;
    float py = 0.0f;
    if (std::sscanf(line, " %f , %f", &px, &py) != 2) return -1;
    // scanf reads "nan", "inf" and overflowing numbers such as 1e999 as
    // non-finite floats; no preview or output file can use such a point.
    if (!std::isfinite(px) || !std::isfinite(py)) return -1;
    x[count] = px;
    y[count] = py;
    ++count;
  }
  return count;
}
