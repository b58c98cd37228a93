#include "curves/pointed_arch.h"

#include <cmath>
#include <limits>

HeightRange PointedArchHeights(double W) {
  return HeightRange{W / 2, std::numeric_limits<double>::infinity(), false};
}

bool ValidPointedArch(double W, double H) { return ValidArch(W, PointedArchHeights(W), H); }

double PointedArchCentreOffset(double W, double H) { return (H * H - W * W / 4) / W; }

double PointedArchRadius(double W, double H) { return PointedArchCentreOffset(W, H) + W / 2; }

ArcChain PointedArchChain(double W, double H) {
  const double c = PointedArchCentreOffset(W, H);
  const double r = c + W / 2;
  // The crown seen from the right arc's centre (−c, 0); from the left arc's
  // centre it lies at the mirrored angle pi − crown.
  const double crown = std::atan2(H, c);
  return ArcChain{{Arc{c, 0, r, kArchPi, -crown}, Arc{-c, 0, r, crown, -crown}}};
}
