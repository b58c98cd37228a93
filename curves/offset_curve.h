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
// What is left may fall into several pieces: each is kept, in order along
// the curve. A closed curve (its first point equal to its last) has a closed
// offset where nothing is cut: a piece whose first point equals its last.
//
// The work grows about as n log n in the curve's vertices whatever D and
// the spacing of the points: the plain offset is never built whole, each of
// its parts is cut against the nearest parts of the curve found in a tree of
// boxes, passing over the stretch of curve around its own foot that bends
// too gently to come nearer than |D|.
#pragma once

#include <vector>

#include "curves/arc_chain.h"
#include "curves/curve_measure.h"
#include "curves/curve_points.h"

enum class OffsetStatus {
  kDone,         // the offset: one piece or several
  kNothingLeft,  // every point of the plain offset lies nearer than |D| to the curve
  kTooLarge,     // the pieces would hold more than kMaxOffsetVertices vertices
  kTooHard,      // the cut would test parts of the offset against segments of
                 // the curve more than kMostCutTests times
  kInvalid,      // |D| not finite or above kMaxOffset, fewer than two distinct
                 // points, a coordinate beyond kMaxOffsetCoordinate, or
                 // SampleCurve refuses
};

// The largest |D| taken (100 m in mm): a hundred times the largest offset a
// template asks for, and a bound on the work a join or a cut may take.
constexpr double kMaxOffset = 1e5;

// The most vertices that the pieces of one offset may hold together (64 MB
// of coordinates): a curve of a million points offset by a metre with every
// one of its corners rounded would need hundreds of millions.
constexpr int kMaxOffsetVertices = 4000000;

// A bound on the work of one offset, some seconds: a test is one segment of
// the curve against one part of the plain offset. The offsets of the curves
// of the promised sizes take a few million; only curves of very many near
// cusps bunched far closer together than |D| come near it.
constexpr long long kMostCutTests = 1000000000;

// How far the polyline offsets may lie from the true offset, for |D| up to
// 1000 and curves up to 200 m: every vertex within this of distance |D| from
// the curve, every point of the true offset within this of the polyline.
constexpr double kOffsetTolerance = 0.01;

// A polyline's points nearer than 1e-12 times (1 + its largest coordinate)
// to the point before them count as repeats (no direction can be taken
// between them); a coordinate beyond this (1000 km in mm) leaves no room
// for the tolerance in a double, and the curve is refused.
constexpr double kMaxOffsetCoordinate = 1e9;

struct OffsetResult {
  OffsetStatus status = OffsetStatus::kInvalid;
  // Each from the end nearer the curve's first point, in that order; none
  // unless kDone.
  std::vector<CurvePoints> pieces;
  // The curve's tightest bends; sideBend is the one on the offset's side.
  TightestBends bends;
  TightestBend sideBend;
  // For kNothingLeft: the largest distance on that side that leaves some of
  // the offset (within 0.001, or 1e-6 of it), the figure to name when a
  // caller refuses; it is sideBend.radius where that bend is what limits.
  double reach = 0;
};

// The offset of a parametric curve, sampled finely enough for the tolerance.
OffsetResult OffsetOf(const ParametricCurve& curve, double D);
// The offset of a polyline (repeated vertices are passed over), with round
// joins at the corners on the offset's outer side.
OffsetResult OffsetOf(const CurvePoints& curve, double D);

struct ArcOffsetResult {
  OffsetStatus status = OffsetStatus::kInvalid;
  // Each piece: concentric arcs of radius r - D (counter-clockwise arcs) or
  // r + D (clockwise ones), cut where they cross, with round joins of radius
  // |D| about the outer side's corners; arcs whose radius would reach 0 are
  // gone. In order along the chain; none unless kDone.
  std::vector<ArcChain> pieces;
  TightestBends bends;
  TightestBend sideBend;
  double reach = 0;  // as OffsetResult's
};

// The exact offset of an arc chain (kInvalid for an empty chain, a radius
// not positive or a value not finite).
ArcOffsetResult OffsetOf(const ArcChain& chain, double D);
