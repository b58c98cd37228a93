// Offsets of a wave 9 m long at 10,000 to a million points, smooth and with
// a 0.5 mm ripple from point to point, for scripts/bench to set against
// GEOS's offset of the same polylines (scripts/offset-geos makes them with
// the same formula); and the station table of a million points against an
// interpolation over the same points, and of a million-point zigzag with a
// station every millimetre.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/curve_measure.h"
#include "curves/curve_points.h"
#include "curves/offset_curve.h"

namespace {

constexpr double kOffset = 10;

// The wave: 9 m left to right, 300 mm either way of its middle line, three
// periods; with the ripple, every other point 0.25 mm above it and the rest
// 0.25 mm below.
CurvePoints Wave(int n, bool rippled) {
  CurvePoints points;
  points.Reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i, ++points.count) {
    const double x = 9000.0 * i / (n - 1);
    points.x[i] = x;
    points.y[i] = 300 * std::sin(2 * M_PI * x / 3000) + (rippled ? (i % 2 ? 0.25 : -0.25) : 0);
  }
  return points;
}

void OffsetOfWave(benchmark::State& state, bool rippled) {
  const CurvePoints wave = Wave(static_cast<int>(state.range(0)), rippled);
  std::size_t vertices = 0;
  for (auto _ : state) {
    const OffsetResult result = OffsetOf(wave, kOffset);
    if (result.status != OffsetStatus::kDone) state.SkipWithError("the offset was refused");
    vertices = 0;
    for (const CurvePoints& piece : result.pieces)
      vertices += static_cast<std::size_t>(piece.count);
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}

void Smooth(benchmark::State& state) { OffsetOfWave(state, false); }
void Rippled(benchmark::State& state) { OffsetOfWave(state, true); }

constexpr int kStationPoints = 1000000;

void StationTable(benchmark::State& state) {
  const CurvePoints wave = Wave(kStationPoints, false);
  std::vector<StationHeight> stations;
  for (auto _ : state) {
    StationHeights(wave, 10, &stations);
    benchmark::DoNotOptimize(stations.data());
  }
}

// The floor: the same stations, each found by a binary search of the
// points' x (which rise along this curve) and interpolated.
void StationFloor(benchmark::State& state) {
  const CurvePoints wave = Wave(kStationPoints, false);
  std::vector<StationHeight> stations;
  for (auto _ : state) {
    stations.clear();
    const auto end = wave.x.begin() + wave.count;
    for (long long k = 0; k * 10.0 <= wave.x[wave.count - 1]; ++k) {
      const double x = k * 10.0;
      const auto at = std::lower_bound(wave.x.begin(), end, x);
      const std::ptrdiff_t after = std::max<std::ptrdiff_t>(at - wave.x.begin(), 1);
      const std::size_t i = static_cast<std::size_t>(after);
      const double t = (x - wave.x[i - 1]) / (wave.x[i] - wave.x[i - 1]);
      stations.push_back({x, true, wave.y[i - 1] + t * (wave.y[i] - wave.y[i - 1])});
    }
    benchmark::DoNotOptimize(stations.data());
  }
}

// Every segment across the whole curve, 10 m wide: a station every 1 mm
// is 10,000 stations under each of a million segments.
void ZigzagStationTable(benchmark::State& state) {
  CurvePoints zigzag;
  zigzag.Reserve(kStationPoints);
  for (int i = 0; i < kStationPoints; ++i, ++zigzag.count) {
    zigzag.x[i] = i % 2 ? 5000 : -5000;
    zigzag.y[i] = i / 1000.0;
  }
  std::vector<StationHeight> stations;
  for (auto _ : state) {
    StationHeights(zigzag, 1, &stations);
    benchmark::DoNotOptimize(stations.data());
  }
}

}  // namespace

BENCHMARK(Smooth)->Name("Offset/Smooth")->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Rippled)->Name("Offset/Rippled")->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StationTable)->Name("Stations/Table")->Unit(benchmark::kMillisecond);
BENCHMARK(StationFloor)->Name("Stations/InterpolationFloor")->Unit(benchmark::kMillisecond);
BENCHMARK(ZigzagStationTable)->Name("Stations/ZigzagEveryMm")->Unit(benchmark::kMillisecond);
