// Voussoirs: the wedge-shaped stones or bricks of an arch ring, laid from one
// springing over the crown to the other, an odd count with the key in the
// middle. The ring lies between the inner curve and its outer line
// (curves/ring_lines.h), on the left of the inner curve's way from its first
// point to its last (above an arch run from its left springing to its right
// one). Lengths in the curve's unit, x to the right, y upward; angles in
// degrees.
//
// The N voussoirs share the inner arc length L equally: a joint centred on
// each of the N - 1 marks at k L / N, k = 1 .. N - 1, and half a joint at
// each end, so that N (C + J') = L for a course C (a voussoir's thickness
// along the inner face) and a joint J' (measured along it). Each joint runs
// along the inner curve's normal at its mark, from the inner curve to where
// that normal first meets the outer line. The two end joints (the
// skewbacks) run from the inner curve's ends to the outer line's ends: on
// the springing line when the outer line was brought to it, on the end
// normals when it is the offset as it was.
#pragma once

#include <vector>

#include "curves/curve_measure.h"
#include "curves/curve_points.h"

constexpr int kMinVoussoirs = 3;
constexpr int kMaxVoussoirs = 999;

// How the voussoirs are counted: a count N, or a course C and the joint J
// aimed at.
struct Coursing {
  // N (odd, kMinVoussoirs to kMaxVoussoirs), or 0 to take it from the course.
  int count = 0;
  // With a count of 0: C, a voussoir's thickness along the inner face.
  double course = 0;
  // With a count: the joint at the inner face (0 for voussoirs cut to the
  // marks), the course being L / N - J. With a course: the joint aimed at.
  double joint = 0;
};

enum class CountStatus {
  kDone,
  kBadCount,  // a count that is even or outside kMinVoussoirs to kMaxVoussoirs
  kBadSizes,  // an arc length or a course not finite and above 0, a joint
              // not finite and at least 0, or a count's joint that leaves
              // no course (J >= L / N)
  kTooFew,    // the odd count whose joint comes nearest is below kMinVoussoirs
  kTooMany,   // it is above kMaxVoussoirs: `nearest` names it
};

// The most that `nearest` names; a count beyond it is given as this.
constexpr int kMaxNamedCount = 999999999;

struct VoussoirCount {
  CountStatus status = CountStatus::kBadSizes;
  int count = 0;      // N
  double course = 0;  // C
  double joint = 0;   // J' = L / N - C, at least 0

  // kTooFew and kTooMany: the odd count whose joint J' would come nearest
  // J; 0 when even one course is longer than the arc.
  int nearest = 0;
};

// The count for an inner arc length L. From a course C and a joint J: of
// all odd counts whose joint J' = L / N - C is not negative, the one whose
// J' lies nearest J (the lower count on a tie), refused when it lies outside
// kMinVoussoirs to kMaxVoussoirs.
VoussoirCount CountVoussoirs(double innerLength, const Coursing& coursing);

// One joint: the straight line from the inner curve to the outer line.
struct VoussoirJoint {
  double inner[2] = {0, 0};
  double outer[2] = {0, 0};
  // From the vertical (upward) to the line from inner to outer, in degrees,
  // positive when it leans to the right (its outer end right of its inner
  // end): -90 on the springing line at an arch's left springing, 0 at a
  // crown, 90 at the right springing.
  double angle = 0;
};

// Voussoir `number` lies between joints number - 1 and number.
struct Voussoir {
  int number = 0;          // 1 to N from the inner curve's first point
  bool key = false;        // the middle one, (N + 1) / 2
  double innerLength = 0;  // along the inner curve, L / N
  double outerLength = 0;  // along the outer line between its joints' ends
  // The joint at the outer face if every voussoir were a straight brick of
  // thickness C, its inner face centred on its piece of the inner curve: the
  // outer piece's length less C, which is the two half joints beside it
  // together. On a circular ring of inner radius r and depth d, whose outer
  // pieces are (r + d) / r times the inner ones, that is J' + d (C + J') / r:
  // the joint opens by the ring's taper.
  double straightJoint = 0;
  // The mean of the four corners: where its number is written.
  double centre[2] = {0, 0};
  // Closed (its last vertex is its first): the inner curve from joint
  // number - 1 to joint number, that joint to the outer line, the outer line
  // back to joint number - 1, that joint back to the start.
  CurvePoints outline;
};

enum class VoussoirStatus {
  kDone,
  kCount,            // CountVoussoirs refuses: `count` says why
  kBadCurve,         // the inner curve: SampleCurve refuses it, fewer than two
                     // distinct points, a point not finite, or its ends coincide
  kBadOuter,         // the outer line: fewer than two points, or one not finite
  kJointMisses,      // joint `joint`'s normal never meets the outer line
  kJointLeavesRing,  // joint `joint` crosses the inner curve again before it
                     // meets the outer line
  kJointsCross,      // joints `joint` and `joint` + 1 meet, or their ends come
                     // back along the outer line: the ring is deeper there than
                     // the inner curve's radius on its side
};

struct VoussoirRing {
  VoussoirStatus status = VoussoirStatus::kBadCurve;
  VoussoirCount count;     // N, C and J', or why no count
  double innerLength = 0;  // L
  double outerLength = 0;  // the outer line's, from end to end
  // At the inner curve's first and last point: the angle in degrees from the
  // springing line (away from the other end) up to the inner curve's normal
  // there, toward the ring: the slope a skewback cut square to the curve
  // would have. 0 where the curve leaves its springing upright (semicircle,
  // pointed, elliptical), 90 - alpha on a segmental arch whose half angle
  // at its centre is alpha.
  double skewback[2] = {0, 0};
  std::vector<VoussoirJoint> joints;  // N + 1: first end, the N - 1 marks, last end
  std::vector<Voussoir> voussoirs;    // N
  // kJointMisses, kJointLeavesRing: the joint named (1 to N - 1);
  // kJointsCross: the first of the two (0 to N - 1).
  int joint = 0;
};

// The inner curve as a point function (sampled within kVoussoirTolerance
// for the outlines; the marks and normals as DivisionMarks gives them,
// within 0.001 along the curve and 0.01 degree), or as a polyline that is
// the curve itself (each joint square to the segment its mark lies on), and
// the outer line as RingOuterLine (curves/ring_lines.h) gives it or the
// caller has drawn it: from the end beside the inner curve's first point.
// Nothing but the status, the count and the joint named unless kDone.
VoussoirRing LayVoussoirs(const ParametricCurve& inner, const CurvePoints& outer,
                          const Coursing& coursing);
VoussoirRing LayVoussoirs(const CurvePoints& inner, const CurvePoints& outer,
                          const Coursing& coursing);

// How far the outlines' inner pieces may lie from a point function's curve.
constexpr double kVoussoirTolerance = 0.001;
