/*
 * Turns a request's two sizes and scale factors into an arch shape, and that shape into template
 * pages or a count of them, for whichever arch maths the caller passes in. Sizes are first
 * converted to the file's unit, then tested, and the form is worked out once the tests pass. Both
 * page functions make the shape under the template's rule and build the same template from it, so
 * the count and the written pages rest on the same data.
 */
#include "request/arch_kind.h"

#include <cmath>

#include "curves/curve_captions.h"
#include "curves/units.h"
#include "pages/shape_template.h"
#include "request/curve_bounds.h"
#include "request/page_files.h"

namespace {

const char kNotFiniteStatus[] = "Can't create curve: sizes and scale factors must be finite numbers";
const char kNoArchStatus[] = "Can't create arch: no arch of this shape has these sizes";

// The farthest a chord of a sampled arch lies from the curve: 0.01 mm, or
// 0.0004 in for a shape made in inches.
constexpr double kToleranceMm = 0.01;
constexpr double kToleranceInch = 0.0004;

// The arch's span and rise in the unit of the file's rule.
struct FileArch {
  double W, H;
};

FileArch SizesFor(const CurveRequest& request, const FileRule& rule) {
  const double unit = FileUnitsPerWindowUnit(request.unitIsMm, rule);
  return {request.sizeA * unit, request.sizeB * unit};
}

// The tests run in this order because each leans on the one before: the rises are asked for a span
// known to be finite, and the frame is checked for an arch known to exist. An empty string means
// no objection.
std::string Refusal(const ArchMaths& arch, const CurveRequest& request, const FileRule& rule,
                    const FileArch& a) {
  const Scale& s = request.scale;
  if (!(std::isfinite(a.W) && std::isfinite(a.H) && std::isfinite(s.width) &&
        std::isfinite(s.height)))
    return kNotFiniteStatus;
  if (!ValidArch(a.W, arch.heights(a.W), a.H)) return kNoArchStatus;
  return FrameRefusal(ArchFrame(a.W, s), request.unitIsMm, rule);
}

// The template's data of the arch shape (made in mm); it draws the shape,
// which must outlive it.
TemplateData TemplateDataOf(const ArchShape& shape, const CurveRequest& request) {
  const FileArch a = SizesFor(request, kTemplateRule);
  TemplateData data;
  data.frame = shape.Frame();
  data.rise = a.H * request.scale.height;
  data.caption = shape.Caption();
  data.path = {[&shape](double u, double out[2]) { shape.Point(u, out); }, 1.0};
  data.uprights = {data.frame.left[0], 0.0, data.frame.right[0]};
  data.finished = ArchPlottedLine(a.W, a.H);
  return data;
}

}  // namespace

std::unique_ptr<CurveShape> MakeArchShape(const ArchMaths& arch, const CurveRequest& request,
                                          const FileRule& rule, std::string* refusal) {
  const FileArch a = SizesFor(request, rule);
  *refusal = Refusal(arch, request, rule, a);
  if (!refusal->empty()) return nullptr;
  const double mmPerUnit = MmPerFileUnit(request.unitIsMm, rule);
  std::vector<NamedRadius> radii = arch.radii != nullptr ? arch.radii(a.W, a.H)
                                                         : std::vector<NamedRadius>();
  // The caption takes mm whatever the file's unit: for a file in inches a span of 10 becomes 254,
  // and the radii need the same factor.
  for (NamedRadius& radius : radii) radius.radius *= mmPerUnit;
  const std::string caption = ArchCaption(KindRow(request.kind).name, a.W * mmPerUnit,
                                          a.H * mmPerUnit, radii, request.scale, request.unitIsMm);
  const double tolerance = mmPerUnit == 1.0 ? kToleranceMm : kToleranceInch;
  return std::make_unique<ArchShape>(a.W, a.H, arch.form(a.W, a.H), request.scale, tolerance,
                                     caption);
}

// W and H are not tested here, so they must already make a valid arch; a polyline without vertices
// counts as failure.
bool ArchPolyline(const ArchMaths& arch, double W, double H, double tol, CurvePoints* out) {
  ArchShape(W, H, arch.form(W, H), Scale{}, tol, std::string()).Vertices(out);
  return out->count > 0;
}

FileResult WriteArchPages(const ArchMaths& arch, const CurveRequest& request, PlotDialect dialect) {
  std::string refusal;
  const std::unique_ptr<CurveShape> made =
      MakeArchShape(arch, request, kTemplateRule, &refusal);
  if (!made) return RefusedFile(refusal);
  // The cast holds because MakeArchShape makes nothing but an ArchShape. The template's path
  // refers to this shape, so made must stay alive until the pages are written.
  const auto& shape = static_cast<const ArchShape&>(*made);
  const ShapeTemplate page(TemplateDataOf(shape, request), PageSettingsOf(request));
  return WriteLayoutOrSheets(request, dialect, page, shape);
}

int ArchLayoutPages(const ArchMaths& arch, const CurveRequest& request, PlotDialect dialect,
                    TemplateDrawing* content, std::string* refusal) {
  const std::unique_ptr<CurveShape> made =
      MakeArchShape(arch, request, kTemplateRule, refusal);
  if (!made) return 0;
  const auto& shape = static_cast<const ArchShape&>(*made);
  const ShapeTemplate page(TemplateDataOf(shape, request), PageSettingsOf(request));
  return LayoutPageCountFor(request, dialect, page, shape, content, refusal);
}
