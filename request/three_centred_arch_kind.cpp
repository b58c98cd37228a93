// The three-centred arch in the kind table.
#include "curves/three_centred_arch.h"
#include "request/arch_kind.h"

namespace {

ArchForm Form(double W, double H) {
  ArchForm form;
  form.chain = ThreeCentredArchChain(W, H);
  return form;
}

std::vector<NamedRadius> Radii(double W, double H) {
  const ThreeCentredRadii r = ThreeCentredArchRadii(W, H);
  return {{"r1", r.haunch}, {"r2", r.crown}};
}

}  // namespace

// A namespace-scope const is internal to its file by default; this declaration, placed first,
// gives the definition below external linkage.
extern const ArchMaths kThreeCentredArchMaths;
// The range text at W = 1000 means heights above 134 and up to 500.
const ArchMaths kThreeCentredArchMaths = {ThreeCentredArchHeights, "0.134 W < H <= W/2", Form,
                                          Radii};

// Listed in the table of request/curve_kinds.cpp.
const CurveKindRow& ThreeCentredArchKind() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const CurveKindRow kRow =
      ArchKindRow<kThreeCentredArchMaths>(ThreeCentredArch, "three-centred", "three-centred arch");
  return kRow;
}
