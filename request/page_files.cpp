#include "request/page_files.h"

#include "curves/units.h"
#include "pages/page_fit.h"
#include "pages/pdf_templates.h"
#include "pages/template_document.h"
#include "pages/tiled_template.h"

PageSettings PageSettingsOf(const CurveRequest& request) {
  PageSettings settings;
  settings.paper = request.paper;
  settings.title = request.title;
  settings.captionOn = request.captionOn;
  settings.unitIsMm = request.unitIsMm;
  settings.scale = request.scale;
  settings.correction = request.correction;
  settings.sheets = request.sheets;
  if (request.overlap > 0)
    settings.overlapMm = request.unitIsMm ? request.overlap : request.overlap * kMmPerInch;
  return settings;
}

int LayoutPageCount(const CurveTemplate& page, PlotDialect dialect, PaperSize paper) {
  const std::vector<PathPage> pages =
      dialect == PsDialect ? PsLayoutPages(page, paper) : PdfTemplatePages(page, paper);
  return PathShownOnPages(page, pages, paper) ? static_cast<int>(pages.size()) : 0;
}

FileResult WriteLayoutOrSheets(const CurveRequest& request, PlotDialect dialect,
                               const CurveTemplate& page, const CurveShape& shapeInMm) {
  const PageSettings settings = PageSettingsOf(request);
  if (LayoutPageCount(page, dialect, settings.paper) == 0)
    return WriteTiledTemplate(request.path, shapeInMm, settings, dialect);
  return dialect == PsDialect ? WriteTemplateDocument(request.path, page, settings)
                              : WriteTemplatePDF(request.path, page, settings);
}
