// The catenary in the kind table.
#include "curves/curve_shape.h"
#include "curves/preview_fit.h"
#include "curves/units.h"
#include "pages/catenary_template.h"
#include "request/curve_bounds.h"
#include "request/curve_kinds.h"
#include "request/page_files.h"

namespace {

// A request's catenary in the unit of the file's rule: span L, depth D,
// p = percent / 100 and the parameter a found for them.
struct FileCatenary {
  double L, D, p, a;
};

// The catenary, or the refusal of its sizes.
std::string Resolve(const CurveRequest& request, const FileRule& rule, FileCatenary* c) {
  const double unit = FileUnitsPerWindowUnit(request.unitIsMm, rule);
  c->L = request.sizeA * unit;
  c->D = request.sizeB * unit;
  c->p = request.percent / 100.0;
  // CatenaryRefusal stores a parameter only when it returns an empty text, so after a refusal a is
  // this 0 rather than an unset value.
  c->a = 0;
  return CatenaryRefusal(c->L, c->D, c->p, request.scale, request.unitIsMm, rule, &c->a);
}

// Returns null exactly when *refusal is not empty, so a caller may test either one.
std::unique_ptr<CurveShape> MakeShape(const CurveRequest& request, const FileRule& rule,
                                      std::string* refusal) {
  FileCatenary c;
  *refusal = Resolve(request, rule, &c);
  if (!refusal->empty()) return nullptr;
  const double mmPerUnit = MmPerFileUnit(request.unitIsMm, rule);
  // The shape takes half the span, the same half CatenaryRefusal found a for: a span of 1000 goes
  // in as 500.
  auto shape = std::make_unique<CatenaryShape>(c.a, c.L / 2, c.D, c.p, request.scale, mmPerUnit,
                                               request.unitIsMm);
  // Taken as mm, the frame's bound also caps the vertex count of an inch file.
  if (rule.windowUnit) *refusal = FrameRefusal(shape->Frame(), true, rule);
  // The frame check just above can still refuse a finished shape, which is then destroyed on
  // return.
  return refusal->empty() ? std::move(shape) : nullptr;
}

// Sizes are resolved under kTemplateRule, and a refusal returns before any page is laid out.
FileResult WritePages(const CurveRequest& request, PlotDialect dialect) {
  FileCatenary c;
  const std::string refusal = Resolve(request, kTemplateRule, &c);
  if (!refusal.empty()) return RefusedFile(refusal);
  const double w = c.L / 2;
  // The 1 stands where MakeShape passes mmPerUnit: the template's lengths are already mm.
  return WriteLayoutOrSheets(request, dialect,
                             CatenaryTemplate(c.a, w, c.D, c.p, PageSettingsOf(request)),
                             CatenaryShape(c.a, w, c.D, c.p, request.scale, 1, request.unitIsMm));
}

// Hands on the same template and shape as WritePages, so the pages counted are those of the file;
// change both together. A return of 0 may come with a reason in *refusal.
int LayoutPages(const CurveRequest& request, PlotDialect dialect, TemplateDrawing* content,
                std::string* refusal) {
  FileCatenary c;
  *refusal = Resolve(request, kTemplateRule, &c);
  if (!refusal->empty()) return 0;
  const double w = c.L / 2;
  return LayoutPageCountFor(request, dialect,
                            CatenaryTemplate(c.a, w, c.D, c.p, PageSettingsOf(request)),
                            CatenaryShape(c.a, w, c.D, c.p, request.scale, 1, request.unitIsMm),
                            content, refusal);
}

// Takes the sizes as typed, in the window's unit, and skips Resolve, so no refusal is reported
// from here.
const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh,
                              CurvePoints* screen) {
  return FitCatenaryPreview(request.sizeA, request.sizeB, request.percent / 100.0, request.scale,
                            bx, by, bw, bh, screen);
}

}  // namespace

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& CatenaryKind() {
  // Built once, on the first call, and kept for the rest of the program, so the returned reference
  // stays valid.
  static const CurveKindRow kRow = [] {
    CurveKindRow row;
    row.kind = Catenary;
    row.word = "catenary";
    row.name = "catenary";
    // The first range is in mm, the second in inches: 10000 / 25.4 gives 393.7.
    row.sizeA = {"Length", "--length", 'L', {1, 10000}, {0.04, 393.7}};
    row.sizeB = {"Depth", "--depth", 'D', {0.01, 10000}, {0.03, 393.7}};
    row.percentApplies = true;
    row.shape = MakeShape;
    row.pages = WritePages;
    row.preview = FitPreview;
    row.layoutPages = LayoutPages;
    // LeftSignOf in request/curve_extras.cpp returns -1 for a hanging curve, so an offset of +5 is
    // drawn at -5 to the left, which is below the curve.
    row.hangs = true;
    return row;
  }();
  return kRow;
}
