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
const ArchMaths kCatenaryArchMaths = {CatenaryArchHeights, Form, nullptr};

const ArchFitShape kCatenaryArchFit = ArchFitOf<kCatenaryArchMaths>();

// Listed in the table of request/curve_kinds.cpp.
extern const CurveKindRow kCatenaryArchKind;
const CurveKindRow kCatenaryArchKind = {
    CatenaryArch,
    "catenary-arch",
    "catenary arch",
    kArchSpan,
    kCatenaryArchRise,
    false,
    false,
    ArchShapeOf<kCatenaryArchMaths>,
    ArchPagesOf<kCatenaryArchMaths>,
    nullptr,
    CatenaryArchHeights,
    nullptr,
    ArchLayoutPagesOf<kCatenaryArchMaths>,
    &kCatenaryArchFit,
};
