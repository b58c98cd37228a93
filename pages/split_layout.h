// The two-page layout of a curve wider than one page: its left half on the
// first page, its right half on the second.
#pragma once

#include "render/plot_stream.h"

// Writes both complete pages; xLeft and xRight are the template's extent in mm.
void LayoutSplitPages(PlotStream& stream, const CurveTemplate& curve, double xLeft,
                      double xRight);
