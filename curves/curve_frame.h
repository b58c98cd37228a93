// The frame of each curve family: the two ends on which the preview's fit,
// the page fit, the templates' extent and the DXF point counts are measured.
// A percent of 100 or less is measured like the whole base span.
#pragma once

#include "curves/scale.h"

// The points at the two ends of a curve's frame, as the point functions give
// them (scale factors applied). x grows to the right, y upward.
struct CurveFrame {
  double left[2];
  double right[2];
  double Width() const { return right[0] - left[0]; }
};

// The trochoid's frame: at t = ∓kPi·p when p > 1, else at the arch's feet.
CurveFrame CycloidFrame(double R, double r, double p, const Scale& scale);
// The catenary's frame: at x = ∓w·p when p > 1, else at ∓w.
CurveFrame CatenaryFrame(double a, double w, double p, const Scale& scale);
