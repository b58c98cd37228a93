#include "app/csv_curve.h"

#include <algorithm>
#include <cstdio>

#include "app/app_state.h"
#include "output/file_text.h"
#include "output/output_file.h"
#include "render/csv_points.h"

namespace {

CurvePoints RoomForCsvCurve() {
  CurvePoints points;
  points.Reserve(kCsvCurveCapacity);
  return points;
}

}  // namespace

CurvePoints csvPoints = RoomForCsvCurve();

std::string ReadCsvCurve(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return CantOpenStatus(path);
  const int read = CSVReadPoints(file, csvPoints.x.data(), csvPoints.y.data(), kCsvCurveCapacity);
  std::fclose(file);
  // A line that is not a point leaves no curve at all, not a partial one.
  csvPoints.count = read < 0 ? 0 : read;
  SetSizesToCsvExtent();
  return FormatText("Read file '%s'", path.c_str());
}

void SetSizesToCsvExtent() {
  if (csvPoints.count <= 0) {
    appState.sizeA = 0.0;
    appState.sizeB = 0.0;
    return;
  }
  const auto xEnd = csvPoints.x.begin() + csvPoints.count;
  const auto yEnd = csvPoints.y.begin() + csvPoints.count;
  const auto [minX, maxX] = std::minmax_element(csvPoints.x.begin(), xEnd);
  const auto [minY, maxY] = std::minmax_element(csvPoints.y.begin(), yEnd);
  appState.sizeA = *maxX - *minX;
  appState.sizeB = *maxY - *minY;
}
