/*
 * Finds each frame's ends by evaluating the curve's own point function at mirrored parameters,
 * which also applies the scale factors.
 */
#include "curves/curve_frame.h"

#include "curves/catenary.h"
#include "curves/trochoid.h"

CurveFrame CycloidFrame(double R, double r, double p, const Scale& scale) {
  const double t = p > 1 ? kPi * p : kPi;
  CurveFrame frame;
  TrochoidPoint(R, r, -t, scale, frame.left);
  TrochoidPoint(R, r, t, scale, frame.right);
  return frame;
}

CurveFrame CatenaryFrame(double a, double w, double p, const Scale& scale) {
  // With w = 100, p = 1.5 gives 150 and p = 0.8 gives 100.
  const double x = p > 1 ? w * p : w;
  CurveFrame frame;
  CatenaryPoint(a, -x, scale, frame.left);
  CatenaryPoint(a, x, scale, frame.right);
  return frame;
}
