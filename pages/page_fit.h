// Whether the one- and two-page layouts show the whole curve: every point
// that their curve path draws lies on its page. A curve they do not show
// whole is printed on tiled sheets instead (pages/tiled_template.h). The
// CSV curve's PDF has its own test, CsvCurvePdfShowsCurve (csv_curve_pdf.h).
#pragma once

#include <vector>

#include "pages/curve_template.h"
#include "pages/paper.h"

// True when every point of the curve's path, sampled as PlotCurvePath samples
// it for each of the pages, lies on its landscape page of the paper; false on
// a roll, whose pages are the tiled sheets cut to the curve.
bool PathShownOnPages(const CurveTemplate& curve, const std::vector<PathPage>& pages,
                      const Paper& paper);

// The PostScript layout (template_document.h) and the PDF templates
// (pdf_templates.h) of a computed curve.
bool PsLayoutShowsCurve(const CurveTemplate& curve, const Paper& paper);
bool PdfLayoutShowsCurve(const CurveTemplate& curve, const Paper& paper);
