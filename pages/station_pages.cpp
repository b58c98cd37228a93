#include "pages/station_pages.h"

#include <algorithm>
#include <climits>
#include <cmath>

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
  const double room = PageShortMm(paper) - 2 * kMargin - kTitleType - kHeadDrop - kFirstRowDrop;
  return std::max(1, static_cast<int>(std::floor(room / kRowStep)) + 1);
}

void DrawCells(PlotStream& stream, const std::vector<std::string>& cells, double y,
               double columnWidth) {
  for (std::size_t c = 0; c < cells.size(); ++c)
    PlotText(stream, kMargin + static_cast<double>(c) * columnWidth, y, kRowType, cells[c]);
}

}  // namespace

bool StationSheet::Empty() const {
  for (const TableSheet& table : tables)
    if (!table.Empty()) return false;
  return true;
}

int TablePageCount(const TableSheet& table, const Paper& paper) {
  if (table.Empty()) return 0;
  const std::size_t perPage = static_cast<std::size_t>(RowsPerPage(paper));
  const std::size_t pages = std::max<std::size_t>(1, (table.rows.size() + perPage - 1) / perPage);
  // The whole count, for the refusal to name; the cap keeps the int sound
  // whatever a table holds (curves/curve_measure.h bounds its stations).
  return static_cast<int>(std::min<std::size_t>(pages, INT_MAX));
}

int StationPageCount(const StationSheet& tables, const Paper& paper) {
  int pages = 0;
  // Capped as each table's count, so that the sum stays an int.
  for (const TableSheet& table : tables.tables)
    pages += std::min(TablePageCount(table, paper), INT_MAX - pages);
  return pages;
}

std::string TooManyStationPagesRefusal(int pages) {
  return FormatText("The station table needs %d pages; at most %d are written: choose a wider "
                    "station spacing",
                    pages, kMostStationPages);
}

namespace {

std::string StationTitleLine(const TableSheet& table, int page, int pages) {
  return table.title + (pages > 1 ? FormatText(" (page %d of %d)", page + 1, pages) : std::string());
}

// The table that page `page` of the tables shows, and its page in it.
const TableSheet* TableOfPage(const StationSheet& tables, const Paper& paper, int* page) {
  for (const TableSheet& table : tables.tables) {
    const int pages = TablePageCount(table, paper);
    if (*page < pages) return &table;
    *page -= pages;
  }
  return nullptr;
}

void DrawTablePage(PlotStream& stream, const TableSheet& table, const Paper& paper, int page) {
  const int pages = TablePageCount(table, paper);
  const double top = PageShortMm(paper) - kMargin;
  PlotText(stream, kMargin, top - kTitleType, kTitleType, StationTitleLine(table, page, pages));
  const double headY = top - kTitleType - kHeadDrop;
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
  const std::size_t first = static_cast<std::size_t>(page) * perPage;
  const std::size_t last = std::min(table.rows.size(), first + perPage);
  double y = headY - kFirstRowDrop;
  for (std::size_t r = first; r < last; ++r, y -= kRowStep)
    DrawCells(stream, table.rows[r], y, columnWidth);
}

}  // namespace

std::vector<std::string> StationTitleLines(const StationSheet& tables, const Paper& paper) {
  std::vector<std::string> lines;
  for (const TableSheet& table : tables.tables) {
    const int pages = TablePageCount(table, paper);
    for (int page = 0; page < pages; ++page) lines.push_back(StationTitleLine(table, page, pages));
  }
  return lines;
}

void DrawStationPage(PlotStream& stream, const StationSheet& tables, const Paper& paper, int page) {
  int inTable = page;
  const TableSheet* table = TableOfPage(tables, paper, &inTable);
  if (table != nullptr) DrawTablePage(stream, *table, paper, inTable);
}

void WritePSStationPages(PlotStream& stream, const StationSheet& table,
                         const PageSettings& settings) {
  const Paper& paper = settings.paper;
  const int pages = StationPageCount(table, paper);
  if (pages == 0) return;
  if (stream.pageOpen) WritePSPageEnd(stream);
  stream.pageOpen = false;
  for (int page = 0; page < pages; ++page) {
    OpenPage(stream, {paper, false, CorrectedBy(settings.correction)});
    DrawStationPage(stream, table, paper, page);
    WritePSPageEnd(stream);
  }
}

void WritePDFStationPages(PdfWriter* writer, const StationSheet& table,
                          const PageSettings& settings, const int contents[]) {
  PlotStream stream = PDFContentStream(writer);
  const Paper& paper = settings.paper;
  const int pages = StationPageCount(table, paper);
  for (int page = 0; page < pages; ++page) {
    OpenPage(stream, {paper, false, CorrectedBy(settings.correction), writer, contents[page]});
    PlotScale(stream, kPointsPerMm);
    DrawStationPage(stream, table, paper, page);
    PDFEndStream(writer);
  }
}
