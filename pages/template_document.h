// A PostScript template document for any computed curve kind: the frame
// around one page, or two when the curve is wider than the paper allows.
#pragma once

#include <string>
#include <vector>

#include "output/file_result.h"
#include "pages/curve_template.h"
#include "pages/page_settings.h"
#include "pages/station_pages.h"

// Writes the whole document to path through the safe save
// (output/file_result.h); a failure's text also goes to stderr.
FileResult WriteTemplateDocument(const std::string& path, const CurveTemplate& curve,
                                 const PageSettings& settings);
// The same document ending with the pages of the tables (pages/station_pages.h).
FileResult WriteTemplateDocument(const std::string& path, const CurveTemplate& curve,
                                 const PageSettings& settings,
                                 const std::vector<StationSheet>& tables);

// The pages on which LayoutSinglePage draws the curve: the one page, with
// x = 0 at the middle of the long side and the base line 20 mm up, or the
// two of the split layout.
std::vector<PathPage> PsLayoutPages(const CurveTemplate& curve, const Paper& paper);

// Puts the curve on one page when it fits, else hands it to LayoutSplitPages.
void LayoutSinglePage(PlotStream& stream, const CurveTemplate& curve,
                      const PageSettings& settings);
