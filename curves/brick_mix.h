// Firebrick mixes for a circular ring: how many bricks of two shapes of the
// 9 x 4.5 x 2.5 in series close a ring of one inner radius, or a part of one
// between two skewbacks, with joints of about J at both faces. A tapered
// shape is thicker at the ring's outer face than at its inner one; the ring
// is as deep as the bricks are long across it. A shape of outer thickness
// a and inner b closes a full ring on its own, without joints, at inner
// radius b t / (a - b), t the ring's depth; a larger radius takes a mix with
// a shape of less taper, down to straights.
//
// The series' sizes are in inches; every length of a ring and a mix is in
// the curve's unit (BrickRing::unitsPerInch of them to the inch), every
// angle in radians. The n bricks of a ring leave n joints at each face: one
// between each two and, on a part, half of one at each skewback; a joint is
// measured along its face's arc, so that the inner faces and their joints
// make up r times the angle, the outer ones (r + t) times it.
#pragma once

enum class BrickSeries {
  kArch,   // arch bricks, ring 4.5 in: the 2.5 in thickness tapers across the 4.5 in width
  kWedge,  // wedges, ring 9 in: it tapers along the 9 in length
};

// One shape: its thickness at the ring's outer face and at its inner face,
// in inches.
struct BrickShape {
  const char* name;  // "straight", "#1 arch", "#1X wedge", ...
  double outer;
  double inner;
};

constexpr int kBrickShapes = 4;

// A series: the depth of the ring its bricks make, in inches, and its
// shapes, the straight first, then the tapered ones from the least taper to
// the most.
struct BrickSizes {
  const char* name;  // "arch", "wedge"
  double ringDepth;
  BrickShape shapes[kBrickShapes];
};

// The sizes of the series: arch bricks #1 2.5 to 2.125 in, #2 to 1.75, #3
// to 1; wedges #1X 2.5 to 2.25, #1 to 1.875, #2 to 1.5; straights 2.5 in.
const BrickSizes& SizesOf(BrickSeries series);

// A circular ring, or the part of one that one arc of an arch makes.
struct BrickRing {
  double innerRadius = 0;      // r, in the curve's unit
  double angle = 0;            // at the centre, above 0 up to 2 pi (a full ring)
  double unitsPerInch = 25.4;  // 25.4 for a curve in mm, 1 for one in inches
};

// The most bricks a ring may take (a full ring 6 km round in straights): a
// larger one is refused, so that the search is bounded.
constexpr int kMaxBricks = 100000;

enum class BrickMixStatus {
  kDone,
  kNoMix,    // no two shapes that may be mixed close it with joints in J/2 to 2J
  kTooMany,  // it would take more than kMaxBricks bricks
  kInvalid,  // a radius, joint or unit not finite and above 0, an angle
             // not above 0 or beyond 2 pi
};

// The shapes that may be mixed are two neighbours of the series or the
// straight with any one tapered shape; a shape alone is a mix whose other
// count is 0.
struct BrickMix {
  BrickMixStatus status = BrickMixStatus::kInvalid;
  int shapes[2] = {0, 0};  // indices into SizesOf(series).shapes, in series order
  int counts[2] = {0, 0};  // of each; their sum is the ring's count
  // The joints that result at the inner and the outer face, each between
  // J/2 and 2J: of all mixes that do, the one whose joints' misses from J
  // add up least (on a tie the fewer bricks, then the pair first in series
  // order, then the fewer of its more tapered shape). Curve's unit.
  double innerJoint = 0;
  double outerJoint = 0;
  double ringDepth = 0;  // the series', in the curve's unit (0 when kInvalid)
};

// The mix of the series' bricks that closes the ring with joints of about
// J (the curve's unit).
BrickMix MixBricks(const BrickRing& ring, BrickSeries series, double joint);
