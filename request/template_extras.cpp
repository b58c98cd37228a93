/*
 * Gathers what a template shows besides its curve and turns the numbers into finished label and
 * cell texts. TemplateExtrasOf first has the extras computed, then words their labels, and builds
 * the station sheet only when a spacing is set. A refusal from any of these steps is returned as
 * text and ends the work, except that a failing arc length merely drops its line.
 */
#include "request/template_extras.h"

#include <cmath>
#include <cstdlib>

#include "curves/int_conversion.h"
#include "curves/units.h"
#include "output/file_text.h"
#include "request/curve_extras.h"

namespace {

// A length of the extras' labels in the window's unit: mm with one decimal,
// inches with three.
std::string LabelLength(double shown, bool unitIsMm, bool sign) {
  if (unitIsMm) return FormatText(sign ? "%+.1f mm" : "%.1f mm", shown);
  return FormatText(sign ? "%+.3f in" : "%.3f in", shown);
}

// A value of the station table: two decimals in mm; four in inches, and the
// nearest sixteenth.
std::string StationCell(double value, bool unitIsMm) {
  // A height a rounding below zero is written as 0, not -0.00.
  const int decimals = unitIsMm ? 2 : 4;
  // In mm, -0.001 prints as "-0.00"; a text made only of '-', '0' and '.' is a zero, so it is
  // printed afresh without the sign.
  std::string text = FormatText("%.*f", decimals, value);
  if (text.find_first_not_of("-0.") == std::string::npos) text = FormatText("%.*f", decimals, 0.0);
  const std::string sixteenths = unitIsMm ? std::string() : SixteenthsText(value);
  return text + (sixteenths.empty() ? "" : " (" + sixteenths + ")");
}

// The offset distance goes into its label as it stands, whereas the part length is in mm and is
// divided by kMmPerInch for an inch label. No parts line is made when there are no parts.
DrawnExtras DrawnOf(const CurveExtras& extras, const CurveRequest& request) {
  DrawnExtras drawn;
  for (const OffsetLine& offset : extras.offsets)
    drawn.offsets.push_back({offset.points, LabelLength(offset.distance, request.unitIsMm, true)});
  drawn.former = extras.former;
  for (const JointMark& m : extras.marks) drawn.marks.push_back({m.x0, m.y0, m.x1, m.y1, m.number});
  if (extras.parts > 0) {
    const double shown = request.unitIsMm ? extras.partLength : extras.partLength / kMmPerInch;
    drawn.partsLine = FormatText("%d parts of %s along the curve", extras.parts,
                                 LabelLength(shown, request.unitIsMm, false).c_str());
  }
  return drawn;
}

// "arc length 1146.6 mm" from the curve's facts, or "" without them.
std::string ArcLengthLine(const CurveRequest& request) {
  std::vector<CurveFact> facts;
  // A refusal here is not passed on: the template is still drawn, only without this line.
  if (!CurveFactsOf(request, &facts).empty()) return std::string();
  for (const CurveFact& fact : facts) {
    if (fact.name == "arc length")
      return "arc length " + LabelLength(fact.value, request.unitIsMm, false);
  }
  return std::string();
}

// Fills the sheet row by row, x first and then one cell per height, "-" where the curve has none,
// so the cells keep the order of the headings. The pages are counted last because the count needs
// the filled sheet; on that refusal the sheet stays filled, so callers must go by the returned
// text.
std::string StationSheetOf(const CurveRequest& request, StationSheet* out) {
  StationTable table;
  const std::string refusal = StationTableOf(request, &table);
  if (!refusal.empty()) return refusal;
  const bool mm = request.unitIsMm;
  const std::string unit = mm ? "mm" : "in";
  const std::string spacing = mm ? FormatText("%.2f mm", request.stationSpacing)
                                 : FormatText("%.4f in", request.stationSpacing);
  out->title = (request.title.empty() ? std::string() : request.title + ": ") +
               "station table, heights every " + spacing + ", in " + unit;
  out->columns = {"x"};
  out->columns.insert(out->columns.end(), table.columns.begin(), table.columns.end());
  for (const StationRow& row : table.rows) {
    std::vector<std::string> cells = {StationCell(row.x, mm)};
    for (const StationHeight& height : row.heights)
      cells.push_back(height.has ? StationCell(height.y, mm) : "-");
    out->rows.push_back(std::move(cells));
  }
  const int pages = StationPageCount(*out, request.paper);
  return pages > kMostStationPages ? TooManyStationPagesRefusal(pages) : std::string();
}

}  // namespace

std::string SixteenthsText(double inches) {
  int n = 0;
  // INT_MIN is turned away as well, since std::abs of it overflows.
  if (!TruncateToInt(std::round(inches * 16), &n) || n == INT_MIN) return std::string();
  const int magnitude = std::abs(n), whole = magnitude / 16;
  int numerator = magnitude % 16, denominator = 16;
  // Halving both keeps the value while reducing it: -0.5 gives n = -8, and 8/16 becomes 1/2 after
  // three rounds, so the text is "-1/2". 3.4375 gives 55, which is 3 whole and 7/16, already
  // reduced.
  while (numerator > 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  std::string text = n < 0 ? "-" : "";
  // A zero whole part is written only when there is no fraction, giving "0" but "1/2" rather than
  // "0 1/2".
  if (whole > 0 || numerator == 0) text += std::to_string(whole);
  if (numerator > 0)
    text += (whole > 0 ? " " : "") + std::to_string(numerator) + "/" + std::to_string(denominator);
  return text;
}

std::string TemplateExtrasOf(const CurveRequest& request, const CurveShape& shapeInMm,
                             TemplateExtras* out) {
  *out = TemplateExtras();
  CurveExtras extras;
  std::string refusal = CurveExtrasOf(request, shapeInMm, Pdf, &extras);
  if (!refusal.empty()) return refusal;
  out->drawn = DrawnOf(extras, request);
  // The arc length is worked out only when something else is drawn, as its line accompanies the
  // other extras.
  if (!out->drawn.Empty()) out->drawn.arcLengthLine = ArcLengthLine(request);
  if (request.stationSpacing != 0) return StationSheetOf(request, &out->stations);
  return std::string();
}
