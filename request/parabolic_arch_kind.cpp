// The parabolic arch in the kind table.
#include "curves/parabolic_arch.h"
#include "request/arch_kind.h"

namespace {

ArchForm Form(double, double) {
  ArchForm form;
  form.point = ParabolicArchPoint;
  form.sample = SampleParabolicArch;
  return form;
}

}  // namespace

extern const ArchMaths kParabolicArchMaths;
const ArchMaths kParabolicArchMaths = {ParabolicArchHeights, Form, nullptr};

const ArchFitShape kParabolicArchFit = ArchFitOf<kParabolicArchMaths>();

// Listed in the table of request/curve_kinds.cpp.
extern const CurveKindRow kParabolicArchKind;
const CurveKindRow kParabolicArchKind = {
    ParabolicArch,
    "parabolic",
    "parabolic arch",
    kArchSpan,
    kArchRise,
    false,
    false,
    ArchShapeOf<kParabolicArchMaths>,
    ArchPagesOf<kParabolicArchMaths>,
    nullptr,
    ParabolicArchHeights,
    nullptr,
    ArchLayoutPagesOf<kParabolicArchMaths>,
    &kParabolicArchFit,
};
