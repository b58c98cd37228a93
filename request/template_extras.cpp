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

// The station table's cells, or the refusal of a table of too many pages.
std::string StationSheetOf(const CurveRequest& request, const StationTable& table,
                           TableSheet* out) {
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
  const int pages = TablePageCount(*out, request.paper);
  return pages > kMostStationPages ? TooManyStationPagesRefusal(pages) : std::string();
}

// The voussoirs' table as cells: their number (K for the key), lengths as
// the station table's, the joint's angle in degrees. At most
// kMaxVoussoirs rows: fewer pages than kMostStationPages.
TableSheet VoussoirSheetOf(const CurveRequest& request, const VoussoirTable& table) {
  const bool mm = request.unitIsMm;
  TableSheet sheet;
  sheet.title = (request.title.empty() ? std::string() : request.title + ": ") +
                FormatText("%zu voussoirs, course %s, joint %s, in %s", table.rows.size(),
                           StationCell(table.course, mm).c_str(),
                           StationCell(table.joint, mm).c_str(), mm ? "mm" : "in");
  sheet.columns = {"voussoir", "inner length", "outer length", "straight joint",
                   "joint angle (degrees)"};
  for (const VoussoirRow& row : table.rows) {
    sheet.rows.push_back({VoussoirName(row.number, row.key), StationCell(row.innerLength, mm),
                          StationCell(row.outerLength, mm), StationCell(row.straightJoint, mm),
                          FormatText("%.2f", SignlessWhenZero(row.jointAngle, 2))});
  }
  return sheet;
}

}  // namespace

std::string SixteenthsText(double inches) {
  int n = 0;
  if (!TruncateToInt(std::round(inches * 16), &n) || n == INT_MIN) return std::string();
  const int magnitude = std::abs(n), whole = magnitude / 16;
  int numerator = magnitude % 16, denominator = 16;
  while (numerator > 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  std::string text = n < 0 ? "-" : "";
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
  if (!out->drawing.voussoirs.Empty())
    out->stations.tables.push_back(VoussoirSheetOf(request, out->drawing.voussoirs));
  if (out->drawing.stations.Empty()) return std::string();
  out->stations.tables.insert(out->stations.tables.begin(), TableSheet());
  return StationSheetOf(request, out->drawing.stations, &out->stations.tables.front());
}
