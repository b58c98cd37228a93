// The elliptical arch in the kind table.
#include "curves/elliptical_arch.h"
#include "request/arch_kind.h"

namespace {

// Both sizes are ignored: each span and rise gets the same point and sample functions, and chain,
// which the pointed arch fills, keeps its default.
ArchForm Form(double, double) {
  ArchForm form;
  form.point = EllipticalArchPoint;
  form.sample = SampleEllipticalArch;
  return form;
}

}  // namespace

extern const ArchMaths kEllipticalArchMaths;
const ArchMaths kEllipticalArchMaths = {EllipticalArchHeights, nullptr, Form, nullptr};

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& EllipticalArchKind() {
  static const CurveKindRow kRow =
      ArchKindRow<kEllipticalArchMaths>(EllipticalArch, "elliptical", "elliptical arch");
  return kRow;
}
