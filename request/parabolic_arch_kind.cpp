// The parabolic arch in the kind table.
#include "curves/parabolic_arch.h"
#include "request/arch_kind.h"

namespace {

// Neither size matters here: the functions set are the same for each span and rise, and chain is
// left at its default.
ArchForm Form(double, double) {
  ArchForm form;
  form.point = ParabolicArchPoint;
  form.sample = SampleParabolicArch;
  return form;
}

}  // namespace

extern const ArchMaths kParabolicArchMaths;
const ArchMaths kParabolicArchMaths = {ParabolicArchHeights, nullptr, Form, nullptr};

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& ParabolicArchKind() {
  static const CurveKindRow kRow =
      ArchKindRow<kParabolicArchMaths>(ParabolicArch, "parabolic", "parabolic arch");
  return kRow;
}
