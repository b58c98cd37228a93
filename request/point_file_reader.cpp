#include "request/point_file_reader.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "output/file_text.h"
#include "output/output_file.h"
#include "render/csv_points.h"

std::string ReadPointFile(const std::string& path, CurvePoints* points) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return CantOpenStatus(path);
  std::vector<double> x(kPointFileCapacity), y(kPointFileCapacity);
  const int read = CSVReadPoints(file, x.data(), y.data(), kPointFileCapacity);
  std::fclose(file);
  if (read < 0) return FormatText("Can't read file '%s': a line is not an x,y point", path.c_str());
  points->x = std::move(x);
  points->y = std::move(y);
  points->count = read;
  return std::string();
}
