// The circular arch in the kind table.
#include "curves/circular_arch.h"
#include "request/arch_kind.h"

namespace {

ArchForm Form(double W, double H) {
  ArchForm form;
  form.chain = CircularArchChain(W, H);
  return form;
}

// A circular arch has one radius throughout, hence one entry.
std::vector<NamedRadius> Radii(double W, double H) { return {{"R", CircularArchRadius(W, H)}}; }

}  // namespace

extern const ArchMaths kCircularArchMaths;
const ArchMaths kCircularArchMaths = {CircularArchHeights, "0 < H <= W/2", Form, Radii};

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& CircularArchKind() {
  static const CurveKindRow kRow = [] {
    CurveKindRow row = ArchKindRow<kCircularArchMaths>(CircularArch, "circular", "circular arch");
    row.roundParts = true;
    return row;
  }();
  return kRow;
}
