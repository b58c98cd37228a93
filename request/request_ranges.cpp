#include "request/request_ranges.h"

#include <cmath>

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

// The rises a kind allows for the request's span, within the second size's
// own range: "Height must be from 450 to 10000 mm for a pointed arch of this
// width", or "above 60.2886 and at most 300 mm ..." where the lowest rise
// itself is not allowed.
std::string HeightRefusal(const CurveRequest& request, const CurveKindRow& kind) {
  const ValueRange& field = SizeRange(kind.sizeB, request.unitIsMm);
  HeightRange range = kind.heights(request.sizeA);
  if (range.lowest < field.low) range = {field.low, range.highest, false};
  if (range.highest > field.high) range.highest = field.high;
  if (InHeightRange(range, request.sizeB)) return std::string();
  const char* unit = request.unitIsMm ? "mm" : "in";
  const char* format = range.lowestExcluded ? "%s must be above %g and at most %g %s for a %s of this width"
                                            : "%s must be from %g to %g %s for a %s of this width";
  return FormatText(format, kind.sizeB.label, range.lowest, range.highest, unit, kind.name);
}

std::string SizesRefusal(const CurveRequest& request, const CurveKindRow& kind) {
  std::string refusal = SizeRefusal(kind.sizeA, request.sizeA, request.unitIsMm);
  if (refusal.empty()) refusal = SizeRefusal(kind.sizeB, request.sizeB, request.unitIsMm);
  if (refusal.empty() && kind.heights != nullptr) refusal = HeightRefusal(request, kind);
  if (refusal.empty() && kind.percentApplies)
    refusal = Refusal("Percent", request.percent, kPercentRange, "");
  return refusal;
}

// The ranges of what is drawn beside the curve, in mm and in inches.
constexpr ValueRange kOffsetMm{0.1, 1000}, kOffsetInch{0.004, 39.37};
constexpr ValueRange kFormerMm{1, 10000}, kFormerInch{0.04, 393.7};
constexpr ValueRange kDivisions{2, 999};
constexpr ValueRange kStationsMm{1, 1000}, kStationsInch{0.04, 39.37};

std::string ExtrasRefusal(const CurveRequest& request) {
  const bool mm = request.unitIsMm;
  const char* unit = mm ? " mm" : " in";
  if (request.offsets.size() > kMostOffsets)
    return FormatText("At most %zu offsets are drawn", kMostOffsets);
  for (double offset : request.offsets) {
    const std::string refusal =
        Refusal("An offset", std::fabs(offset), mm ? kOffsetMm : kOffsetInch, unit);
    if (!refusal.empty()) return refusal + " either way";
  }
  std::string refusal;
  if (request.formerBase != 0)
    refusal = Refusal("Former base", request.formerBase, mm ? kFormerMm : kFormerInch, unit);
  if (refusal.empty() && request.divisions != 0)
    refusal = Refusal("Divisions", request.divisions, kDivisions, "");
  if (refusal.empty() && request.stationSpacing != 0)
    refusal = Refusal("Station spacing", request.stationSpacing, mm ? kStationsMm : kStationsInch,
                      unit);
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
  if (refusal.empty()) refusal = ExtrasRefusal(request);
  return refusal;
}
