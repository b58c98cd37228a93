#include "app/csv_curve.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/app_state.h"
#include "curves/curve_shape.h"
#include "output/file_text.h"
#include "request/point_file_reader.h"

CurvePoints csvPoints;
unsigned long csvPointsVersion = 0;
std::string csvSourcePath;

namespace {

bool ExtentIsFinite(const CurvePoints& points) {
  const PointBounds bounds = BoundsOf(points);
  return std::isfinite(bounds.maxX - bounds.minX) && std::isfinite(bounds.maxY - bounds.minY);
}

// The path as the file system names it, so that a later comparison does not
// depend on how it was typed or on the current folder; as given where that
// fails.
std::string AbsolutePath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string absolute = resolved;
  std::free(resolved);
  return absolute;
}

}  // namespace

std::string ReadCsvCurve(const std::string& path) {
  return ReadCsvCurve(path, std::function<void(const std::string&)>());
}

std::string ReadCsvCurve(const std::string& path,
                         const std::function<void(const std::string&)>& showProgress) {
  CurvePoints read;
  std::string status;
  CsvProgressFunction progress;
  if (showProgress) {
    progress = [&](const CsvReadProgress& p) {
      if (p.points <= kCsvProgressPoints) return;
      // A file that grows while it is read stops at 100 %.
      const long long percent =
          p.fileBytes > p.bytesRead ? 100 * p.bytesRead / p.fileBytes : 100;
      showProgress(FormatText("Reading '%s': %lld %% (%lld points)", path.c_str(), percent,
                              p.points));
    };
  }
  if (!ReadPointFile(path, &read, &status, progress)) return status;
  if (!ExtentIsFinite(read))
    return FormatText("Points in '%s' lie too far apart: their extent overflows", path.c_str());
  csvPoints = std::move(read);
  ++csvPointsVersion;
  csvSourcePath = AbsolutePath(path);
  SetSizesToCsvExtent();
  return status;
}

void SetSizesToCsvExtent() {
  if (csvPoints.count <= 0) {
    appState.sizeA = 0.0;
    appState.sizeB = 0.0;
    return;
  }
  const PointBounds bounds = BoundsOf(csvPoints);
  appState.sizeA = bounds.maxX - bounds.minX;
  appState.sizeB = bounds.maxY - bounds.minY;
}
