// The tables at the end of a PostScript or PDF template (the station table,
// the voussoirs'), each on landscape pages of its own, each page with its
// table's title line, the column heads and as many rows as fit, the rows in
// their order. Positions in mm from the landscape page's lower left corner.
#pragma once

#include <string>
#include <vector>

#include "pages/page_settings.h"
#include "pages/paper.h"
#include "render/pdf_writer.h"
#include "render/plot_stream.h"

// One table.
struct TableSheet {
  std::string title;                       // "Station table: ..., in mm"
  std::vector<std::string> columns;        // "x", "curve", "offset +18.00", ...
  std::vector<std::vector<std::string>> rows;  // one text per column
  bool Empty() const { return columns.empty(); }
};

// The tables a template ends with, in order; an empty one takes no page.
struct StationSheet {
  std::vector<TableSheet> tables;
  bool Empty() const;
};

// The most pages a table is written on.
constexpr int kMostStationPages = 400;

// The pages one table needs on the paper; 0 for an empty table.
int TablePageCount(const TableSheet& table, const Paper& paper);
// The pages all the tables need.
int StationPageCount(const StationSheet& tables, const Paper& paper);

// The refusal of a table longer than kMostStationPages: "The station table
// needs %d pages; at most 400 are written: choose a wider station spacing".
std::string TooManyStationPagesRefusal(int pages);

// The title line of each of the tables' pages, in order: its table's title,
// and " (page N of M)" where that takes more than one; none for an empty
// table.
std::vector<std::string> StationTitleLines(const StationSheet& tables, const Paper& paper);

// Draws page `page` (from 0) of the tables in the current units, which are
// mm from the landscape page's lower left corner.
void DrawStationPage(PlotStream& stream, const StationSheet& tables, const Paper& paper, int page);

// The tables' pages of a PostScript document on the settings' paper, each
// opened with their correction (pages/page_opening.h) and shown; any page
// still open is shown first.
void WritePSStationPages(PlotStream& stream, const StationSheet& table,
                         const PageSettings& settings);

// The tables' pages of a PDF document, likewise, page i's content stream as
// object contents[i] (StationPageCount of them).
void WritePDFStationPages(PdfWriter* writer, const StationSheet& table,
                          const PageSettings& settings, const int contents[]);
