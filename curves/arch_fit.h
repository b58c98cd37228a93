// Fitting an arch to measured points: the springing line runs through the
// first and the last point, the span is their distance, and each kind's rise
// is found by least squares of the points' distances to its curve in the
// frame of that line. Pure functions over points and the kinds' polylines;
// lengths in the unit of the points, angles as stated.
#pragma once

#include <string>
#include <vector>

#include "curves/arch_curve.h"
#include "curves/arch_shape.h"
#include "curves/curve_points.h"

// How the fit takes one kind: an arch of span W and rise H from (-W/2, 0)
// through (0, H) to (W/2, 0), unscaled.
struct ArchFitShape {
  // The rises the kind allows for a span; null for any above 0.
  HeightRange (*heights)(double W);
  // Its polyline from springing point to springing point, no chord farther
  // than tol from the curve; false when it cannot be sampled.
  bool (*polyline)(double W, double H, double tol, CurvePoints* out);
  // The radii its sizes name ("R", "r1"), or null for none.
  std::vector<NamedRadius> (*radii)(double W, double H);
};

// Fewest points a fit takes: the two springing points and one between.
constexpr int kFewestFitPoints = 3;

// The frame of the points: x along the springing line from its middle, y
// square to it on the side where the points lie (so that the arch stands
// up in it whichever end was measured first).
struct FitFrame {
  double origin[2] = {0, 0};  // the middle of the first and the last point
  double along[2] = {1, 0};   // unit vector of the frame's x axis
  double tilt = 0;            // the x axis's angle from the horizontal,
                              // degrees counter-clockwise, -180 to 180
  double W = 0;               // the distance of the first and last point
  // "" or why no arch can be fitted to the points: "too few points: 2, at
  // least 3", "the first and the last point are the same: no springing
  // line", "the points lie too far apart", "every point lies on the
  // springing line: no rise".
  std::string refusal;
};

FitFrame FrameOfPoints(const CurvePoints& points);

// The points in the frame, into *out.
void PointsInFrame(const FitFrame& frame, const CurvePoints& points, CurvePoints* out);

// One kind fitted to the points.
struct ArchFit {
  // "" when fitted, else why not: "its best rise lies below the rises it
  // allows", "no convergence: its best rise lies beyond ten times the
  // points' extent", "its curve cannot be sampled at these sizes".
  std::string refusal;
  double W = 0, H = 0;
  double rms = 0;     // root mean square of the distances over every point
  double max = 0;     // the largest distance, unsigned
  int farthest = -1;  // the index of the point at that distance
  // Each point's distance from the curve (file order): + outside the arch
  // (away from the springing line), - inside.
  std::vector<double> distances;
};

// The kind fitted to points given in the frame (PointsInFrame) whose span is
// frame.W; a frame that refuses gives its refusal.
ArchFit FitArch(const ArchFitShape& shape, const FitFrame& frame, const CurvePoints& framed);

// How far each point lies from the arch W wide and H high, signed as in
// ArchFit, into *distances; false when the curve cannot be sampled.
bool DistancesToArch(const ArchFitShape& shape, double W, double H, const CurvePoints& framed,
                     std::vector<double>* distances);

// The order in which fits are shown, best first, as indices into fits:
// least rms first, but fits whose rms lie within 10 % of the best of their
// group (or within the distances' own accuracy, 1e-8 of its span and rise)
// keep the order they are given in (the kind table's); fits that
// failed last, in that order.
std::vector<int> RankFits(const std::vector<ArchFit>& fits);
