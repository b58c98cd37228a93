// The curve read from points in the kind table. Its points are mm whatever
// the window's unit, drawn as given.
#include "curves/curve_shape.h"
#include "curves/preview_fit.h"
#include "pages/csv_curve_pdf.h"
#include "pages/page_dialects.h"
#include "pages/tiled_template.h"
#include "request/curve_bounds.h"
#include "request/curve_kinds.h"
#include "request/page_files.h"
#include "request/template_extras.h"

namespace {

const char kNoPostScriptStatus[] =
    "PostScript is not written for a CSV curve: choose PDF, DXF, CSV or SVG";

const CurvePoints& PointsOf(const CurveRequest& request) {
  static const CurvePoints kNoPoints;
  return request.points ? *request.points : kNoPoints;
}

std::unique_ptr<CurveShape> MakeShape(const CurveRequest& request, const FileRule& rule,
                                      std::string* refusal) {
  *refusal = CsvCurveRefusal(PointsOf(request), rule);
  if (!refusal->empty()) return nullptr;
  return std::make_unique<PointCurveShape>(*request.points);
}

// The pages of the points' own layout (1 or 2), or 0 for tiled sheets: those
// also take any drawn extras, which that layout does not draw; *extras the
// request's, or 0 with *refusal.
int LayoutPagesWith(const CurveRequest& request, PlotDialect dialect, TemplateDrawing* content,
                    std::string* refusal) {
  const CurvePoints& points = PointsOf(request);
  *refusal = !PageDialectOf(dialect).pointCurves ? kNoPostScriptStatus
                                                 : CsvCurveRefusal(points, kTemplateRule);
  if (refusal->empty()) *refusal = TemplateDrawingOf(request, PointCurveShape(points), content);
  if (!refusal->empty() || HasExtras(content->drawing)) return 0;
  const PageSettings settings = PageSettingsOf(request);
  return CsvCurvePdfShowsCurve(points, 1, settings) ? CsvCurvePdfPageCount(points, settings) : 0;
}

int LayoutPages(const CurveRequest& request, PlotDialect dialect, std::string* refusal) {
  TemplateDrawing content;
  return LayoutPagesWith(request, dialect, &content, refusal);
}

FileResult WritePages(const CurveRequest& request, PlotDialect dialect) {
  std::string refusal;
  TemplateDrawing content;
  const int pages = LayoutPagesWith(request, dialect, &content, &refusal);
  if (!refusal.empty()) return RefusedFile(refusal);
  const CurvePoints& points = PointsOf(request);
  const PageSettings settings = PageSettingsOf(request);
  // The tiled sheets show the points as read, full size.
  if (pages == 0)
    return WriteTiledTemplate(request.path, content, settings, PdfDialect);
  return WriteCsvCurvePDF(request.path, points, request.sizeA, 1, settings, content.stations);
}

const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh,
                              CurvePoints* screen) {
  return FitCsvCurvePreview(PointsOf(request), bx, by, bw, bh, screen);
}

}  // namespace

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& CsvCurveKind() {
  static const CurveKindRow kRow = [] {
    CurveKindRow row;
    row.kind = CsvCurve;
    row.word = "csv";
    row.name = "CSV curve";
    // Shown, never typed: the ranges only bound the window's fields.
    row.sizeA = {"Width", "", 'w', {1, 10000}, {0.04, 393.7}};
    row.sizeB = {"Height", "", 'h', {0.01, 10000}, {0.03, 393.7}};
    row.sizesFromPoints = true;
    row.shape = MakeShape;
    row.pages = WritePages;
    row.preview = FitPreview;
    row.layoutPages = LayoutPages;
    return row;
  }();
  return kRow;
}
