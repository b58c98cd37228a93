/*
 * Sets tables of text on landscape pages that end a PostScript or PDF document. StationPageCount
 * decides how a table divides into pages; the title lines, the drawing and both writers take their
 * page numbers from it, so they agree. DrawStationPage draws in mm and leaves the document alone:
 * the two writers open and end each page around it.
 */
#include "pages/station_pages.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "output/file_text.h"
#include "pages/page_opening.h"

namespace {

// The page's margins, the lines' type and spacing, mm.
constexpr double kMargin = 15;
constexpr double kTitleType = 5;
constexpr double kRowType = 3.2;
constexpr double kRowStep = 5;
// The column heads lie this far under the title, the first row as far under them.
constexpr double kHeadDrop = 10;
constexpr double kFirstRowDrop = 7;
constexpr float kRuleWidth = 0.2f;

double PageLongMm(const Paper& paper) { return PageLongPt(paper) / kPointsPerMm; }
double PageShortMm(const Paper& paper) { return PageShortPt(paper) / kPointsPerMm; }

// The table's width from its left margin: the page's, but no wider than on
// A3, so that on A0 or a roll a row's cells stay near enough to read along.
double TableWidthMm(const Paper& paper) {
  return std::min(PageLongMm(paper), PageLongMm(A3)) - 2 * kMargin;
}

// Rows that fit under the heads of one page: always at least one.
int RowsPerPage(const Paper& paper) {
  // The last row may stand on the bottom margin itself, so n whole steps give n + 1 rows. A page
  // 210 mm high leaves 210 - 30 - 5 - 10 - 7 = 158 mm: 31 steps, 32 rows, the last at 18 mm. Very
  // low paper makes the room negative; the max then gives 1, so callers can divide by the result.
  const double room = PageShortMm(paper) - 2 * kMargin - kTitleType - kHeadDrop - kFirstRowDrop;
  return std::max(1, static_cast<int>(std::floor(room / kRowStep)) + 1);
}

void DrawCells(PlotStream& stream, const std::vector<std::string>& cells, double y,
               double columnWidth) {
  for (std::size_t c = 0; c < cells.size(); ++c)
    PlotText(stream, kMargin + static_cast<double>(c) * columnWidth, y, kRowType, cells[c]);
}

}  // namespace

int StationPageCount(const StationSheet& table, const Paper& paper) {
  if (table.Empty()) return 0;
  const std::size_t perPage = static_cast<std::size_t>(RowsPerPage(paper));
  // Rounds up: at 32 rows a page, 64 rows take 95 / 32 = 2 pages and 65 take 3. A table with heads
  // but no rows still gets one page.
  const std::size_t pages = std::max<std::size_t>(1, (table.rows.size() + perPage - 1) / perPage);
  // The whole count, for the refusal to name; the cap keeps the int sound
  // whatever a table holds (curves/curve_measure.h bounds its stations).
  return static_cast<int>(std::min<std::size_t>(pages, INT_MAX));
}

int TablePageCount(const std::vector<StationSheet>& tables, const Paper& paper) {
  long long pages = 0;
  // One count can be as large as INT_MAX, so two could overflow an int; the sum is kept wide and
  // capped at the end.
  for (const StationSheet& table : tables) pages += StationPageCount(table, paper);
  return static_cast<int>(std::min<long long>(pages, INT_MAX));
}

std::string TooManyStationPagesRefusal(int pages) {
  return FormatText("The station table needs %d pages; at most %d are written: choose a wider "
                    "station spacing",
                    pages, kMostStationPages);
}

std::string TooManyPointPagesRefusal(int pages) {
  return FormatText("The table of measured points needs %d pages; at most %d are written: write "
                    "DXF, SVG or CSV, or fit fewer points",
                    pages, kMostStationPages);
}

namespace {

// Shared by StationTitleLines and DrawStationPage, so that the lines listed are the lines drawn.
// page counts from 0 but is printed from 1.
std::string StationTitleLine(const StationSheet& table, int page, int pages) {
  return table.title + (pages > 1 ? FormatText(" (page %d of %d)", page + 1, pages) : std::string());
}

}  // namespace

std::vector<std::string> StationTitleLines(const StationSheet& table, const Paper& paper) {
  const int pages = StationPageCount(table, paper);
  std::vector<std::string> lines;
  for (int page = 0; page < pages; ++page) lines.push_back(StationTitleLine(table, page, pages));
  return lines;
}

std::vector<std::string> TableTitleLines(const std::vector<StationSheet>& tables, const Paper& paper) {
  std::vector<std::string> lines;
  for (const StationSheet& table : tables)
    for (std::string& line : StationTitleLines(table, paper)) lines.push_back(std::move(line));
  return lines;
}

void DrawStationPage(PlotStream& stream, const StationSheet& table, const Paper& paper, int page) {
  const int pages = StationPageCount(table, paper);
  const double top = PageShortMm(paper) - kMargin;
  PlotText(stream, kMargin, top - kTitleType, kTitleType, StationTitleLine(table, page, pages));
  const double headY = top - kTitleType - kHeadDrop;
  // The columns share the width equally, however long their texts: 267 mm over 3 columns is 89 mm
  // each. The max avoids a division by zero.
  const double columnWidth =
      TableWidthMm(paper) / static_cast<double>(std::max<std::size_t>(1, table.columns.size()));
  DrawCells(stream, table.columns, headY, columnWidth);
  PlotSaveState(stream);
  PlotLineWidth(stream, kRuleWidth);
  PlotMoveTo(stream, kMargin, headY - 2);
  PlotLineTo(stream, kMargin + TableWidthMm(paper), headY - 2);
  PlotStroke(stream);
  PlotRestoreState(stream);
  const std::size_t perPage = static_cast<std::size_t>(RowsPerPage(paper));
  // At 32 rows a page, page 2 of a table of 70 rows draws rows 64 to 69.
  const std::size_t first = static_cast<std::size_t>(page) * perPage;
  const std::size_t last = std::min(table.rows.size(), first + perPage);
  double y = headY - kFirstRowDrop;
  for (std::size_t r = first; r < last; ++r, y -= kRowStep)
    DrawCells(stream, table.rows[r], y, columnWidth);
}

void WritePSTablePages(PlotStream& stream, const std::vector<StationSheet>& tables,
                       const PageSettings& settings) {
  const Paper& paper = settings.paper;
  // Returns before touching an open page, so that without table pages pageOpen stays as the
  // curve's layout left it.
  if (TablePageCount(tables, paper) == 0) return;
  if (stream.pageOpen) WritePSPageEnd(stream);
  stream.pageOpen = false;
  for (const StationSheet& table : tables) {
    const int pages = StationPageCount(table, paper);
    for (int page = 0; page < pages; ++page) {
      OpenPage(stream, {paper, false, CorrectedBy(settings.correction)});
      DrawStationPage(stream, table, paper, page);
      WritePSPageEnd(stream);
    }
  }
}

void WritePDFTablePages(PdfWriter* writer, const std::vector<StationSheet>& tables,
                        const PageSettings& settings, const int contents[]) {
  PlotStream stream = PDFContentStream(writer);
  const Paper& paper = settings.paper;
  int next = 0;
  for (const StationSheet& table : tables) {
    const int pages = StationPageCount(table, paper);
    for (int page = 0; page < pages; ++page) {
      OpenPage(stream, {paper, false, CorrectedBy(settings.correction), writer, contents[next++]});
      // A PDF content stream starts in points and each page has its own, so the scale to mm is set
      // anew after every OpenPage.
      PlotScale(stream, kPointsPerMm);
      DrawStationPage(stream, table, paper, page);
      PDFEndStream(writer);
    }
  }
}
