// The elliptical arch in the kind table.
#include "curves/elliptical_arch.h"
#include "request/arch_kind.h"

namespace {

ArchForm Form(double, double) {
  ArchForm form;
  form.point = EllipticalArchPoint;
  form.sample = SampleEllipticalArch;
  return form;
}

}  // namespace

extern const ArchSpec kEllipticalArchSpec;
const ArchSpec kEllipticalArchSpec = {EllipticalArchHeights, Form, nullptr};

// Listed in the table of request/curve_kinds.cpp.
extern const CurveKindRow kEllipticalArchKind;
const CurveKindRow kEllipticalArchKind = {
    EllipticalArch,
    "elliptical",
    "elliptical arch",
    kArchSpan,
    kArchRise,
    false,
    false,
    ArchShapeOf<kEllipticalArchSpec>,
    ArchPagesOf<kEllipticalArchSpec>,
    nullptr,
    EllipticalArchHeights,
    nullptr,
    ArchLayoutPagesOf<kEllipticalArchSpec>,
};
