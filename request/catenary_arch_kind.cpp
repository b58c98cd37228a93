// The catenary arch in the kind table.
#include "curves/catenary_arch.h"
#include "request/arch_kind.h"

namespace {

ArchForm Form(double, double) {
  ArchForm form;
  form.point = CatenaryArchPoint;
  form.sample = SampleCatenaryArch;
  return form;
}

// Its rise is typed as its span is: a kiln or a vault, not a shallow segment.
constexpr SizeField kCatenaryArchRise{"Height", "--height", 'h', {1, 10000}, {0.04, 393.7}};

}  // namespace

extern const ArchMaths kCatenaryArchMaths;
const ArchMaths kCatenaryArchMaths = {CatenaryArchHeights, nullptr, Form, nullptr};

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& CatenaryArchKind() {
  static const CurveKindRow kRow = [] {
    CurveKindRow row =
        ArchKindRow<kCatenaryArchMaths>(CatenaryArch, "catenary-arch", "catenary arch");
    row.sizeB = kCatenaryArchRise;
    return row;
  }();
  return kRow;
}
