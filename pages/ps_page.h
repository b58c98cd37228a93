// What every PostScript template page begins with.
#pragma once

#include "pages/curve_template.h"
#include "pages/page_settings.h"

// The document's prolog, declaring the paper (upright) its pages are for.
void WritePSPaperProlog(PlotStream& stream, PaperSize paper);
// Begins the next page of the document: its number, the landscape transform
// to mm, the printer's correction (pages/printer_correction.h) and the title.
void BeginPSPage(PlotStream& stream, const PageSettings& settings);
// The curve's PostScript caption, if it has one.
void WritePSCaptionOf(PlotStream& stream, const CurveTemplate& curve);
