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

extern const ArchMaths kThreeCentredArchMaths;
const ArchMaths kThreeCentredArchMaths = {ThreeCentredArchHeights, Form, Radii};

const ArchFitShape kThreeCentredArchFit = ArchFitOf<kThreeCentredArchMaths>();

// Listed in the table of request/curve_kinds.cpp.
extern const CurveKindRow kThreeCentredArchKind;
const CurveKindRow kThreeCentredArchKind = {
    ThreeCentredArch,
    "three-centred",
    "three-centred arch",
    kArchSpan,
    kArchRise,
    false,
    false,
    ArchShapeOf<kThreeCentredArchMaths>,
    ArchPagesOf<kThreeCentredArchMaths>,
    nullptr,
    ThreeCentredArchHeights,
    nullptr,
    ArchLayoutPagesOf<kThreeCentredArchMaths>,
    &kThreeCentredArchFit,
};
