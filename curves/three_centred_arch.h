// The three-centred (basket-handle) arch: three tangent circular arcs of 60
// degrees each. The haunch arcs have radius r1 = (H − W·(1 − √3/2)) / (√3 − 1)
// about (∓(W/2 − r1), 0), the crown arc radius W − r1 about
// (0, −(W − 2·r1)·√3/2). Lengths in the unit of the span W and rise H, x to
// the right, y upward; H = W/2 is the semicircle. Its point function is
// ArcChainArchPoint, its length ArcChainLength and its smallest radius
// ArcChainSmallestRadius (r1, along the haunches) of ThreeCentredArchChain.
#pragma once

#include "curves/arc_chain.h"
#include "curves/arch_curve.h"

// The rises of a three-centred arch W wide: above W·(1 − √3/2) up to W/2.
HeightRange ThreeCentredArchHeights(double W);
bool ValidThreeCentredArch(double W, double H);

// The radii of the haunch arcs and of the crown arc.
struct ThreeCentredRadii {
  double haunch;
  double crown;
};
ThreeCentredRadii ThreeCentredArchRadii(double W, double H);

// The left haunch arc from the left springing point, the crown arc, then the
// right haunch arc to the right springing point, all clockwise.
ArcChain ThreeCentredArchChain(double W, double H);
