// The curve read from points in the kind table. Its points are mm whatever
// the window's unit, drawn as given or as the smooth curve through them.
#include "curves/curve_shape.h"
#include "curves/preview_fit.h"
#include "curves/smooth_curve.h"
#include "output/file_text.h"
#include "pages/csv_curve_pdf.h"
#include "pages/page_dialects.h"
#include "pages/tiled_template.h"
#include "request/curve_bounds.h"
#include "request/curve_kinds.h"
#include "request/output_formats.h"
#include "request/page_files.h"
#include "request/template_extras.h"

namespace {

// "PostScript is not written for a CSV curve: choose PDF, DXF, CSV, SVG or
// HPGL": the dialect's format, and every format whose file takes a curve of
// points, from their rows.
std::string NoPointCurvesRefusal(PlotDialect dialect) {
  std::string refused;
  std::vector<std::string> takers;
  for (const FormatRow& row : FormatRows()) {
    if (row.paged && row.dialect == dialect) refused = row.label;
    if (!row.paged || PageDialectOf(row.dialect).pointCurves) takers.push_back(row.label);
  }
  std::string choice;
  for (std::size_t i = 0; i < takers.size(); ++i)
    choice += (i == 0 ? "" : i + 1 == takers.size() ? " or " : ", ") + takers[i];
  return FormatText("%s is not written for a CSV curve: choose %s", refused.c_str(),
                    choice.c_str());
}

// The smooth curve's chords lie within this of it, in mm: as an arch's.
constexpr double kSmoothToleranceMm = 0.01;

const char kNoSmoothStatus[] =
    "Can't create curve: the smooth curve through these points needs too many vertices; "
    "draw it without smoothing";

// The polyline the request draws into *curve: its points, or with smooth
// the spline through them sampled within kSmoothToleranceMm. Returns "" or
// why no file under the rule is made of it.
std::string DrawnCurve(const CurveRequest& request, const FileRule& rule,
                       std::shared_ptr<const CurvePoints>* curve) {
  *curve = request.points ? request.points : std::make_shared<CurvePoints>();
  if (request.smooth && (*curve)->count > 0) {
    auto smooth = std::make_shared<CurvePoints>();
    const bool sampled = SampleSmoothCurve(**curve, kSmoothToleranceMm, smooth.get());
    *curve = smooth;
    if (!sampled) return kNoSmoothStatus;
  }
  return CsvCurveRefusal(**curve, rule);
}

// The curve read from points that keeps the polyline it draws alive; drawn
// smooth, its true curve is the spline through the points.
class DrawnPointsShape : public PointCurveShape {
 public:
  DrawnPointsShape(std::shared_ptr<const CurvePoints> points, ParametricCurve spline)
      : PointCurveShape(*points), points_(std::move(points)), spline_(std::move(spline)) {}
  bool TrueCurve(ParametricCurve* out) const override {
    if (!spline_.point) return false;
    *out = spline_;
    return true;
  }

 private:
  std::shared_ptr<const CurvePoints> points_;
  ParametricCurve spline_;
};

std::unique_ptr<CurveShape> MakeShape(const CurveRequest& request, const FileRule& rule,
                                      std::string* refusal) {
  std::shared_ptr<const CurvePoints> curve;
  *refusal = DrawnCurve(request, rule, &curve);
  if (!refusal->empty()) return nullptr;
  ParametricCurve spline;
  if (request.smooth && request.points && !SmoothCurveFunction(*request.points, &spline))
    spline = ParametricCurve();
  return std::make_unique<DrawnPointsShape>(curve, std::move(spline));
}

// The pages of the points' own layout (1 or 2), or 0 for tiled sheets: those
// also take any drawn extras, which that layout does not draw; *content the
// request's, or 0 with *refusal; *curve the curve the request draws.
int LayoutPagesWith(const CurveRequest& request, PlotDialect dialect,
                    std::shared_ptr<const CurvePoints>* curve, TemplateDrawing* content,
                    std::string* refusal) {
  *refusal = !PageDialectOf(dialect).pointCurves ? NoPointCurvesRefusal(dialect)
                                                 : DrawnCurve(request, kTemplateRule, curve);
  if (!refusal->empty()) return 0;
  const CurvePoints& points = **curve;
  *refusal = TemplateDrawingOf(request, PointCurveShape(points), content);
  if (!refusal->empty() || HasExtras(content->drawing)) return 0;
  const PageSettings settings = PageSettingsOf(request);
  return CsvCurvePdfShowsCurve(points, 1, settings) ? CsvCurvePdfPageCount(points, settings) : 0;
}

int LayoutPages(const CurveRequest& request, PlotDialect dialect, TemplateDrawing* content,
                std::string* refusal) {
  std::shared_ptr<const CurvePoints> curve;
  return LayoutPagesWith(request, dialect, &curve, content, refusal);
}

FileResult WritePages(const CurveRequest& request, PlotDialect dialect) {
  std::string refusal;
  TemplateDrawing content;
  std::shared_ptr<const CurvePoints> curve;
  const int pages = LayoutPagesWith(request, dialect, &curve, &content, &refusal);
  if (!refusal.empty()) return RefusedFile(refusal);
  const CurvePoints& points = *curve;
  const PageSettings settings = PageSettingsOf(request);
  // The tiled sheets show the points as read, full size.
  if (pages == 0)
    return WriteTiledTemplate(request.path, content, settings, PdfDialect);
  return WriteCsvCurvePDF(request.path, points, request.sizeA, 1, settings, content.tables);
}

const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh,
                              CurvePoints* screen) {
  std::shared_ptr<const CurvePoints> curve;
  DrawnCurve(request, kTemplateRule, &curve);
  return FitCsvCurvePreview(*curve, bx, by, bw, bh, screen);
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
