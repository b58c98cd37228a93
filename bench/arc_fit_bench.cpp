// Arcs and lines fitted within 0.01 mm to the large curves, each against
// its polyline at the same tolerance: a point function against its sampling
// (SampleCurve), an offset's polyline fitted against the offset itself.
// scripts/bench reports the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "curves/arc_fit.h"
#include "curves/catenary.h"
#include "curves/elliptical_arch.h"
#include "curves/offset_curve.h"
#include "curves/trochoid.h"

namespace {

constexpr double kTolerance = kArcFitToleranceMm;
// The polyline's chords may turn this much: the tolerance, not the turn,
// sets nearly all of them.
constexpr double kPolylineTurn = 0.1;
const Scale kUnscaled;

struct FitCase {
  const char* name;
  std::function<ParametricCurve()> curve;
  double offset;  // 0: the curve itself
};

ParametricCurve Ellipse() {
  ParametricCurve curve;
  curve.point = [](double u, double out[2]) {
    EllipticalArchPoint(1000, 350, u, kUnscaled, out);
  };
  curve.u0 = -1;
  curve.u1 = 1;
  return curve;
}

// A catenary 20 m across and 3 m deep.
ParametricCurve Catenary() {
  const double a = CatenaryParameter(10000, 3000);
  ParametricCurve curve;
  curve.point = [a](double x, double out[2]) { CatenaryPoint(a, x, kUnscaled, out); };
  curve.u0 = -10000;
  curve.u1 = 10000;
  return curve;
}

// A cycloid 20 m wide and 6 m high, run on to 115 %.
ParametricCurve Cycloid() {
  const double R = TrochoidR(20000), r = Trochoidr(6000);
  ParametricCurve curve;
  curve.point = [R, r](double t, double out[2]) { TrochoidPoint(R, r, t, kUnscaled, out); };
  curve.u0 = -kPi * 1.15;
  curve.u1 = kPi * 1.15;
  return curve;
}

// The fit of the curve itself, or of each piece of its offset in turn; the
// pieces of all the fits.
int FitPieces(const FitCase& c, const ParametricCurve& curve, const OffsetResult& offset,
              bool* done) {
  if (c.offset == 0) {
    const ArcFit fit = FitCurveArcs(curve, {}, kTolerance);
    *done = fit.status == FitStatus::kDone;
    return static_cast<int>(fit.pieces.size());
  }
  int pieces = 0;
  *done = offset.status == OffsetStatus::kDone;
  for (const CurvePoints& piece : offset.pieces) {
    const ArcFit fit = FitSampledArcs(piece, {}, kTolerance);
    *done = *done && fit.status == FitStatus::kDone;
    pieces += static_cast<int>(fit.pieces.size());
  }
  return pieces;
}

void Fit(benchmark::State& state, const FitCase& c) {
  const ParametricCurve curve = c.curve();
  OffsetResult offset;
  if (c.offset != 0) offset = OffsetOf(curve, c.offset);
  int pieces = 0;
  bool done = false;
  for (auto _ : state) {
    pieces = FitPieces(c, curve, offset, &done);
    benchmark::DoNotOptimize(pieces);
  }
  if (!done) state.SkipWithError("the fit was refused");
  state.counters["pieces"] = pieces;
}

void Polyline(benchmark::State& state, const FitCase& c) {
  const ParametricCurve curve = c.curve();
  int vertices = 0;
  for (auto _ : state) {
    if (c.offset != 0) {
      const OffsetResult offset = OffsetOf(curve, c.offset);
      vertices = 0;
      for (const CurvePoints& piece : offset.pieces) vertices += piece.count;
    } else {
      CurveSamples samples;
      SampleCurve(curve, kTolerance, kPolylineTurn, &samples);
      vertices = samples.points.count;
    }
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = vertices;
}

bool RegisterAll() {
  const FitCase cases[] = {{"ellipse-1000x350", Ellipse, 0},
                           {"ellipse-1000x350-offset25", Ellipse, 25},
                           {"catenary-20m", Catenary, 0},
                           {"cycloid-20m", Cycloid, 0},
                           {"cycloid-20m-offset-25", Cycloid, -25}};
  for (const FitCase& c : cases) {
    benchmark::RegisterBenchmark((std::string("ArcFit/Fit/") + c.name).c_str(), Fit, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("ArcFit/Polyline/") + c.name).c_str(), Polyline, c)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool kRegistered = RegisterAll();

}  // namespace
