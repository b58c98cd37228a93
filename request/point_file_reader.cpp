#include "request/point_file_reader.h"

#include <utility>
#include <vector>

#include "input/csv_reader.h"

std::string ReadPointFile(const std::string& path, CurvePoints* points) {
  std::vector<double> x, y;
  const std::string status = ReadCsvPointFile(path, &x, &y);
  // The reader fills the points only when it takes them, and never with none.
  if (x.empty()) return status;
  points->count = static_cast<int>(x.size());
  points->x = std::move(x);
  points->y = std::move(y);
  return std::string();
}
