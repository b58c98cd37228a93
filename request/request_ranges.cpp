#include "request/request_ranges.h"

#include <cmath>

#include "curves/voussoirs.h"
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

// The ranges of what is drawn beside the curve, in mm and in inches.
constexpr ValueRange kOffsetMm{0.1, 1000}, kOffsetInch{0.004, 39.37};
constexpr ValueRange kFormerMm{1, 10000}, kFormerInch{0.04, 393.7};
constexpr ValueRange kDivisions{2, 999};
constexpr ValueRange kStationsMm{1, 1000}, kStationsInch{0.04, 39.37};
// A voussoir's or a brick's thickness along the inner face, and its joint.
constexpr ValueRange kCourseMm{1, 1000}, kCourseInch{0.04, 39.37};
constexpr ValueRange kJointMm{0, 50}, kJointInch{0, 1.968};

std::string VoussoirsRefusal(int count) {
  if (count >= kMinVoussoirs && count <= kMaxVoussoirs && count % 2 == 1) return std::string();
  return FormatText("Voussoirs must be an odd number from %d to %d", kMinVoussoirs, kMaxVoussoirs);
}

// Bricks close their ring only with joints between J/2 and 2J: 0 gives none.
std::string JointRefusal(const CurveRequest& request) {
  const bool mm = request.unitIsMm;
  const std::string refusal = Refusal("Joint", request.joint, mm ? kJointMm : kJointInch, mm ? " mm" : " in");
  if (refusal.empty() && request.bricks != RingBricks::kNone && !(request.joint > 0))
    return "Joint must be above 0 for a brick mix";
  return refusal;
}

std::string OffsetsRefusal(const CurveRequest& request) {
  if (request.offsets.size() > kMostOffsets)
    return FormatText("At most %zu offsets are drawn", kMostOffsets);
  const bool mm = request.unitIsMm;
  for (double offset : request.offsets) {
    const std::string refusal =
        Refusal("An offset", std::fabs(offset), mm ? kOffsetMm : kOffsetInch, mm ? " mm" : " in");
    if (!refusal.empty()) return refusal + " either way";
  }
  return std::string();
}

// Whether a field holds its "none" (0): left unchecked by RangeRefusal.
bool Absent(const CurveRequest& request, RequestField field) {
  switch (field) {
    case RequestField::PrinterX:
    case RequestField::PrinterY:
      // A correction needs both lengths: one alone is refused as outside its range.
      return request.correction.measuredX == 0 && request.correction.measuredY == 0;
    case RequestField::Overlap:
      return request.overlap == 0;
    case RequestField::Former:
      return request.formerBase == 0;
    case RequestField::Divisions:
      return request.divisions == 0;
    case RequestField::Stations:
      return request.stationSpacing == 0;
    case RequestField::Voussoirs:
      return request.voussoirs == 0;
    case RequestField::Course:
      return request.course == 0;
    case RequestField::Joint:
      return request.voussoirs == 0 && request.course == 0 && request.bricks == RingBricks::kNone;
    default:
      return false;
  }
}

// Every field, in the order RangeRefusal checks them.
constexpr RequestField kFields[] = {
    RequestField::SizeA,      RequestField::SizeB,       RequestField::Percent,
    RequestField::ScaleWidth, RequestField::ScaleHeight, RequestField::PrinterX,
    RequestField::PrinterY,   RequestField::Overlap,     RequestField::Offsets,
    RequestField::Former,     RequestField::Divisions,   RequestField::Stations,
    RequestField::Voussoirs,  RequestField::Course,      RequestField::Joint,
};

}  // namespace

const ValueRange& SizeRange(const SizeField& field, bool unitIsMm) {
  return unitIsMm ? field.mm : field.inch;
}

std::string FieldRefusal(const CurveRequest& request, RequestField field) {
  const CurveKindRow& kind = KindRow(request.kind);
  const bool mm = request.unitIsMm;
  const char* unit = mm ? " mm" : " in";
  // The CSV curve's sizes and percent come from its points and its mode.
  const bool typed = !kind.sizesFromPoints;
  switch (field) {
    case RequestField::SizeA:
      return typed ? SizeRefusal(kind.sizeA, request.sizeA, mm) : std::string();
    case RequestField::SizeB: {
      if (!typed) return std::string();
      const std::string refusal = SizeRefusal(kind.sizeB, request.sizeB, mm);
      // The rises of a span only where the span itself is one.
      const bool rises =
          kind.heights != nullptr && SizeRefusal(kind.sizeA, request.sizeA, mm).empty();
      return refusal.empty() && rises ? HeightRefusal(request, kind) : refusal;
    }
    case RequestField::Percent:
      return typed && kind.percentApplies ? Refusal("Percent", request.percent, kPercentRange, "")
                                          : std::string();
    case RequestField::ScaleWidth:
      return Refusal("Scale width", request.scale.width, kScaleRange, "");
    case RequestField::ScaleHeight:
      return Refusal("Scale height", request.scale.height, kScaleRange, "");
    case RequestField::PrinterX:
      return PrinterXRefusal(request.correction.measuredX, kPrintOptionLabels.printerX);
    case RequestField::PrinterY:
      return PrinterYRefusal(request.correction.measuredY, kPrintOptionLabels.printerY);
    case RequestField::Overlap:
      return OverlapRefusal(request.overlap, mm, kPrintOptionLabels.overlap);
    case RequestField::Offsets:
      return OffsetsRefusal(request);
    case RequestField::Former:
      return Refusal("Former base", request.formerBase, mm ? kFormerMm : kFormerInch, unit);
    case RequestField::Divisions:
      return Refusal("Divisions", request.divisions, kDivisions, "");
    case RequestField::Stations:
      return Refusal("Station spacing", request.stationSpacing, mm ? kStationsMm : kStationsInch,
                     unit);
    case RequestField::Voussoirs:
      return VoussoirsRefusal(request.voussoirs);
    case RequestField::Course:
      return Refusal("Course", request.course, mm ? kCourseMm : kCourseInch, unit);
    case RequestField::Joint:
      return JointRefusal(request);
  }
  return std::string();
}

std::string RangeRefusal(const CurveRequest& request) {
  for (RequestField field : kFields) {
    if (Absent(request, field)) continue;
    const std::string refusal = FieldRefusal(request, field);
    if (!refusal.empty()) return refusal;
  }
  return std::string();
}
