// Voussoirs laid on an arch ring against the ring's own outer line (its
// offset brought to the springing line), which every ring needs first:
// scripts/bench reports the ratio of the two medians. A small kiln arch in
// 31 voussoirs and a 10 m arch in the most, 999.
#include <benchmark/benchmark.h>

#include <string>

#include "curves/brick_mix.h"
#include "curves/elliptical_arch.h"
#include "curves/parabolic_arch.h"
#include "curves/ring_lines.h"
#include "curves/voussoirs.h"

namespace {

const Scale kUnscaled;

struct RingCase {
  const char* name;
  void (*point)(double W, double H, double u, const Scale& scale, double out[2]);
  double W, H, depth;
  int count;
};

const RingCase kKiln{"kiln 1200 x 1500, 31", EllipticalArchPoint, 1200, 1500, 114, 31};
const RingCase kLarge{"parabola 10 m x 4 m, 999", ParabolicArchPoint, 10000, 4000, 230, 999};

ParametricCurve InnerOf(const RingCase& c) {
  return ParametricCurve{[c](double u, double out[2]) { c.point(c.W, c.H, u, kUnscaled, out); }, -1,
                         1};
}

void OuterLineOf(benchmark::State& state, const RingCase& c) {
  const ParametricCurve inner = InnerOf(c);
  OuterLine outer;
  for (auto _ : state) {
    outer = RingOuterLine(inner, c.depth, RingEnds::kSpringingLine);
    benchmark::DoNotOptimize(outer.points.x.data());
  }
  if (outer.status != OuterLineStatus::kDone) state.SkipWithError("no outer line");
  state.counters["vertices"] = outer.points.count;
}

void Voussoirs(benchmark::State& state, const RingCase& c) {
  const ParametricCurve inner = InnerOf(c);
  const OuterLine outer = RingOuterLine(inner, c.depth, RingEnds::kSpringingLine);
  VoussoirRing ring;
  for (auto _ : state) {
    ring = LayVoussoirs(inner, outer.points, {c.count, 0, 0});
    benchmark::DoNotOptimize(ring.voussoirs.data());
  }
  if (ring.status != VoussoirStatus::kDone) state.SkipWithError("the voussoirs were refused");
  state.counters["vertices"] = outer.points.count;
}

// A full ring 10 m across in arch bricks: the longest search a kiln asks.
void BrickMixOfALargeRing(benchmark::State& state) {
  BrickMix mix;
  for (auto _ : state) {
    mix = MixBricks({5000, 2 * kArchPi, 25.4}, BrickSeries::kArch, 2);
    benchmark::DoNotOptimize(mix.counts);
  }
  if (mix.status != BrickMixStatus::kDone) state.SkipWithError("no mix");
}

}  // namespace

BENCHMARK_CAPTURE(OuterLineOf, kiln, kKiln)->Name(std::string("Masonry/OuterLine/") + kKiln.name);
BENCHMARK_CAPTURE(Voussoirs, kiln, kKiln)->Name(std::string("Masonry/Voussoirs/") + kKiln.name);
BENCHMARK_CAPTURE(OuterLineOf, large, kLarge)
    ->Name(std::string("Masonry/OuterLine/") + kLarge.name);
BENCHMARK_CAPTURE(Voussoirs, large, kLarge)->Name(std::string("Masonry/Voussoirs/") + kLarge.name);
BENCHMARK(BrickMixOfALargeRing)->Name("Masonry/BrickMix/full ring r 5 m");
