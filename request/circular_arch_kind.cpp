// The circular arch in the kind table.
#include "curves/circular_arch.h"
#include "request/arch_kind.h"

namespace {

ArchForm Form(double W, double H) {
  ArchForm form;
  form.chain = CircularArchChain(W, H);
  return form;
}

std::vector<NamedRadius> Radii(double W, double H) { return {{"R", CircularArchRadius(W, H)}}; }

}  // namespace

extern const ArchMaths kCircularArchMaths;
const ArchMaths kCircularArchMaths = {CircularArchHeights, Form, Radii};

const ArchFitShape kCircularArchFit = ArchFitOf<kCircularArchMaths>();

// Listed in the table of request/curve_kinds.cpp.
extern const CurveKindRow kCircularArchKind;
const CurveKindRow kCircularArchKind = {
    CircularArch,
    "circular",
    "circular arch",
    kArchSpan,
    kArchRise,
    false,
    false,
    ArchShapeOf<kCircularArchMaths>,
    ArchPagesOf<kCircularArchMaths>,
    nullptr,
    CircularArchHeights,
    nullptr,
    ArchLayoutPagesOf<kCircularArchMaths>,
    &kCircularArchFit,
};
