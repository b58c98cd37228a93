#include "request/request_ranges.h"

#include "output/file_text.h"
#include "request/print_options.h"

namespace {

// "" when value lies within range, else its refusal; unit (" mm", " in", or
// "" for a plain number) follows the bounds.
std::string Refusal(const char* field, double value, const ValueRange& range, const char* unit) {
  if (value >= range.low && value <= range.high) return std::string();
  return FormatText("%s must be from %g to %g%s", field, range.low, range.high, unit);
}

std::string SizeRefusal(const SizeField& field, double value, bool unitIsMm) {
  return Refusal(field.label, value, SizeRange(field, unitIsMm), unitIsMm ? " mm" : " in");
}

std::string SizesRefusal(const CurveRequest& request, const CurveKindRow& kind) {
  std::string refusal = SizeRefusal(kind.sizeA, request.sizeA, request.unitIsMm);
  if (refusal.empty()) refusal = SizeRefusal(kind.sizeB, request.sizeB, request.unitIsMm);
  if (refusal.empty() && kind.percentApplies)
    refusal = Refusal("Percent", request.percent, kPercentRange, "");
  return refusal;
}

}  // namespace

const ValueRange& SizeRange(const SizeField& field, bool unitIsMm) {
  return unitIsMm ? field.mm : field.inch;
}

std::string RangeRefusal(const CurveRequest& request) {
  const CurveKindRow& kind = KindRow(request.kind);
  std::string refusal = kind.sizesFromPoints ? std::string() : SizesRefusal(request, kind);
  if (refusal.empty()) refusal = Refusal("Scale width", request.scale.width, kScaleRange, "");
  if (refusal.empty()) refusal = Refusal("Scale height", request.scale.height, kScaleRange, "");
  if (refusal.empty()) refusal = PrintOptionsRefusal(request, kPrintOptionLabels);
  return refusal;
}
