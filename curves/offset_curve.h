// Offset (parallel) curves: the curve moved the signed distance D along its
// normals, D > 0 to the left of its direction from its first point to its
// last. Lengths in the curve's unit (mm for the files), x to the right, y
// upward.
//
// The offset keeps exactly the points at distance |D| from the curve: where
// |D| exceeds the radius of a bend on its side, or where another part of the
// curve comes nearer than |D|, the loop of the plain normal offset is cut
// away at its crossing, so the offset never crosses itself; corners and cusps
// get a round join of radius |D| on their outer side. Its ends are the
// offsets of the curve's ends along their normals unless they are cut away.
#pragma once

#include "curves/arc_chain.h"
#include "curves/curve_measure.h"
#include "curves/curve_points.h"

enum class OffsetStatus {
  kDone,         // the whole offset
  kPieces,       // the offset falls apart: the longest piece, `pieces` says how many
  kNothingLeft,  // every point of the plain offset lies nearer than |D| to the curve
  kInvalid,      // |D| not finite or above kMaxOffset, fewer than two distinct
                 // points, or SampleCurve refuses
};

// The largest |D| taken (100 m in mm): a hundred times the largest offset a
// template asks for, and a bound on the work a join or a cut may take.
constexpr double kMaxOffset = 1e5;

// How far the polyline offsets may lie from the true offset, for |D| up to
// 1000 and curves up to 200 m: every vertex within this of distance |D| from
// the curve, every point of the true offset within this of the polyline.
constexpr double kOffsetTolerance = 0.01;

struct OffsetResult {
  OffsetStatus status = OffsetStatus::kInvalid;
  // From the end nearer the curve's first point; no vertices unless kDone
  // or kPieces.
  CurvePoints points;
  int pieces = 0;
  // The curve's tightest bends; sideBend is the one on the offset's side,
  // the radius to name when a caller refuses kNothingLeft.
  TightestBends bends;
  TightestBend sideBend;
};

// The offset of a parametric curve, sampled finely enough for the tolerance.
OffsetResult OffsetOf(const ParametricCurve& curve, double D);
// The offset of a polyline (repeated vertices are passed over), with round
// joins at the corners on the offset's outer side.
OffsetResult OffsetOf(const CurvePoints& curve, double D);

struct ArcOffsetResult {
  OffsetStatus status = OffsetStatus::kInvalid;
  // Concentric arcs of radius r - D (counter-clockwise arcs) or r + D
  // (clockwise ones), cut where they cross, with round joins of radius |D|
  // about the outer side's corners; arcs whose radius would reach 0 are gone.
  ArcChain chain;
  int pieces = 0;
  TightestBends bends;
  TightestBend sideBend;
};

// The exact offset of an arc chain (kInvalid for an empty chain, a radius
// not positive or a value not finite).
ArcOffsetResult OffsetOf(const ArcChain& chain, double D);
