#include "request/template_extras.h"

#include <cmath>
#include <cstdlib>

#include "curves/int_conversion.h"
#include "curves/units.h"
#include "output/file_text.h"
#include "output/number_format.h"
#include "request/request_drawing.h"

namespace {

// A value of the station table: two decimals in mm; four in inches, and the
// nearest sixteenth.
std::string StationCell(double value, bool unitIsMm) {
  const int decimals = unitIsMm ? 2 : 4;
  const std::string text = FormatText("%.*f", decimals, SignlessWhenZero(value, decimals));
  const std::string sixteenths = unitIsMm ? std::string() : SixteenthsText(value);
  return text + (sixteenths.empty() ? "" : " (" + sixteenths + ")");
}

// A measured point's distance: signed, as StationCell otherwise, without the
// sixteenths, which would round nearly every distance to nothing.
std::string DistanceCell(double value, bool unitIsMm) {
  const int decimals = unitIsMm ? 2 : 4;
  const bool zero = std::fabs(value) < 0.5 * std::pow(10.0, -decimals);
  return FormatText(zero ? "%.*f" : "%+.*f", decimals, zero ? 0.0 : value);
}

// The heading of a table: the title, when there is one, leads.
std::string TableTitle(const CurveRequest& request, const std::string& what) {
  return (request.title.empty() ? std::string() : request.title + ": ") + what;
}

// The station table's cells, or the refusal of a table of too many pages.
std::string StationSheetOf(const CurveRequest& request, const StationTable& table,
                           StationSheet* out) {
  const bool mm = request.unitIsMm;
  const std::string unit = mm ? "mm" : "in";
  const std::string spacing = mm ? FormatText("%.2f mm", request.stationSpacing)
                                 : FormatText("%.4f in", request.stationSpacing);
  out->title = TableTitle(request, "station table, heights every " + spacing + ", in " + unit);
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

// The voussoirs' table as cells: their number (K for the key), lengths as
// the station table's, the joint's angle in degrees. At most
// kMaxVoussoirs rows: fewer pages than kMostStationPages.
StationSheet VoussoirSheetOf(const CurveRequest& request, const VoussoirTable& table) {
  const bool mm = request.unitIsMm;
  StationSheet sheet;
  sheet.title = TableTitle(
      request, FormatText("%zu voussoirs, course %s, joint %s, in %s", table.rows.size(),
                          StationCell(table.course, mm).c_str(),
                          StationCell(table.joint, mm).c_str(), mm ? "mm" : "in"));
  sheet.columns = {"voussoir", "inner length", "outer length", "straight joint",
                   "joint angle (degrees)"};
  for (const VoussoirRow& row : table.rows) {
    sheet.rows.push_back({VoussoirName(row.number, row.key), StationCell(row.innerLength, mm),
                          StationCell(row.outerLength, mm), StationCell(row.straightJoint, mm),
                          FormatText("%.2f", SignlessWhenZero(row.jointAngle, 2))});
  }
  return sheet;
}

// The measured points' cells, numbered as their crosses, with the root mean
// square and the largest of their distances in the title; or the refusal of
// a table of too many pages.
std::string PointSheetOf(const CurveRequest& request, const std::vector<MeasuredPoint>& points,
                         StationSheet* out) {
  const bool mm = request.unitIsMm;
  double squares = 0, largest = 0;
  std::size_t farthest = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double distance = std::fabs(points[i].distance);
    squares += distance * distance;
    if (distance > largest) {
      largest = distance;
      farthest = i;
    }
  }
  const double rms = std::sqrt(squares / static_cast<double>(points.size()));
  const int decimals = mm ? 2 : 4;
  out->title = TableTitle(
      request, FormatText("measured points in %s: rms %.*f, largest %.*f at point %zu",
                          mm ? "mm" : "in", decimals, rms, decimals, largest, farthest + 1));
  out->columns = {"point", "x", "y", "distance (+ outside)"};
  for (std::size_t i = 0; i < points.size(); ++i)
    out->rows.push_back({std::to_string(i + 1), StationCell(points[i].x, mm),
                         StationCell(points[i].y, mm), DistanceCell(points[i].distance, mm)});
  const int pages = StationPageCount(*out, request.paper);
  return pages > kMostStationPages ? TooManyPointPagesRefusal(pages) : std::string();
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

std::string TemplateDrawingOf(const CurveRequest& request, const CurveShape& shapeInMm,
                              TemplateDrawing* out) {
  *out = TemplateDrawing();
  const std::string refusal = DrawingOfShape(request, shapeInMm, kTemplateRule, &out->drawing);
  if (!refusal.empty()) return refusal;
  const Drawing& drawing = out->drawing;
  if (!drawing.stations.Empty()) {
    out->tables.emplace_back();
    const std::string tooLong = StationSheetOf(request, drawing.stations, &out->tables.back());
    if (!tooLong.empty()) return tooLong;
  }
  if (!drawing.measured.empty()) {
    out->tables.emplace_back();
    const std::string tooLong = PointSheetOf(request, drawing.measured, &out->tables.back());
    if (!tooLong.empty()) return tooLong;
  }
  // The voussoirs' table is the last.
  if (!drawing.voussoirs.Empty()) out->tables.push_back(VoussoirSheetOf(request, drawing.voussoirs));
  return std::string();
}
