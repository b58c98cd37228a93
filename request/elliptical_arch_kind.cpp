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

extern const ArchMaths kEllipticalArchMaths;
const ArchMaths kEllipticalArchMaths = {EllipticalArchHeights, Form, nullptr};

const ArchFitShape kEllipticalArchFit = ArchFitOf<kEllipticalArchMaths>();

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
    ArchShapeOf<kEllipticalArchMaths>,
    ArchPagesOf<kEllipticalArchMaths>,
    nullptr,
    EllipticalArchHeights,
    nullptr,
    ArchLayoutPagesOf<kEllipticalArchMaths>,
    &kEllipticalArchFit,
};
