// One preview recomputation (sampling and fitting into the 280 x 105 box, no
// drawing) per curve kind, at the start values and at the corners of the
// inputs' bounds, and the catenary parameter search at its worst inputs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "curves/catenary.h"
#include "curves/curve_points.h"
#include "curves/preview_fit.h"

namespace {

constexpr int kBoxX = 110, kBoxY = 5, kBoxW = 280, kBoxH = 105;

using FitFunction = const CurvePoints& (*)(double, double, double, const Scale&, int, int, int,
                                          int, CurvePoints*);

struct PreviewCase {
  double sizeA, sizeB;
  int percent;
  double scaleWidth, scaleHeight;
};

std::string Label(const char* kind, const PreviewCase& c) {
  char text[128];
  std::snprintf(text, sizeof text, "%s/a:%g/b:%g/percent:%d/sx:%g/sy:%g", kind, c.sizeA, c.sizeB,
                c.percent, c.scaleWidth, c.scaleHeight);
  return text;
}

void RunPreview(benchmark::State& state, FitFunction fit, PreviewCase c) {
  const Scale scale{c.scaleWidth, c.scaleHeight};
  const double p = c.percent / 100.0;
  CurvePoints screen;
  for (auto _ : state) {
    fit(c.sizeA, c.sizeB, p, scale, kBoxX, kBoxY, kBoxW, kBoxH, &screen);
    benchmark::DoNotOptimize(screen.x.data());
    benchmark::ClobberMemory();
  }
  state.counters["points"] = screen.count;
  if (fit == FitCatenaryPreview) state.counters["depth_evaluations"] = LastCatenaryEvaluations();
}

// A curve read from points: 1000 points, a gentle wave running left to right.
void RunCsvPreview(benchmark::State& state) {
  constexpr int kCsvCurveCapacity = 1000;
  CurvePoints csvPoints;
  csvPoints.Reserve(kCsvCurveCapacity);
  csvPoints.count = kCsvCurveCapacity;
  for (int i = 0; i < kCsvCurveCapacity; ++i) {
    csvPoints.x[i] = i * 0.25;
    csvPoints.y[i] = 10 * std::sin(i * 0.01);
  }
  CurvePoints screen;
  for (auto _ : state) {
    FitCsvCurvePreview(csvPoints, kBoxX, kBoxY, kBoxW, kBoxH, &screen);
    benchmark::DoNotOptimize(screen.x.data());
    benchmark::ClobberMemory();
  }
  state.counters["points"] = screen.count;
}

void RunCatenaryParameter(benchmark::State& state, double w, double d) {
  for (auto _ : state) benchmark::DoNotOptimize(CatenaryParameter(w, d));
  state.counters["depth_evaluations"] = LastCatenaryEvaluations();
}

bool RegisterAll() {
  const char* kinds[] = {"cycloid", "catenary"};
  const FitFunction fits[] = {FitCycloidPreview, FitCatenaryPreview};
  for (int kind = 0; kind < 2; ++kind) {
    const PreviewCase start{200, 20, 115, 1, 1};
    benchmark::RegisterBenchmark(Label(kinds[kind], start).c_str(), RunPreview, fits[kind], start);
    for (double a : {1.0, 10000.0}) {
      for (double b : {1.0, 10000.0}) {
        for (int percent : {100, 1000}) {
          for (double sx : {0.1, 2.0}) {
            for (double sy : {0.1, 2.0}) {
              const PreviewCase c{a, b, percent, sx, sy};
              benchmark::RegisterBenchmark(Label(kinds[kind], c).c_str(), RunPreview, fits[kind],
                                           c);
            }
          }
        }
      }
    }
  }
  // Typed sizes outside the bounds that make the parameter search longest.
  for (const PreviewCase c : {PreviewCase{0, 20, 115, 1, 1}, PreviewCase{200, -1, 115, 1, 1}}) {
    benchmark::RegisterBenchmark(Label("catenary", c).c_str(), RunPreview, FitCatenaryPreview, c);
  }
  benchmark::RegisterBenchmark("csv/points:1000", RunCsvPreview);

  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Half-spans and depths: the bounds of the size inputs (1 ... 10000, so
  // half-spans 0.5 ... 5000) and typed values outside them.
  const double halfSpans[] = {0.5, 5000, 0, -1, 1e-300, 1e300, inf, nan};
  const double depths[] = {1, 10000, 0, -1, 1e-300, 1e300, inf, nan};
  for (double w : halfSpans) {
    for (double d : depths) {
      char name[96];
      std::snprintf(name, sizeof name, "CatenaryParameter/w:%g/d:%g", w, d);
      benchmark::RegisterBenchmark(name, RunCatenaryParameter, w, d);
    }
  }
  return true;
}

const bool registered = RegisterAll();

}  // namespace
