#include "curves/circular_arch.h"

#include <cmath>

HeightRange CircularArchHeights(double W) { return HeightRange{0, W / 2, true}; }

bool ValidCircularArch(double W, double H) { return ValidArch(W, CircularArchHeights(W), H); }

double CircularArchRadius(double W, double H) { return (W * W / 4 + H * H) / (2 * H); }

ArcChain CircularArchChain(double W, double H) {
  const double R = CircularArchRadius(W, H);
  // The half angle at the centre between the crown and a springing point.
  const double half = std::atan2(W / 2, R - H);
  return ArcChain{{Arc{0, H - R, R, kArchPi / 2 + half, -2 * half}}};
}
