// A PostScript template document for any computed curve kind: the frame
// around one page, or two when the curve is wider than the paper allows.
#pragma once

#include <string>

#include "pages/curve_template.h"
#include "pages/page_settings.h"

// Writes the whole document to path (safely: see output/output_file.h) and
// returns "Created file %s", "Can't open file '%s'" or "Can't write file '%s'".
std::string WriteTemplateDocument(const std::string& path, const CurveTemplate& curve,
                                  const PageSettings& settings);

// Puts the curve on one page when it fits, else hands it to LayoutSplitPages.
void LayoutSinglePage(PlotStream& stream, const CurveTemplate& curve,
                      const PageSettings& settings);
