// What the five arch kinds share in the kind table: each is an ArchMaths (its
// rises, its form, the radii its caption names) and a row of its own, made
// by ArchKindRow from its words and its maths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "curves/arch_curve.h"
#include "curves/arch_shape.h"
#include "request/curve_kinds.h"

struct ArchMaths {
  HeightRange (*heights)(double W);
  // The same rises in the usage text's words ("0 < H <= W/2"), or null for
  // a shape of any rise.
  const char* rises;
  ArchForm (*form)(double W, double H);
  std::vector<NamedRadius> (*radii)(double W, double H);
};

// The arch of the request in the unit of the file's rule, or null with
// *refusal when its sizes give no correct file.
std::unique_ptr<CurveShape> MakeArchShape(const ArchMaths& arch, const CurveRequest& request,
                                          const FileRule& rule, std::string* refusal);
// Its template on one or two pages, or tiled sheets.
FileResult WriteArchPages(const ArchMaths& arch, const CurveRequest& request, PlotDialect dialect);

// The pages its one- or two-page layout would have (the kind row's
// layoutPages).
int ArchLayoutPages(const ArchMaths& arch, const CurveRequest& request, PlotDialect dialect,
                    TemplateDrawing* content, std::string* refusal);

// The arch W wide and H high, unscaled, as its shape's polyline within tol
// (the fit's polyline); false when it cannot be sampled.
bool ArchPolyline(const ArchMaths& arch, double W, double H, double tol, CurvePoints* out);

template <const ArchMaths& arch>
std::unique_ptr<CurveShape> ArchShapeOf(const CurveRequest& request, const FileRule& rule,
                                        std::string* refusal) {
  return MakeArchShape(arch, request, rule, refusal);
}

template <const ArchMaths& arch>
FileResult ArchPagesOf(const CurveRequest& request, PlotDialect dialect) {
  return WriteArchPages(arch, request, dialect);
}

template <const ArchMaths& arch>
int ArchLayoutPagesOf(const CurveRequest& request, PlotDialect dialect, TemplateDrawing* content,
                      std::string* refusal) {
  return ArchLayoutPages(arch, request, dialect, content, refusal);
}

template <const ArchMaths& arch>
bool ArchPolylineOf(double W, double H, double tol, CurvePoints* out) {
  return ArchPolyline(arch, W, H, tol, out);
}

// How the fit takes the arch kind (curves/arch_fit.h).
template <const ArchMaths& arch>
constexpr ArchFitShape ArchFitOf() {
  return ArchFitShape{arch.heights, ArchPolylineOf<arch>, arch.radii};
}

// The sizes of every arch kind: its span and rise.
constexpr SizeField kArchSpan{"Width", "--width", 'w', {1, 10000}, {0.04, 393.7}};
constexpr SizeField kArchRise{"Height", "--height", 'h', {0.01, 10000}, {0.03, 393.7}};

// The row of an arch kind: its enum value, its command line's word and its
// name in a sentence; its sizes, shape, pages, rises and fit from its maths.
template <const ArchMaths& arch>
CurveKindRow ArchKindRow(CurveKind kind, const char* word, const char* name) {
  static const ArchFitShape kFit = ArchFitOf<arch>();
  CurveKindRow row;
  row.kind = kind;
  row.word = word;
  row.name = name;
  row.sizeA = kArchSpan;
  row.sizeB = kArchRise;
  row.shape = ArchShapeOf<arch>;
  row.pages = ArchPagesOf<arch>;
  row.heights = arch.heights;
  row.rises = arch.rises;
  row.layoutPages = ArchLayoutPagesOf<arch>;
  row.fit = &kFit;
  row.springsFromEnds = true;
  return row;
}
