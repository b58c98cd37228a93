#include "request/point_file_reader.h"

#include <utility>
#include <vector>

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
