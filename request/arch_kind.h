// What the five arch kinds share in the kind table: each is an ArchMaths (its
// rises, its form, the radii its caption names) and a row of its own whose
// functions are these, instantiated for its maths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "curves/arch_curve.h"
#include "curves/arch_shape.h"
#include "request/curve_kinds.h"

struct ArchMaths {
  HeightRange (*heights)(double W);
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
                    std::string* refusal);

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
int ArchLayoutPagesOf(const CurveRequest& request, PlotDialect dialect, std::string* refusal) {
  return ArchLayoutPages(arch, request, dialect, refusal);
}

// The sizes of every arch kind: its span and rise.
constexpr SizeField kArchSpan{"Width", "--width", 'w', {1, 10000}, {0.04, 393.7}};
constexpr SizeField kArchRise{"Height", "--height", 'h', {0.01, 10000}, {0.03, 393.7}};
