#include "curves/brick_mix.h"

#include <algorithm>
#include <cmath>

#include "curves/arch_curve.h"

namespace {

constexpr BrickSizes kArchBricks{
    "arch",
    4.5,
    {{"straight", 2.5, 2.5}, {"#1 arch", 2.5, 2.125}, {"#2 arch", 2.5, 1.75}, {"#3 arch", 2.5, 1}}};
constexpr BrickSizes kWedges{"wedge",
                             9,
                             {{"straight", 2.5, 2.5},
                              {"#1X wedge", 2.5, 2.25},
                              {"#1 wedge", 2.5, 1.875},
                              {"#2 wedge", 2.5, 1.5}}};

// The pairs that may be mixed, in series order: the straight with each
// tapered shape, then each tapered shape with the next.
struct Pair {
  int first, second;
};
constexpr Pair kPairs[] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}};

// Every shape of both series is as thick at the outer face as the others:
// n bricks leave one outer joint whatever their mix, and the search below
// rests on that.
constexpr bool SameOuterFaces(const BrickSizes& sizes) {
  for (const BrickShape& shape : sizes.shapes) {
    if (shape.outer != sizes.shapes[0].outer) return false;
  }
  return true;
}
static_assert(SameOuterFaces(kArchBricks) && SameOuterFaces(kWedges));

bool InRange(double joint, double J) { return joint >= J / 2 && joint <= 2 * J; }

// A ring's inner face in the curve's unit: its arc length and each shape's
// thickness there.
struct InnerFace {
  double length;
  double thickness[kBrickShapes];
};

// The best mix of n bricks of the pair, improving *best (and *bestMiss)
// when it is better. The inner joint grows steadily with the count m of
// the pair's more tapered shape, so its miss from J is least at the count
// on either side of where it is J (or at the end of 0 to n nearer to it).
void TryPair(const InnerFace& face, const Pair& pair, int n, double outerJoint, double J,
             BrickMix* best, double* bestMiss) {
  const double bp = face.thickness[pair.first], bq = face.thickness[pair.second];
  const double even =
      std::clamp((n * J - face.length + n * bp) / (bp - bq), 0.0, static_cast<double>(n));
  for (double m : {std::floor(even), std::ceil(even)}) {
    const double innerJoint = (face.length - (n - m) * bp - m * bq) / n;
    if (!InRange(innerJoint, J)) continue;
    const double miss = std::fabs(innerJoint - J) + std::fabs(outerJoint - J);
    if (!(miss < *bestMiss)) continue;
    *bestMiss = miss;
    best->status = BrickMixStatus::kDone;
    best->shapes[0] = pair.first;
    best->shapes[1] = pair.second;
    best->counts[1] = static_cast<int>(m);
    best->counts[0] = n - best->counts[1];
    best->innerJoint = innerJoint;
    best->outerJoint = outerJoint;
  }
}

bool Positive(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

const BrickSizes& SizesOf(BrickSeries series) {
  return series == BrickSeries::kWedge ? kWedges : kArchBricks;
}

BrickMix MixBricks(const BrickRing& ring, BrickSeries series, double joint) {
  BrickMix mix;
  const double u = ring.unitsPerInch, r = ring.innerRadius, angle = ring.angle;
  if (!Positive(r) || !Positive(u) || !Positive(joint) || !Positive(angle) ||
      angle > 2 * kArchPi * (1 + 1e-12)) {
    return mix;
  }
  const BrickSizes& sizes = SizesOf(series);
  mix.ringDepth = sizes.ringDepth * u;
  InnerFace face;
  face.length = r * angle;
  for (int i = 0; i < kBrickShapes; ++i) face.thickness[i] = sizes.shapes[i].inner * u;
  // The outer joint (L - n A) / n of n bricks A thick at the outer face
  // lies in J/2 to 2J for n from L / (A + 2J) to L / (A + J/2).
  const double outerLength = (r + mix.ringDepth) * angle, outer = sizes.shapes[0].outer * u;
  const double most = outerLength / (outer + joint / 2);
  if (!(most <= kMaxBricks)) {
    mix.status = BrickMixStatus::kTooMany;
    return mix;
  }
  mix.status = BrickMixStatus::kNoMix;
  const int last = static_cast<int>(std::floor(most));
  const int first = std::max(1, static_cast<int>(std::ceil(outerLength / (outer + 2 * joint))));
  double bestMiss = HUGE_VAL;
  for (int n = first; n <= last; ++n) {
    const double outerJoint = (outerLength - n * outer) / n;
    if (!InRange(outerJoint, joint)) continue;
    for (const Pair& pair : kPairs) TryPair(face, pair, n, outerJoint, joint, &mix, &bestMiss);
  }
  return mix;
}
