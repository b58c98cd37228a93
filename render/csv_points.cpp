#include "render/csv_points.h"

#include "output/file_text.h"

namespace {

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
