#include "request/request_ranges.h"

#include "output/file_text.h"

namespace {

struct ValueRange {
  double low, high;
};

constexpr ValueRange kSizeAMm{1, 10000};
constexpr ValueRange kSizeBMm{0.01, 10000};
constexpr ValueRange kSizeAInch{0.04, 393.7};
constexpr ValueRange kSizeBInch{0.03, 393.7};
constexpr ValueRange kPercent{100, 1000};
constexpr ValueRange kScale{0.1, 2};

// "" when value lies within range, else its refusal; unit (" mm", " in", or
// "" for a plain number) follows the bounds.
std::string Refusal(const char* field, double value, const ValueRange& range, const char* unit) {
  if (value >= range.low && value <= range.high) return std::string();
  return FormatText("%s must be from %g to %g%s", field, range.low, range.high, unit);
}

std::string SizesRefusal(const CurveRequest& request) {
  const bool cycloid = request.kind == Cycloid;
  const char* unit = request.unitIsMm ? " mm" : " in";
  std::string refusal = Refusal(cycloid ? "Width" : "Length", request.sizeA,
                                request.unitIsMm ? kSizeAMm : kSizeAInch, unit);
  if (refusal.empty()) {
    refusal = Refusal(cycloid ? "Height" : "Depth", request.sizeB,
                      request.unitIsMm ? kSizeBMm : kSizeBInch, unit);
  }
  if (refusal.empty()) refusal = Refusal("Percent", request.percent, kPercent, "");
  return refusal;
}

}  // namespace

std::string RangeRefusal(const CurveRequest& request) {
  std::string refusal = request.kind == CsvCurve ? std::string() : SizesRefusal(request);
  if (refusal.empty()) refusal = Refusal("Scale width", request.scale.width, kScale, "");
  if (refusal.empty()) refusal = Refusal("Scale height", request.scale.height, kScale, "");
  return refusal;
}
