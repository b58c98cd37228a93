// The pointed arch in the kind table.
#include "curves/pointed_arch.h"
#include "request/arch_kind.h"

namespace {

// Unlike the elliptical and parabolic forms, this one depends on the sizes: the chain is built for
// W and H, and point and sample keep their defaults.
ArchForm Form(double W, double H) {
  ArchForm form;
  form.chain = PointedArchChain(W, H);
  return form;
}

// One radius is enough to list.
std::vector<NamedRadius> Radii(double W, double H) { return {{"r", PointedArchRadius(W, H)}}; }

}  // namespace

extern const ArchMaths kPointedArchMaths;
const ArchMaths kPointedArchMaths = {PointedArchHeights, "H >= W/2", Form, Radii};

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& PointedArchKind() {
  static const CurveKindRow kRow = [] {
    CurveKindRow row = ArchKindRow<kPointedArchMaths>(PointedArch, "pointed", "pointed arch");
    row.roundParts = true;
    return row;
  }();
  return kRow;
}
