// What every PostScript template page begins with.
#pragma once

#include "pages/curve_template.h"
#include "pages/page_settings.h"

// The document's prolog, declaring the paper (upright) its pages are for,
// named by its MediaName (pages/paper.h).
void WritePSPaperProlog(PlotStream& stream, const Paper& paper);
// Begins the next landscape page of the document (pages/page_opening.h),
// corrected for the printer, and shows the title.
void BeginPSPage(PlotStream& stream, const PageSettings& settings);
// The curve's PostScript caption, if it has one.
void WritePSCaptionOf(PlotStream& stream, const CurveTemplate& curve);
