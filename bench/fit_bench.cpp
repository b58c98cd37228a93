// Fitting every arch kind to 100,000 measured points, against reading those
// points from their file: the fit's goal is well under two seconds, reading
// the file its floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "input/csv_reader.h"
#include "request/point_fit.h"

namespace {

constexpr int kFitPoints = kMostFitPoints;

// An elliptical arch 3000 by 1100 mm traced at 100,000 points, each off the
// curve by up to half a millimetre in a ripple, in mm with four decimals.
double TraceX(int i) {
  const double t = 3.14159265358979 * (1 - static_cast<double>(i) / (kFitPoints - 1));
  return 1500 * std::cos(t) + 0.5 * std::sin(i * 0.37);
}
double TraceY(int i) {
  const double t = 3.14159265358979 * (1 - static_cast<double>(i) / (kFitPoints - 1));
  return 1100 * std::sin(t) + 0.5 * std::cos(i * 0.61);
}

// The file, written once in /dev/shm so that no disk is timed.
struct ScratchTrace {
  ScratchTrace() : path("/dev/shm/didovavuz-fit-bench-" + std::to_string(getpid()) + ".csv") {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (int i = 0; file != nullptr && i < kFitPoints; ++i)
      std::fprintf(file, "%.4f,%.4f\r\n", TraceX(i), TraceY(i));
    if (file != nullptr) std::fclose(file);
  }
  ~ScratchTrace() { std::remove(path.c_str()); }
  std::string path;
};

const std::string& TraceFile() {
  static const ScratchTrace file;
  return file.path;
}

void ReadTheTrace(benchmark::State& state) {
  std::vector<double> x, y;
  for (auto _ : state) {
    const std::string status = ReadCsvPointFile(TraceFile(), &x, &y);
    if (x.size() != static_cast<std::size_t>(kFitPoints)) state.SkipWithError(status.c_str());
    benchmark::DoNotOptimize(x.data());
  }
}

void FitEveryKindToTheTrace(benchmark::State& state) {
  std::vector<double> x, y;
  ReadCsvPointFile(TraceFile(), &x, &y);
  CurvePoints points;
  points.x = x;
  points.y = y;
  points.count = static_cast<int>(x.size());
  for (auto _ : state) {
    const PointFit fit = FitPoints(points, {});
    if (fit.kinds.empty() || fit.kinds[0].fit.refusal != "") state.SkipWithError("no fit");
    benchmark::DoNotOptimize(fit.kinds.data());
  }
}

BENCHMARK(ReadTheTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(FitEveryKindToTheTrace)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
