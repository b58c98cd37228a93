// The cycloid-family arch in the kind table.
#include "curves/arch_curve.h"
#include "curves/curve_shape.h"
#include "curves/preview_fit.h"
#include "curves/trochoid.h"
#include "curves/units.h"
#include "pages/cycloid_template.h"
#include "request/curve_bounds.h"
#include "request/curve_kinds.h"
#include "request/curve_point_files.h"
#include "request/page_files.h"

namespace {

// The sizes of a request in the unit of the file's rule, p = percent / 100.
struct FileSizes {
  double W, H, p;
};

FileSizes SizesFor(const CurveRequest& request, const FileRule& rule) {
  const double unit = FileUnitsPerWindowUnit(request.unitIsMm, rule);
  return {request.sizeA * unit, request.sizeB * unit, request.percent / 100.0};
}

std::unique_ptr<CurveShape> MakeShape(const CurveRequest& request, const FileRule& rule,
                                      std::string* refusal) {
  const FileSizes s = SizesFor(request, rule);
  *refusal = CycloidRefusal(s.W, s.H, s.p, request.scale, request.unitIsMm, rule);
  if (!refusal->empty()) return nullptr;
  const double mmPerUnit = MmPerFileUnit(request.unitIsMm, rule);
  auto shape = std::make_unique<CycloidShape>(s.W, s.H, s.p, request.scale, mmPerUnit,
                                              request.unitIsMm);
  // Taken as mm, the frame's bound also caps the vertex count of an inch file.
  if (rule.windowUnit) *refusal = FrameRefusal(shape->Frame(), true, rule);
  return refusal->empty() ? std::move(shape) : nullptr;
}

// The sizes of the request's template, and *refusal when they give none.
FileSizes PageSizesFor(const CurveRequest& request, std::string* refusal) {
  const FileSizes s = SizesFor(request, kTemplateRule);
  *refusal = CycloidRefusal(s.W, s.H, s.p, request.scale, request.unitIsMm, kTemplateRule);
  return s;
}

int LayoutPages(const CurveRequest& request, PlotDialect dialect, TemplateDrawing* content,
                std::string* refusal) {
  const FileSizes s = PageSizesFor(request, refusal);
  if (!refusal->empty()) return 0;
  return LayoutPageCountFor(request, dialect, CycloidTemplate(s.W, s.H, s.p, PageSettingsOf(request)),
                            CycloidShape(s.W, s.H, s.p, request.scale, 1, request.unitIsMm),
                            content, refusal);
}

FileResult WritePages(const CurveRequest& request, PlotDialect dialect) {
  std::string refusal;
  const FileSizes s = PageSizesFor(request, &refusal);
  if (!refusal.empty()) return RefusedFile(refusal);
  return WriteLayoutOrSheets(request, dialect,
                             CycloidTemplate(s.W, s.H, s.p, PageSettingsOf(request)),
                             CycloidShape(s.W, s.H, s.p, request.scale, 1, request.unitIsMm));
}

std::string MakeRows(const CurveRequest& request, PointRows* out) {
  const FileSizes s = SizesFor(request, kMeasureRule);
  const std::string refusal =
      CycloidRefusal(s.W, s.H, s.p, request.scale, request.unitIsMm, kMeasureRule);
  if (!refusal.empty()) return refusal;
  return CycloidRows(s.W, s.H, s.p, request.scale, request.unitIsMm, out);
}

// Reached through the row's preview pointer, after the caller's range check, so it checks nothing
// itself. It has the name and parameters of the function in request/curve_preview.h; including
// that header here would make the name in the row ambiguous.
const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh,
                              CurvePoints* screen) {
  return FitCycloidPreview(request.sizeA, request.sizeB, request.percent / 100.0, request.scale,
                           bx, by, bw, bh, screen);
}

// The arch W wide and H high from foot to foot (at 100 percent), unscaled,
// within tol, for the fit to measure points against.
bool FullArchPolyline(double W, double H, double tol, CurvePoints* out) {
  const double R = TrochoidR(W), r = Trochoidr(H);
  return SampleMirroredArch([R, r](double t, double p[2]) { TrochoidPoint(R, r, t, Scale{}, p); },
                            kPi, tol, out);
}

// The arch at 100 percent, any height.
const ArchFitShape kCycloidFit = {nullptr, FullArchPolyline, nullptr};

}  // namespace

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& CycloidKind() {
  static const CurveKindRow kRow = [] {
    CurveKindRow row;
    row.kind = Cycloid;
    row.word = "cycloid";
    row.name = "cycloid arch";
    row.sizeA = {"Width", "--width", 'w', {1, 10000}, {0.04, 393.7}};
    row.sizeB = {"Height", "--height", 'h', {0.01, 10000}, {0.03, 393.7}};
    row.percentApplies = true;
    row.shape = MakeShape;
    row.pages = WritePages;
    row.rows = MakeRows;
    row.preview = FitPreview;
    row.layoutPages = LayoutPages;
    row.fit = &kCycloidFit;
    return row;
  }();
  return kRow;
}
