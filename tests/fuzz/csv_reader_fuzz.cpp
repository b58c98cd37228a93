// Arbitrary bytes as a CSV point file, read by CSVReadPoints and by
// ReadCsvCurve. Beyond "no crash" it checks what every caller relies on: the
// count stays within the limit, every stored point is finite and of single
// precision, a small limit reads a prefix of what a large one reads, and the
// CSV curve holds exactly what the reader returned, with sizes that are its
// finite, non-negative extent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "render/csv_points.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Points {
  std::vector<double> x;
  std::vector<double> y;
  int result = 0;
};

// Vectors of exactly `limit` doubles, so that a write past the limit is a
// heap overflow that AddressSanitizer reports.
Points ReadWithLimit(const std::string& path, int limit) {
  Points points;
  points.x.assign(limit, 0.0);
  points.y.assign(limit, 0.0);
  std::FILE* file = std::fopen(path.c_str(), "r");
  FUZZ_CHECK(file != nullptr, "cannot reopen %s", path.c_str());
  points.result = CSVReadPoints(file, points.x.data(), points.y.data(), limit);
  std::fclose(file);
  return points;
}

bool IsSinglePrecision(double v) { return static_cast<double>(static_cast<float>(v)) == v; }

void CheckStoredPoints(const Points& points, int limit) {
  FUZZ_CHECK(points.result >= -1 && points.result <= limit, "result %d, limit %d",
             points.result, limit);
  for (int i = 0; i < points.result; ++i) {
    FUZZ_CHECK(std::isfinite(points.x[i]) && std::isfinite(points.y[i]), "point %d: %g,%g", i,
               points.x[i], points.y[i]);
    FUZZ_CHECK(IsSinglePrecision(points.x[i]) && IsSinglePrecision(points.y[i]),
               "point %d is not a float: %.17g,%.17g", i, points.x[i], points.y[i]);
  }
}

// With a small limit the reader stops early, so it must agree with the full
// read on every line it took.
void CheckPrefix(const Points& full, const Points& small, int smallLimit) {
  if (full.result >= 0) {
    FUZZ_CHECK(small.result == std::min(full.result, smallLimit), "small %d, full %d",
               small.result, full.result);
  } else {
    FUZZ_CHECK(small.result == -1 || small.result == smallLimit,
               "small %d after a bad line further on", small.result);
  }
  for (int i = 0; i < small.result && i < full.result; ++i)
    FUZZ_CHECK(small.x[i] == full.x[i] && small.y[i] == full.y[i], "point %d differs", i);
}

void CheckCsvCurve(const std::string& path, const Points& full) {
  const std::string status = ReadCsvCurve(path);
  FUZZ_CHECK(status == "Read file '" + path + "'", "status \"%s\"", status.c_str());
  const int expected = std::max(full.result, 0);
  FUZZ_CHECK(csvPoints.count == expected, "count %d, reader %d", csvPoints.count, full.result);
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < csvPoints.count; ++i) {
    const double x = csvPoints.x[i], y = csvPoints.y[i];
    FUZZ_CHECK(x == full.x[i] && y == full.y[i], "curve point %d differs from the reader's", i);
    if (i == 0 || x < minX) minX = x;
    if (i == 0 || x > maxX) maxX = x;
    if (i == 0 || y < minY) minY = y;
    if (i == 0 || y > maxY) maxY = y;
  }
  FUZZ_CHECK(std::isfinite(appState.sizeA) && std::isfinite(appState.sizeB) &&
                 appState.sizeA >= 0 && appState.sizeB >= 0,
             "sizes %g, %g", appState.sizeA, appState.sizeB);
  FUZZ_CHECK(appState.sizeA == maxX - minX && appState.sizeB == maxY - minY,
             "sizes %g, %g are not the extent %g, %g", appState.sizeA, appState.sizeB,
             maxX - minX, maxY - minY);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_support::ScratchFolder() + "/points.csv";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr, "cannot write %s", path.c_str());
  FUZZ_CHECK(std::fwrite(data, 1, size, file) == size, "short write");
  std::fclose(file);

  const int smallLimit = 7;
  const Points full = ReadWithLimit(path, kCsvCurveCapacity);
  const Points small = ReadWithLimit(path, smallLimit);
  CheckStoredPoints(full, kCsvCurveCapacity);
  CheckStoredPoints(small, smallLimit);
  CheckPrefix(full, small, smallLimit);
  CheckCsvCurve(path, full);
  return 0;
}
