// The memory an offset takes: the command line's peak resident size writing
// a DXF of a large CSV curve with an offset, against the same without it,
// at most 64 bytes a point of the curve more. Measured on child processes
// (their peak from wait4), so that nothing of this test's own heap counts.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace {

using testing_support::TempDir;

// The peak resident size in bytes of the command line run with `args`, or
// -1 when it did not exit 0.
long long PeakBytes(const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    static std::string program = DIDOVAVUZ_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// Writes the points of f(i) for i from 0 to n - 1 as a CSV file.
template <typename Point>
void WriteCurve(const std::string& path, int n, Point point) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  for (int i = 0; i < n; ++i) {
    double x = 0, y = 0;
    point(i, &x, &y);
    std::fprintf(file, "%.6f,%.6f\n", x, y);
  }
  ASSERT_EQ(std::fclose(file), 0);
}

TEST(OffsetMemory, AnOffsetTakesAtMost64BytesAPoint) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's own memory swamps the figure";
#endif
  TempDir dir;
  struct Case {
    const char* what;
    std::string file;
    int points;
    std::string offset;
  };
  const int kSmooth = 1000000, kSerpentine = 600000;
  const std::string smooth = dir.File("wave.csv"), serpentine = dir.File("serpentine.csv");
  // A wave 9 m long and 600 mm high, a point every 0.009 mm.
  WriteCurve(smooth, kSmooth, [](int i, double* x, double* y) {
    *x = 9000.0 * i / (kSmooth - 1);
    *y = 300 * std::sin(2 * M_PI * *x / 3000);
  });
  // 100 rows 2 m long and 3 mm apart, run back and forth, each a wave of
  // 0.5 mm: its offset by 1 passes every row within 2 mm.
  WriteCurve(serpentine, kSerpentine, [](int i, double* x, double* y) {
    const int per = kSerpentine / 100, row = i / per;
    const double t = (i % per) / (per - 1.0);
    *x = row % 2 == 0 ? 2000 * t : 2000 * (1 - t);
    *y = 3.0 * row + 0.5 * std::sin(t * 40);
  });
  const Case cases[] = {
      {"a smooth wave of a million points, offset 10", smooth, kSmooth, "10"},
      {"a serpentine of 10 MB, offset 1", serpentine, kSerpentine, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = dir.File("out.dxf");
    const long long bare = PeakBytes({"csv", c.file, "-q", "-o", out});
    const long long offset = PeakBytes({"csv", c.file, "--offset", c.offset, "-q", "-o", out});
    ASSERT_GT(bare, 0);
    ASSERT_GT(offset, 0);
    EXPECT_LE(offset - bare, 64LL * c.points) << "bytes a point: "
                                              << static_cast<double>(offset - bare) / c.points;
  }
}

}  // namespace
