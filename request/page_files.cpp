/*
 * Turns a request into page settings and decides whether its template goes on the one- or two-page
 * layout or on tiled sheets. The decision is a page count, where zero means that the layout leaves
 * out part of the curve or its extras. LayoutPageCountFor gives that count with the content it
 * rests on; WriteLayoutOrSheets makes the same tests and then writes the file.
 */
#include "request/page_files.h"

#include "curves/units.h"
#include "pages/page_dialects.h"
#include "pages/page_fit.h"
#include "pages/tiled_template.h"
#include "request/template_extras.h"

PageSettings PageSettingsOf(const CurveRequest& request) {
  PageSettings settings;
  settings.paper = request.paper;
  settings.title = request.title;
  settings.captionOn = request.captionOn;
  settings.unitIsMm = request.unitIsMm;
  settings.scale = request.scale;
  settings.correction = request.correction;
  settings.sheets = request.sheets;
  settings.titleFontPath = request.titleFontPath;
  // An overlap of zero or less keeps the default of PageSettings; 0.5 in inches becomes 12.7 mm.
  if (request.overlap > 0)
    settings.overlapMm = request.unitIsMm ? request.overlap : request.overlap * kMmPerInch;
  return settings;
}

namespace {

// The layout's pages in the dialect.
std::vector<PathPage> LayoutPages(const CurveTemplate& page, PlotDialect dialect,
                                  const Paper& paper) {
  return PageDialectOf(dialect).layoutPages(page, paper);
}

}  // namespace

int LayoutPageCount(const CurveTemplate& page, PlotDialect dialect, const Paper& paper) {
  const std::vector<PathPage> pages = LayoutPages(page, dialect, paper);
  return PathShownOnPages(page, pages, paper) ? static_cast<int>(pages.size()) : 0;
}

int LayoutPageCount(const CurveTemplate& page, PlotDialect dialect, const Paper& paper,
                    const Drawing& drawing) {
  // The curve is tested first, so a layout that fails it, or a drawing without extras, skips the
  // second test.
  const int count = LayoutPageCount(page, dialect, paper);
  if (count == 0 || !HasExtras(drawing)) return count;
  return ExtrasShownOnPages(drawing, LayoutPages(page, dialect, paper), paper) ? count : 0;
}

int LayoutPageCountFor(const CurveRequest& request, PlotDialect dialect, const CurveTemplate& page,
                       const CurveShape& shapeInMm, TemplateDrawing* content,
                       std::string* refusal) {
  *refusal = TemplateDrawingOf(request, shapeInMm, content);
  // A refusal also returns 0, the value that otherwise calls for tiled sheets, so read *refusal
  // before the count.
  if (!refusal->empty()) return 0;
  return LayoutPageCount(page, dialect, request.paper, content->drawing);
}

FileResult WriteLayoutOrSheets(const CurveRequest& request, PlotDialect dialect,
                               const CurveTemplate& page, const CurveShape& shapeInMm) {
  const PageSettings settings = PageSettingsOf(request);
  TemplateDrawing content;
  const std::string refusal = TemplateDrawingOf(request, shapeInMm, &content);
  if (!refusal.empty()) return RefusedFile(refusal);
  if (LayoutPageCount(page, dialect, settings.paper, content.drawing) == 0)
    return WriteTiledTemplate(request.path, content, settings, dialect);
  const ExtrasTemplate drawn(page, content.drawing);
  return PageDialectOf(dialect).writeLayout(request.path, drawn, settings, content.tables);
}
