// A CSV curve of a million points: reading its file against a plain
// from_chars loop over the same bytes, and the preview's redraw (the fit with
// its merged pixel columns, and the drawing calls through a counting seam in
// place of FLTK) against a plain loop that finds the frame and the distinct
// pixel runs of the same points and makes one call per run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "curves/curve_points.h"
#include "curves/preview_fit.h"
#include "input/csv_reader.h"

namespace {

constexpr int kPoints = 1000000;
constexpr int kBoxX = 110, kBoxY = 5, kBoxW = 280, kBoxH = 105;

// A wave left to right with a ripple, in mm with three decimals, CR LF: the
// kind of file a measured curve gives.
double WaveX(int i) { return i * 0.2; }
double WaveY(int i) { return 40 * std::sin(i * 2e-5) + 0.5 * std::sin(i * 0.37); }

// The million-point file, written once in /dev/shm so that no disk is timed,
// and removed when the benchmarks end.
struct ScratchPointFile {
  ScratchPointFile() : path("/dev/shm/didovavuz-bench-" + std::to_string(getpid()) + ".csv") {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (int i = 0; file != nullptr && i < kPoints; ++i)
      std::fprintf(file, "%.3f,%.3f\r\n", WaveX(i), WaveY(i));
    if (file != nullptr) std::fclose(file);
  }
  ~ScratchPointFile() { std::remove(path.c_str()); }
  std::string path;
};

const std::string& PointFile() {
  static const ScratchPointFile file;
  return file.path;
}

void ReadWithTheReader(benchmark::State& state) {
  const std::string& path = PointFile();
  std::vector<double> x, y;
  for (auto _ : state) {
    const std::string status = ReadCsvPointFile(path, &x, &y);
    if (x.size() != static_cast<std::size_t>(kPoints)) state.SkipWithError(status.c_str());
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["points"] = static_cast<double>(x.size());
}

// The floor: the whole file in one read, then from_chars over each number,
// stepping over the comma and the line end, with nothing checked.
void ReadFromCharsFloor(benchmark::State& state) {
  const std::string& path = PointFile();
  std::vector<double> x, y;
  std::string bytes;
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    bytes.resize(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)));
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), 0);
    close(fd);
    if (got != static_cast<ssize_t>(bytes.size())) state.SkipWithError("short read");
    x.clear();
    y.clear();
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
      double vx = 0, vy = 0;
      p = std::from_chars(p, end, vx).ptr + 1;
      p = std::from_chars(p, end, vy).ptr + 2;
      x.push_back(vx);
      y.push_back(vy);
    }
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["points"] = static_cast<double>(x.size());
}

CurvePoints Wave() {
  CurvePoints points;
  points.Reserve(kPoints);
  points.count = kPoints;
  for (int i = 0; i < kPoints; ++i) {
    points.x[i] = WaveX(i);
    points.y[i] = WaveY(i);
  }
  return points;
}

// The drawing seam: what the window hands to fl_line, summed.
struct CountingSeam {
  long long calls = 0;
  long long sum = 0;
  void operator()(int x0, int y0, int x1, int y1) {
    ++calls;
    sum += x0 + y0 + x1 + y1;
  }
};

void Draw(const CurvePoints& screen, CountingSeam& seam) {
  ForEachPreviewSegment(screen.count, screen.x.data(), screen.y.data(), seam);
}

// A redraw that fits again: the fit with its merging, then the drawing calls.
void RedrawFitted(benchmark::State& state) {
  const CurvePoints points = Wave();
  CurvePoints screen;
  CountingSeam seam;
  for (auto _ : state) {
    FitCsvCurvePreview(points, kBoxX, kBoxY, kBoxW, kBoxH, &screen);
    Draw(screen, seam);
    benchmark::DoNotOptimize(seam.sum);
  }
  state.counters["kept_points"] = screen.count;
  state.counters["lines"] = static_cast<double>(seam.calls) / static_cast<double>(state.iterations());
}

// The floor of a redraw that fits again: the frame found, each point mapped
// to its column, and one call per run of a column, in plain loops.
void RedrawPixelRunFloor(benchmark::State& state) {
  const CurvePoints points = Wave();
  CountingSeam seam;
  long long runs = 0;
  for (auto _ : state) {
    double xmin = points.x[0], xmax = xmin, ymin = points.y[0], ymax = ymin;
    for (int i = 1; i < kPoints; ++i) {
      const double x = points.x[i], y = points.y[i];
      xmin = x < xmin ? x : xmin;
      xmax = x > xmax ? x : xmax;
      ymin = y < ymin ? y : ymin;
      ymax = y > ymax ? y : ymax;
    }
    const double kx = (kBoxW - 10) / (xmax - xmin), ky = (kBoxH - 10) / (ymax - ymin);
    const double k = kx < ky ? kx : ky;
    int column = -1, y = 0;
    runs = 0;
    for (int i = 0; i < kPoints; ++i) {
      const int at = static_cast<int>((points.x[i] - xmin) * k) + kBoxX + 5;
      if (at == column) continue;
      column = at;
      y = static_cast<int>((points.y[i] - ymin) * k);
      seam(column, y, column, y);
      ++runs;
    }
    benchmark::DoNotOptimize(seam.sum);
  }
  state.counters["runs"] = static_cast<double>(runs);
}

// A redraw of the kept fit (the window's usual case: another field changed,
// or the window uncovered): the drawing calls alone.
void RedrawKept(benchmark::State& state) {
  const CurvePoints points = Wave();
  CurvePoints screen;
  FitCsvCurvePreview(points, kBoxX, kBoxY, kBoxW, kBoxH, &screen);
  CountingSeam seam;
  for (auto _ : state) {
    Draw(screen, seam);
    benchmark::DoNotOptimize(seam.sum);
  }
  state.counters["lines"] = static_cast<double>(seam.calls) / static_cast<double>(state.iterations());
}

// Its floor: one call per kept segment over an int array, nothing checked.
void RedrawKeptFloor(benchmark::State& state) {
  const CurvePoints points = Wave();
  CurvePoints screen;
  FitCsvCurvePreview(points, kBoxX, kBoxY, kBoxW, kBoxH, &screen);
  std::vector<int> xs(screen.x.begin(), screen.x.begin() + screen.count);
  std::vector<int> ys(screen.y.begin(), screen.y.begin() + screen.count);
  CountingSeam seam;
  for (auto _ : state) {
    for (std::size_t i = 1; i < xs.size(); ++i) seam(xs[i - 1], ys[i - 1], xs[i], ys[i]);
    benchmark::DoNotOptimize(seam.sum);
  }
}

BENCHMARK(ReadWithTheReader)->Name("Points/Read/Reader")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFromCharsFloor)->Name("Points/Read/FromCharsFloor")->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawFitted)->Name("Points/Redraw/Fitted")->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawPixelRunFloor)->Name("Points/Redraw/FittedFloor")->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawKept)->Name("Points/Redraw/Kept")->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawKeptFloor)->Name("Points/Redraw/KeptFloor")->Unit(benchmark::kMillisecond);

}  // namespace
