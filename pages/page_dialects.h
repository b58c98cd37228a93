// The dialects a template is written in, one row each: whatever differs
// between a PostScript and a PDF template of a computed curve is a column
// here, so that no layout asks which dialect it writes.
#pragma once

#include <string>
#include <vector>

#include "output/file_result.h"
#include "pages/curve_template.h"
#include "pages/page_settings.h"
#include "pages/station_pages.h"
#include "render/plot_stream.h"

struct PageDialectRow {
  PlotDialect dialect;
  // The pages of a curve's one- or two-page layout (pages/page_fit.h).
  std::vector<PathPage> (*layoutPages)(const CurveTemplate& curve, const Paper& paper);
  // Writes that layout to path, then the tables' pages.
  FileResult (*writeLayout)(const std::string& path, const CurveTemplate& curve,
                            const PageSettings& settings,
                            const std::vector<StationSheet>& tables);
  // A curve read from points is written in this dialect (its own pages are
  // PDF only).
  bool pointCurves;
};

// The row of a dialect; every PlotDialect has one.
const PageDialectRow& PageDialectOf(PlotDialect dialect);
