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

extern const ArchSpec kCircularArchSpec;
const ArchSpec kCircularArchSpec = {CircularArchHeights, Form, Radii};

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
    ArchShapeOf<kCircularArchSpec>,
    ArchPagesOf<kCircularArchSpec>,
    nullptr,
    CircularArchHeights,
    nullptr,
    ArchLayoutPagesOf<kCircularArchSpec>,
};
