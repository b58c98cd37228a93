// Arbitrary bytes as a CSV point file, read by CSVReadPoints, by
// ReadCsvCurve and by ReadCsvPointFile. Beyond "no crash" it checks what
// every caller relies on: the count stays within the limit, every stored
// point is finite and of single precision, a small limit reads a prefix of
// what a large one reads, and the CSV curve holds exactly what the reader
// returned, with sizes that are its finite, non-negative extent. The point
// file reader returns one of its status texts, changes no point when it
// refuses, reads back exactly the points it read once written with all their
// digits, is not changed by a line end added at the end, and agrees with
// CSVReadPoints on every file both read whole.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "input/csv_reader.h"
#include "output/file_text.h"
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

void WriteScratchFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr, "cannot write %s", path.c_str());
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(), "short write");
  std::fclose(file);
}

struct PointFile {
  std::string status;
  std::vector<double> x;
  std::vector<double> y;
  bool read = false;
};

// The reader's points, or the status alone after a refusal, which must leave
// the sentinel points of x and y as they were.
PointFile ReadPointFile(const std::string& path) {
  PointFile file;
  file.x = {-7.5};
  file.y = {7.5};
  file.status = ReadCsvPointFile(path, &file.x, &file.y);
  file.read = file.status.compare(0, 5, "Read ") == 0;
  if (!file.read) {
    FUZZ_CHECK(file.x == std::vector<double>{-7.5} && file.y == std::vector<double>{7.5},
               "points changed by the refusal \"%s\"", file.status.c_str());
  }
  return file;
}

// A bound on the lines of bytes: each line end ends one at most.
long long MostLines(const std::string& bytes) {
  return std::count(bytes.begin(), bytes.end(), '\n') +
         std::count(bytes.begin(), bytes.end(), '\r') + 1;
}

void CheckPointFileStatus(const PointFile& file, const std::string& path,
                          const std::string& bytes) {
  const std::string& status = file.status;
  if (file.read) {
    const std::size_t count = file.x.size();
    FUZZ_CHECK(
        count >= 1 && count <= static_cast<std::size_t>(kMostCsvPoints) && file.y.size() == count,
        "%zu x, %zu y", count, file.y.size());
    FUZZ_CHECK(status == FormatText("Read %zu points from '%s'", count, path.c_str()),
               "status \"%s\"", status.c_str());
    for (std::size_t i = 0; i < count; ++i)
      FUZZ_CHECK(std::isfinite(file.x[i]) && std::isfinite(file.y[i]), "point %zu: %g,%g", i,
                 file.x[i], file.y[i]);
    return;
  }
  long long line = 0;
  const bool lineRefused = std::sscanf(status.c_str(), "Line %lld of", &line) == 1;
  if (lineRefused) {
    FUZZ_CHECK(line >= 1 && line <= MostLines(bytes), "line %lld of at most %lld", line,
               MostLines(bytes));
    FUZZ_CHECK(status == FormatText("Line %lld of '%s' is not an x,y point", line, path.c_str()),
               "status \"%s\"", status.c_str());
  } else {
    FUZZ_CHECK(status == "No points in '" + path + "'", "status \"%s\"", status.c_str());
  }
}

// status of a read of path, as it would read for a read of other.
std::string StatusFor(std::string status, const std::string& path, const std::string& other) {
  const std::size_t at = status.find(path);
  if (at != std::string::npos) status.replace(at, path.size(), other);
  return status;
}

// The points written back with every digit read as the same doubles; a line
// end added at the end changes nothing.
void CheckPointFileRereads(const PointFile& file, const std::string& path,
                           const std::string& bytes) {
  static const std::string again = fuzz_support::ScratchFolder() + "/again.csv";
  WriteScratchFile(again, bytes + "\n");
  const PointFile ended = ReadPointFile(again);
  FUZZ_CHECK(
      StatusFor(ended.status, again, path) == file.status && ended.x == file.x && ended.y == file.y,
      "with a line end added: \"%s\", before: \"%s\"", ended.status.c_str(), file.status.c_str());
  if (!file.read) return;
  std::string written;
  for (std::size_t i = 0; i < file.x.size(); ++i)
    written += FormatText("%.17g,%.17g\n", file.x[i], file.y[i]);
  WriteScratchFile(again, written);
  const PointFile back = ReadPointFile(again);
  FUZZ_CHECK(back.read && back.x == file.x && back.y == file.y, "written back: \"%s\"",
             back.status.c_str());
}

// The float that CSVReadPoints stores for a number that strtod reads as v:
// the same up to the one rounding strtof saves over strtod and a cast.
bool IsFloatOf(double stored, double v) {
  if (std::fabs(v) > FLT_MAX) return std::fabs(stored) == FLT_MAX;
  const float near = static_cast<float>(v);
  const double f = stored;
  return f == near || f == std::nextafter(near, INFINITY) || f == std::nextafter(near, -INFINITY);
}

// Both readers take a file of point lines alike. Only files without CR are
// compared, since CSVReadPoints splits at LF alone.
void CheckAgreement(const PointFile& file, const Points& full, const std::string& bytes) {
  if (!file.read || full.result < 0 || bytes.find('\r') != std::string::npos) return;
  const int expected = static_cast<int>(std::min<std::size_t>(file.x.size(), kCsvCurveCapacity));
  FUZZ_CHECK(full.result == expected, "CSVReadPoints read %d points, ReadCsvPointFile %zu",
             full.result, file.x.size());
  for (int i = 0; i < full.result; ++i) {
    FUZZ_CHECK(IsFloatOf(full.x[i], file.x[i]) && IsFloatOf(full.y[i], file.y[i]),
               "point %d: %.9g,%.9g and %.17g,%.17g", i, full.x[i], full.y[i], file.x[i],
               file.y[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_support::ScratchFolder() + "/points.csv";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteScratchFile(path, bytes);

  const int smallLimit = 7;
  const Points full = ReadWithLimit(path, kCsvCurveCapacity);
  const Points small = ReadWithLimit(path, smallLimit);
  CheckStoredPoints(full, kCsvCurveCapacity);
  CheckStoredPoints(small, smallLimit);
  CheckPrefix(full, small, smallLimit);
  CheckCsvCurve(path, full);

  const PointFile file = ReadPointFile(path);
  CheckPointFileStatus(file, path, bytes);
  CheckPointFileRereads(file, path, bytes);
  CheckAgreement(file, full, bytes);
  return 0;
}
