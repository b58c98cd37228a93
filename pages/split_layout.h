// The two-page PostScript layout of a curve wider than one page: its left
// half on the first page, its right half on the second.
#pragma once

#include <vector>

#include "pages/curve_template.h"
#include "pages/page_settings.h"

// The two pages of the split layout of the extent xLeft..xRight (mm): the left
// half with xLeft 20 mm from the page's left edge, the right half with the
// middle there, both with the base line 20 mm up and about one segment per mm.
std::vector<PathPage> SplitLayoutPages(double xLeft, double xRight);

// Writes both complete pages; xLeft and xRight are the template's extent in mm.
void LayoutSplitPages(PlotStream& stream, const CurveTemplate& curve,
                      const PageSettings& settings, double xLeft, double xRight);
