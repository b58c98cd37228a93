// Measures of a curve: its fine polyline, its length, its tightest bends,
// marks at equal arc length and its heights at evenly spaced stations. A curve
// is a point function over a parameter range, a polyline or an arc chain.
// Lengths in the curve's unit (mm for the files), x to the right, y upward.
// "Left" is the left of the direction of travel from the curve's first point
// to its last; a bend to the left has its centre of curvature on the left.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "curves/arc_chain.h"
#include "curves/curve_points.h"

// The points point(u, out) for u from u0 to u1 (u0 < u1), the curve running
// from point(u0) to point(u1). The function is called only with u in range.
struct ParametricCurve {
  std::function<void(double u, double out[2])> point;
  double u0 = 0;
  double u1 = 1;
};

// A fine polyline of a parametric curve with the parameter of each vertex.
struct CurveSamples {
  std::vector<double> u;
  CurvePoints points;
};

// Fills *out with vertices from point(u0) to point(u1) such that the curve
// between two neighbouring vertices stays within `tolerance` of their chord
// and each chord turns at most `maxTurn` radians from the one before (a turn
// where the chords have shrunk below a hundredth of the tolerance, at a cusp
// or a corner, is taken as it comes). At least 256 chords, at most about
// four million. False, with no useful vertices in *out, when a point is not
// finite or the range is not u0 < u1 with finite ends.
bool SampleCurve(const ParametricCurve& curve, double tolerance, double maxTurn, CurveSamples* out);


// Arc length within 0.001 of the true length for curves up to 200 m in mm:
// adaptive chord sums, each interval's two-chord sum extrapolated against its
// one chord, refined until the two agree. NaN when SampleCurve would fail.
double ArcLength(const ParametricCurve& curve);
// The polyline's length (0 for fewer than two vertices); an arc chain's is
// ArcChainLength (curves/arc_chain.h).
double PolylineLength(const CurvePoints& curve);

// The smallest radius of curvature of bends to one side and where it lies.
// found is false (radius infinite) when the curve never bends that way.
struct TightestBend {
  bool found = false;
  double radius = HUGE_VAL;
  double x = 0, y = 0;
};
struct TightestBends {
  TightestBend left, right;
};

// A parametric curve: located on a fine polyline, then refined by a
// golden-section search of the radius of the circle through three close
// points, so within about a millionth of the radius for smooth curves.
// Both sides not found when the curve is invalid for SampleCurve.
TightestBends TightestBendsOf(const ParametricCurve& curve);
// A polyline: the circle through each vertex and its two neighbours (a
// corner gives a small radius, a straight run none), at that vertex.
TightestBends TightestBendsOf(const CurvePoints& curve);
// An arc chain: the smallest arc turning each way, at its middle.
TightestBends TightestBendsOf(const ArcChain& chain);

// A point on a curve and the unit normal there, to the left of travel.
struct CurveMark {
  double x = 0, y = 0;
  double nx = 0, ny = 0;
};

constexpr int kMinDivisionParts = 2;
constexpr int kMaxDivisionParts = 999;

// The parts - 1 points that divide the curve into `parts` pieces of equal
// arc length, in order from the first point, each within 0.001 of its arc
// length position, with its normal within 0.01 degree (for a polyline the
// normal of the segment the point lies on). False, with *out empty, when
// parts lies outside [kMinDivisionParts, kMaxDivisionParts], the curve is
// invalid or has no length.
bool DivisionMarks(const ParametricCurve& curve, int parts, std::vector<CurveMark>* out);
bool DivisionMarks(const CurvePoints& curve, int parts, std::vector<CurveMark>* out);
bool DivisionMarks(const ArcChain& chain, int parts, std::vector<CurveMark>* out);

// The curve's height at station x: has is false where no point of it has
// that x; the highest of them where several have.
struct StationHeight {
  double x = 0;
  bool has = false;
  double y = 0;
};

enum class StationStatus {
  kDone,
  kBadSpacing,  // the spacing is not finite and positive
  kTooMany,     // more than kMaxStations stations in the x range, or an x not finite
  kEmptyCurve,  // no vertices, or a point function that SampleCurve refuses
};
constexpr int kMaxStations = 100000;

// Stations x = 0, ±S, ±2S, ... from lo to hi, in ascending x, none with a
// height yet (an end a rounding away from a station takes it).
StationStatus StationsBetween(double lo, double hi, double spacing,
                              std::vector<StationHeight>* out);
// Stations x = 0, ±S, ±2S, ... within the curve's x range, in ascending x,
// each with the polyline's height there (linear between vertices).
StationStatus StationHeights(const CurvePoints& curve, double spacing,
                             std::vector<StationHeight>* out);
// Fills in the polyline's heights at stations made by StationHeights (of
// another curve, say: consecutive stations of the same spacing), the
// highest where it has several points at a station's x; a station where it
// has none is left as it was.
void HeightsAtStations(const CurvePoints& curve, double spacing,
                       std::vector<StationHeight>* stations);
// Fills in the chain's exact heights at the stations, the highest where it
// has several points at a station's x (a station a rounding beyond an end
// of an arc takes that end); a station where it has none is left as it was.
void HeightsAtStations(const ArcChain& chain, std::vector<StationHeight>* stations);
// The same on the curve's fine polyline (within 0.001 of the curve).
StationStatus StationHeights(const ParametricCurve& curve, double spacing,
                             std::vector<StationHeight>* out);
// Makes heights found on a polyline (stations made by StationHeights of the
// same spacing) exact on the curve's offset at D to the left of its
// direction, or on the curve itself for D = 0: each station that has a
// height takes that of the point p(u) + D n(u) at its x nearest to it, where
// one lies within `within` of it (n the unit left normal, from the point
// function's derivative); the others are left as they were.
void ExactHeightsAtStations(const ParametricCurve& curve, double D, double within, double spacing,
                            std::vector<StationHeight>* stations);

// Plane geometry the offsets and the former share.
// Distance from (px, py) to the segment from (ax, ay) to (bx, by).
double PointSegmentDistance(double px, double py, double ax, double ay, double bx, double by);
// True when the segments ab and cd have a point in common.
bool SegmentsMeet(const double a[2], const double b[2], const double c[2], const double d[2]);
