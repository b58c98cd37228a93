// The tables at the end of a PostScript or PDF template (the station table,
// the measured points' distances), one after another as pages: landscape
// pages of the paper, each with the table's title line, its column heads and
// as many rows as fit, the rows in their order. Positions in mm from the
// landscape page's lower left corner.
#pragma once

#include <string>
#include <vector>

#include "pages/page_settings.h"
#include "pages/paper.h"
#include "render/pdf_writer.h"
#include "render/plot_stream.h"

// One table: a station table, or the measured points'.
struct StationSheet {
  std::string title;                       // "Station table: ..., in mm"
  std::vector<std::string> columns;        // "x", "curve", "offset +18.00", ...
  std::vector<std::vector<std::string>> rows;  // one text per column
  bool Empty() const { return columns.empty(); }
};

// The most pages a table is written on.
constexpr int kMostStationPages = 400;

// The pages the table needs on the paper; 0 for an empty table, INT_MAX for
// one that needs more.
int StationPageCount(const StationSheet& table, const Paper& paper);
// The pages all the tables need, one after another, at most INT_MAX.
int TablePageCount(const std::vector<StationSheet>& tables, const Paper& paper);

// The refusal of a table longer than kMostStationPages: "The station table
// needs %d pages; at most 400 are written: choose a wider station spacing".
std::string TooManyStationPagesRefusal(int pages);

// The same for the measured points' table: "The table of measured points
// needs %d pages; at most 400 are written: write DXF, SVG or CSV, or fit
// fewer points".
std::string TooManyPointPagesRefusal(int pages);

// The title line of each of the table's pages, in order: its title, and
// " (page N of M)" where it takes more than one; none for an empty table.
std::vector<std::string> StationTitleLines(const StationSheet& table, const Paper& paper);
// The same of every table, one after another.
std::vector<std::string> TableTitleLines(const std::vector<StationSheet>& tables, const Paper& paper);

// Draws page `page` (from 0) of the table in the current units, which are mm
// from the landscape page's lower left corner.
void DrawStationPage(PlotStream& stream, const StationSheet& table, const Paper& paper, int page);

// The tables' pages of a PostScript document on the settings' paper, each
// opened with their correction (pages/page_opening.h) and shown; any page
// still open is shown first when there is a table page.
void WritePSTablePages(PlotStream& stream, const std::vector<StationSheet>& tables,
                       const PageSettings& settings);

// The tables' pages of a PDF document, likewise, page i's content stream as
// object contents[i] (TablePageCount of them).
void WritePDFTablePages(PdfWriter* writer, const std::vector<StationSheet>& tables,
                        const PageSettings& settings, const int contents[]);
