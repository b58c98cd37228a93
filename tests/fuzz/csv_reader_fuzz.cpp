// Arbitrary bytes as a CSV point file, read by ReadCsvPointFile and by
// ReadCsvCurve, the window's reader of the CSV curve. Beyond "no crash" it
// checks what every caller relies on: the point file reader returns one of
// its status texts, the same status and doubles as the strtod reading of the
// same bytes (tests/input/strtod_reading.h), changes no point when it refuses, reads back exactly the
// points it read once written with all their digits, and is not changed by a
// line end added at the end; the CSV curve then holds exactly what the
// reader returned, with sizes that are its finite, non-negative extent, or,
// on any refusal, the curve and the sizes it held before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "input/csv_reader.h"
#include "output/file_text.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/input/strtod_reading.h"

namespace {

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

void CheckAgainstStrtod(const PointFile& file, const std::string& path,
                        const std::string& bytes) {
  const testing_support::StrtodReading expected = testing_support::ReadWithStrtod(bytes);
  const std::string status = testing_support::StatusOf(expected, path);
  FUZZ_CHECK(file.status == status, "status \"%s\", strtod reading \"%s\"", file.status.c_str(),
             status.c_str());
  if (!file.read) return;
  const std::size_t bytesOfX = file.x.size() * sizeof(double);
  FUZZ_CHECK(expected.x.size() == file.x.size() &&
                 std::memcmp(expected.x.data(), file.x.data(), bytesOfX) == 0 &&
                 std::memcmp(expected.y.data(), file.y.data(), bytesOfX) == 0,
             "the doubles differ from the strtod reading's");
}

// status of a read of path, as it would read for a read of other.
std::string StatusFor(std::string status, const std::string& path, const std::string& other) {
  const std::size_t at = status.find(path);
  if (at != std::string::npos) status.replace(at, path.size(), other);
  return status;
}

// The points written back with every digit read as the same doubles, with
// points and commas as this program writes them and in the spreadsheets'
// spellings (semicolons or tabs, decimal commas, quotes); a line end added at
// the end changes nothing.
void CheckPointFileRereads(const PointFile& file, const std::string& path,
                           const std::string& bytes) {
  static const std::string again = fuzz_support::ScratchFolder() + "/again.csv";
  WriteScratchFile(again, bytes + "\n");
  const PointFile ended = ReadPointFile(again);
  FUZZ_CHECK(
      StatusFor(ended.status, again, path) == file.status && ended.x == file.x && ended.y == file.y,
      "with a line end added: \"%s\", before: \"%s\"", ended.status.c_str(), file.status.c_str());
  if (!file.read) return;
  const struct {
    const char* format;
    bool commas;  // decimal commas in place of the points
  } spellings[] = {{"%.17g,%.17g\n", false},
                   {"%.17g;%.17g\r\n", true},
                   {"%.17g\t%.17g\n", true},
                   {"\"%.17g\"; \"%.17g\"\n", true},
                   {"%.17g\t%.17g\n", false}};
  for (const auto& [format, commas] : spellings) {
    std::string written;
    for (std::size_t i = 0; i < file.x.size(); ++i) {
      std::string line = FormatText(format, file.x[i], file.y[i]);
      if (commas) std::replace(line.begin(), line.end(), '.', ',');
      written += line;
    }
    WriteScratchFile(again, written);
    const PointFile back = ReadPointFile(again);
    FUZZ_CHECK(back.read && back.x == file.x && back.y == file.y, "written back as %s: \"%s\"",
               format, back.status.c_str());
  }
}

// The curve read before: two points that no file of these bounds gives
// with these sizes, so that any change shows.
void LoadSentinelCurve() {
  csvPoints.x = {-3.25, 9.5};
  csvPoints.y = {1.5, -8.0};
  csvPoints.count = 2;
  appState.sizeA = -1.0;
  appState.sizeB = -2.0;
}

void CheckCsvCurve(const std::string& path, const PointFile& file) {
  LoadSentinelCurve();
  const std::string status = ReadCsvCurve(path);
  bool spreadTooFar = false;
  double width = 0, height = 0;
  if (file.read) {
    const auto [minX, maxX] = std::minmax_element(file.x.begin(), file.x.end());
    const auto [minY, maxY] = std::minmax_element(file.y.begin(), file.y.end());
    width = *maxX - *minX;
    height = *maxY - *minY;
    spreadTooFar = !std::isfinite(width) || !std::isfinite(height);
  }
  const std::string expected =
      spreadTooFar
          ? FormatText("Points in '%s' lie too far apart: their extent overflows", path.c_str())
          : file.status;
  FUZZ_CHECK(status == expected, "curve status \"%s\", expected \"%s\"", status.c_str(),
             expected.c_str());
  if (!file.read || spreadTooFar) {
    FUZZ_CHECK(csvPoints.count == 2 && csvPoints.x == std::vector<double>({-3.25, 9.5}) &&
                   csvPoints.y == std::vector<double>({1.5, -8.0}) && appState.sizeA == -1.0 &&
                   appState.sizeB == -2.0,
               "the refusal \"%s\" changed the curve", status.c_str());
    return;
  }
  FUZZ_CHECK(csvPoints.count == static_cast<int>(file.x.size()), "count %d, reader %zu",
             csvPoints.count, file.x.size());
  FUZZ_CHECK(std::equal(file.x.begin(), file.x.end(), csvPoints.x.begin()) &&
                 std::equal(file.y.begin(), file.y.end(), csvPoints.y.begin()),
             "the curve's points differ from the reader's");
  FUZZ_CHECK(appState.sizeA == width && appState.sizeB == height && width >= 0 && height >= 0,
             "sizes %g, %g are not the extent %g, %g", appState.sizeA, appState.sizeB, width,
             height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_support::ScratchFolder() + "/points.csv";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteScratchFile(path, bytes);

  const PointFile file = ReadPointFile(path);
  CheckPointFileStatus(file, path, bytes);
  CheckAgainstStrtod(file, path, bytes);
  CheckPointFileRereads(file, path, bytes);
  CheckCsvCurve(path, file);
  return 0;
}
