// The two-page PostScript layout of a curve wider than one page: its left
// half on the first page, its right half on the second.
#pragma once

#include "pages/curve_template.h"
#include "pages/page_settings.h"

// Writes both complete pages; xLeft and xRight are the template's extent in mm.
void LayoutSplitPages(PlotStream& stream, const CurveTemplate& curve,
                      const PageSettings& settings, double xLeft, double xRight);
