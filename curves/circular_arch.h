// The circular arch: the circular segment through both springing points and
// the crown, of radius R = (W²/4 + H²) / (2H) about (0, H − R). Lengths in the
// unit of the span W and rise H, x to the right, y upward; H = W/2 is the
// semicircle. Its point function is ArcChainArchPoint, its length
// ArcChainLength and its smallest radius ArcChainSmallestRadius (R all along)
// of CircularArchChain.
#pragma once

#include "curves/arc_chain.h"
#include "curves/arch_curve.h"

// The rises of a circular arch W wide: above 0 up to W/2.
HeightRange CircularArchHeights(double W);
bool ValidCircularArch(double W, double H);

// R = (W²/4 + H²) / (2H).
double CircularArchRadius(double W, double H);

// One clockwise arc from the left springing point to the right one.
ArcChain CircularArchChain(double W, double H);
