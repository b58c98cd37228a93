#include "app/job_refusal.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/settings_request.h"
#include "output/file_text.h"
#include "request/arch_ring.h"
#include "request/curve_extras.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/page_plan.h"

namespace {

// How the core names an offset, which has no field of its own there.
const char kAnyOffset[] = "An offset";

// The refusal named after the first offset field that is refused on its own.
std::string NamedOffsetRefusal(const AppState& settings, const std::string& refusal) {
  if (refusal.rfind(kAnyOffset, 0) != 0) return refusal;
  CurveRequest alone = RequestOfSettings(settings);
  for (std::size_t i = 0; i < kMostOffsets; ++i) {
    if (settings.offsets[i] == 0) continue;
    alone.offsets = {settings.offsets[i]};
    if (RequestRefusal(alone) == refusal)
      return FormatText("Offset %zu", i + 1) + refusal.substr(sizeof kAnyOffset - 1);
  }
  return refusal;
}

// Whether the extras of the request are drawn on the shape.
bool ExtrasDrawn(const CurveRequest& request, const CurveShape& shape) {
  CurveExtras extras;
  return CurveExtrasOf(request, shape, kTemplateRule, &extras).empty();
}

// The largest former base of the unit, in steps.
long LargestFormerSteps(bool unitIsMm) {
  return unitIsMm ? 100000 : 39370;
}

// The least former base on the field's steps above the refused one at which
// the former is drawn: a base that is drawn is found by doubling, then the
// steps between a refused and a drawn base are halved; 0 when no base up to
// the largest is drawn.
double LeastFormerBase(CurveRequest request, const CurveShape& shape) {
  const double step = FormerStep(request.unitIsMm);
  const long largest = LargestFormerSteps(request.unitIsMm);
  const double typed = request.formerBase / step;
  if (!(typed >= 0 && typed < static_cast<double>(largest))) return 0;
  long refused = static_cast<long>(typed), drawn = refused + 1;
  for (;;) {
    request.formerBase = static_cast<double>(drawn) * step;
    if (ExtrasDrawn(request, shape)) break;
    if (drawn == largest) return 0;
    refused = drawn;
    drawn = std::min(largest, 2 * drawn);
  }
  while (drawn - refused > 1) {
    const long middle = refused + (drawn - refused) / 2;
    request.formerBase = static_cast<double>(middle) * step;
    (ExtrasDrawn(request, shape) ? drawn : refused) = middle;
  }
  return static_cast<double>(drawn) * step;
}

std::string ExtrasRefusal(const CurveRequest& request) {
  std::string refusal;
  const std::unique_ptr<CurveShape> shape =
      KindRow(request.kind).shape(request, kTemplateRule, &refusal);
  if (!shape) return refusal;
  CurveExtras extras;
  refusal = CurveExtrasOf(request, *shape, kTemplateRule, &extras);
  if (refusal.empty() || request.formerBase == 0) return refusal;
  CurveRequest noFormer = request;
  noFormer.formerBase = 0;
  if (!ExtrasDrawn(noFormer, *shape)) return refusal;
  const double least = LeastFormerBase(request, *shape);
  if (least <= 0) return refusal;
  return FormatText(request.unitIsMm ? "Former base must lie beyond the curve: at least %.1f mm"
                                     : "Former base must lie beyond the curve: at least %.2f in",
                    least);
}

std::string VoussoirRefusal(CurveRequest request) {
  if (!AsksVoussoirs(request)) return std::string();
  request.bricks = RingBricks::kNone;
  std::vector<CurveFact> facts;
  return RingFactsOf(request, &facts);
}

}  // namespace

double FormerStep(bool unitIsMm) { return unitIsMm ? 0.1 : 0.01; }

std::string JobRefusal(const AppState& settings, bool whole) {
  Paper paper;
  const std::string paperRefusal = PaperOfSettings(settings, &paper);
  if (!paperRefusal.empty()) return paperRefusal;
  const CurveRequest request = RequestOfSettings(settings);
  const std::string refusal = RequestRefusal(request);
  if (!refusal.empty()) return NamedOffsetRefusal(settings, refusal);
  if (!whole) return refusal;
  return RefusalBeyondRanges(request, true, PlanPages(request));
}

std::string RefusalBeyondRanges(const CurveRequest& request, bool drawingRefused,
                                const PagePlan& plan) {
  // The extras first: the page plan, which fits them on the pages, refuses
  // them in the extras' own words.
  const bool anyExtra = !request.offsets.empty() || request.formerBase != 0 || request.divisions != 0;
  const std::string extras =
      anyExtra && drawingRefused ? ExtrasRefusal(request) : std::string();
  if (!extras.empty()) return extras;
  // The voussoirs, which every format draws or lists, refuse the drawing in
  // their own words; the brick mix is the ring line's alone.
  const std::string ring = drawingRefused ? VoussoirRefusal(request) : std::string();
  return ring.empty() ? plan.refusal : ring;
}
