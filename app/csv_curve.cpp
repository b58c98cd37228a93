/*
 * Loads a point file into a local curve and hands it to the shared points, source and sizes only
 * once the loader accepts it. The sizes can later be derived again from the points kept.
 */
#include "app/csv_curve.h"

#include <utility>

#include "app/app_state.h"
#include "curves/curve_shape.h"
#include "output/file_text.h"
#include "request/point_file_reader.h"

CurvePoints csvPoints;
unsigned long csvPointsVersion = 0;
std::string csvSourcePath;

std::string ReadCsvCurve(const std::string& path) {
  return ReadCsvCurve(path, std::function<void(const std::string&)>());
}

std::string ReadCsvCurve(const std::string& path,
                         const std::function<void(const std::string&)>& showProgress) {
  PointCurve read;
  std::string status;
  CsvProgressFunction progress;
  // Calling an empty std::function throws, so progress stays empty too when there is nothing to
  // call.
  if (showProgress) {
    progress = [&](const CsvReadProgress& p) {
      if (p.points <= kCsvProgressPoints) return;
      // A file that grows while it is read stops at 100 %.
      const long long percent =
          p.fileBytes > p.bytesRead ? 100 * p.bytesRead / p.fileBytes : 100;
      // Multiplying before the whole-number division keeps the fraction: 2100000 of 5000000 bytes
      // gives 42, not 0.
      showProgress(FormatText("Reading '%s': %lld %% (%lld points)", path.c_str(), percent,
                              p.points));
    };
  }
  if (!LoadPointCurve(path, &read, &status, progress)) return status;
  csvPoints = std::move(read.points);
  ++csvPointsVersion;
  csvSourcePath = read.source;
  appState.sizeA = read.width;
  appState.sizeB = read.height;
  return status;
}

void SetSizesToCsvExtent() {
  if (csvPoints.count <= 0) {
    appState.sizeA = 0.0;
    appState.sizeB = 0.0;
    return;
  }
  // Only the span counts, not the position: x from -30 to 170 gives a width of 200.
  const PointBounds bounds = BoundsOf(csvPoints);
  appState.sizeA = bounds.maxX - bounds.minX;
  appState.sizeB = bounds.maxY - bounds.minY;
}
