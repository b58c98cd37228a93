#include "request/point_file_reader.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "curves/curve_shape.h"
#include "output/file_text.h"

namespace {

// The path as the file system names it, so that a later comparison does not
// depend on how it was typed or on the current folder.
std::string AbsolutePath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string absolute = resolved;
  std::free(resolved);
  return absolute;
}

}  // namespace

bool ReadPointFile(const std::string& path, CurvePoints* points, std::string* status) {
  return ReadPointFile(path, points, status, CsvProgressFunction());
}

bool ReadPointFile(const std::string& path, CurvePoints* points, std::string* status,
                   const CsvProgressFunction& progress) {
  std::vector<double> x, y;
  *status = ReadCsvPointFile(path, &x, &y, progress);
  // The reader fills the points only when it takes them, and never with none.
  if (x.empty()) return false;
  points->count = static_cast<int>(x.size());
  points->x = std::move(x);
  points->y = std::move(y);
  return true;
}

bool LoadPointCurve(const std::string& path, PointCurve* curve, std::string* status,
                    const CsvProgressFunction& progress) {
  CurvePoints points;
  if (!ReadPointFile(path, &points, status, progress)) return false;
  const PointBounds bounds = BoundsOf(points);
  const double width = bounds.maxX - bounds.minX, height = bounds.maxY - bounds.minY;
  if (!std::isfinite(width) || !std::isfinite(height)) {
    *status = FormatText("Points in '%s' lie too far apart: their extent overflows", path.c_str());
    return false;
  }
  curve->points = std::move(points);
  curve->width = width;
  curve->height = height;
  curve->source = AbsolutePath(path);
  return true;
}
