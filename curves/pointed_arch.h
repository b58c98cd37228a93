// The pointed (two-centred, Gothic) arch: two circular arcs of radius
// r = c + W/2 meeting at the crown, the left one about (c, 0) and the right
// one about (−c, 0), c = (H² − W²/4) / W. Lengths in the unit of the span W
// and rise H, x to the right, y upward. H = W/2 is the semicircle,
// H = W·√3/2 the equilateral arch (r = W). Its point function is
// ArcChainArchPoint, its length ArcChainLength and its smallest radius
// ArcChainSmallestRadius (r all along) of PointedArchChain.
#pragma once

#include "curves/arc_chain.h"
#include "curves/arch_curve.h"

// The rises of a pointed arch W wide: from W/2, with no bound of its own
// above.
HeightRange PointedArchHeights(double W);
bool ValidPointedArch(double W, double H);

// c = (H² − W²/4) / W: how far each arc's centre lies from the middle, on the
// side opposite its arc.
double PointedArchCentreOffset(double W, double H);
// r = c + W/2.
double PointedArchRadius(double W, double H);

// The left arc from the left springing point to the crown, then the right arc
// to the right springing point, both clockwise.
ArcChain PointedArchChain(double W, double H);
