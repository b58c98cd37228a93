/*
 * Derives both radii from span and rise, then places the three centres so that neighbouring arcs
 * meet tangentially.
 */
#include "curves/three_centred_arch.h"

#include <cmath>

namespace {

double Sqrt3() { return std::sqrt(3.0); }

}  // namespace

HeightRange ThreeCentredArchHeights(double W) {
  return HeightRange{W * (1 - Sqrt3() / 2), W / 2, true};
}

bool ValidThreeCentredArch(double W, double H) {
  return ValidArch(W, ThreeCentredArchHeights(W), H);
}

ThreeCentredRadii ThreeCentredArchRadii(double W, double H) {
  // Falls to 0 at the excluded lowest rise; at H = W/2 both radii are W/2.
  const double haunch = (H - W * (1 - Sqrt3() / 2)) / (Sqrt3() - 1);
  return ThreeCentredRadii{haunch, W - haunch};
}

ArcChain ThreeCentredArchChain(double W, double H) {
  const ThreeCentredRadii r = ThreeCentredArchRadii(W, H);
  const double haunchX = W / 2 - r.haunch;
  // The centres form an equilateral triangle of side W - 2·r.haunch, hence the 60 degree sweeps.
  const double crownY = -(W - 2 * r.haunch) * Sqrt3() / 2;
  const double sixth = kArchPi / 3;
  return ArcChain{{Arc{-haunchX, 0, r.haunch, kArchPi, -sixth},
                   Arc{0, crownY, r.crown, 2 * sixth, -sixth},
                   Arc{haunchX, 0, r.haunch, sixth, -sixth}}};
}
