// The pointed arch in the kind table.
#include "curves/pointed_arch.h"
#include "request/arch_kind.h"

namespace {

ArchForm Form(double W, double H) {
  ArchForm form;
  form.chain = PointedArchChain(W, H);
  return form;
}

std::vector<NamedRadius> Radii(double W, double H) { return {{"r", PointedArchRadius(W, H)}}; }

}  // namespace

extern const ArchMaths kPointedArchMaths;
const ArchMaths kPointedArchMaths = {PointedArchHeights, Form, Radii};

const ArchFitShape kPointedArchFit = ArchFitOf<kPointedArchMaths>();

// Listed in the table of request/curve_kinds.cpp.
extern const CurveKindRow kPointedArchKind;
const CurveKindRow kPointedArchKind = {
    PointedArch,
    "pointed",
    "pointed arch",
    kArchSpan,
    kArchRise,
    false,
    false,
    ArchShapeOf<kPointedArchMaths>,
    ArchPagesOf<kPointedArchMaths>,
    nullptr,
    PointedArchHeights,
    nullptr,
    ArchLayoutPagesOf<kPointedArchMaths>,
    &kPointedArchFit,
};
