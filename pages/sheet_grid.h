// The arithmetic of the tiled layout: a drawing larger than the paper is
// printed on a grid of sheets whose windows overlap. Lengths are mm of the
// drawing, x to the right and y upward (the curve's own coordinates); the
// sheets are the paper's landscape pages, or all of them upright. A roll's
// sheets are pages cut from it as long as the drawing needs (RollSheetPaper),
// so that a drawing no wider than the roll is printed on one page.
//
// Each sheet has a window: margins of kSheetMarginSide on the left, right and
// top and kSheetMarginBottom at the bottom. Neighbouring windows share the
// grid's overlap of the drawing (kSheetOverlap unless asked otherwise). The region runs kRegionMargin beyond the
// curve on every side, and the grid is the fewest columns and rows that
// cover it, centred on it. Columns count from 0 at the left, rows from 0 at
// the bottom; a sheet's name has its column numbered from 1 at the left and
// its row lettered from A at the top: the top left sheet is A1.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "pages/page_settings.h"
#include "pages/paper.h"

constexpr double kSheetMarginSide = 10;    // left, right and top
constexpr double kSheetMarginBottom = 25;  // room for the sheet's labels
constexpr double kSheetOverlap = kDefaultOverlapMm;
constexpr double kRegionMargin = 10;
// The most sheets a tiled file holds.
constexpr int kMaxSheets = 500;

// A sheet's page in mm of the drawing: the paper standing landscape or
// upright, its sides divided by the printer correction's factors along them
// (pages/printer_correction.h), so that the corrected page fills the paper.
struct SheetPage {
  double across, up;
  bool upright;
};
SheetPage SheetPageOf(const Paper& paper, bool upright, const PrinterCorrection& correction);

// The paper every sheet over the region of bounds is printed on: the
// settings' paper, or for a roll the page cut from it (pages/paper.h
// RollPage) for the fewest sheets of at most kRollLongestMm along the roll
// that cover the region, each as long as an equal share of it needs, with
// the settings' overlap, correction and margins (x runs along the roll on
// landscape sheets, y on upright ones).
Paper RollSheetPaper(const PointBounds& bounds, const PageSettings& settings, bool upright);

struct SheetGrid {
  double windowWidth;   // of every sheet
  double windowHeight;
  double left;          // the lower left corner of column 0, row 0
  double bottom;
  // Whole numbers, held as doubles so that no curve can overflow them.
  double columns;
  double rows;
  double overlap = kSheetOverlap;  // the strip neighbouring windows share
  SheetPage page;                  // every sheet's
  Paper paper;                     // what every sheet is printed on
  // The distance from one column (row) to the next: the window less the overlap.
  double StepX() const { return windowWidth - overlap; }
  double StepY() const { return windowHeight - overlap; }
};

// The grid of landscape sheets over a drawing whose points lie within bounds
// (a roll's page cut for them, with the default overlap).
SheetGrid GridOver(const PointBounds& bounds, const Paper& paper);
// The grid of sheets of `page` whose windows share `overlap` mm (positive,
// below the windows' sides).
SheetGrid GridOver(const PointBounds& bounds, const SheetPage& page, double overlap);

struct SheetWindow {
  double left, bottom, right, top;
};
// The window of the sheet in column c and row r (from 0 at the bottom).
SheetWindow WindowOf(const SheetGrid& grid, int column, int row);

// Letters of the row that is rowFromTop rows below the top (0 is "A"): A to
// Z, then AA, AB, ... as spreadsheet columns are named.
std::string RowLetters(int rowFromTop);
// "B3": the row's letters and the column's number; row counts from the bottom.
std::string SheetName(const SheetGrid& grid, int column, int row);

// The sheets on which some part of a polyline (at least one point) lies,
// window edges included.
struct SheetCount {
  // How many sheets hold part of the curve. Exact for every curve but one
  // whose counting would pass kCountingWork steps or kMostCountedPieces
  // pieces (only a curve that crosses thousands of sheets again and again);
  // then the grid's longer side, which is a lower bound, since a connected
  // curve crosses every column and row.
  double sheets = 0;
  // When the count is exact and at most kMaxSheets: holds[row * columns +
  // column]; else empty.
  std::vector<bool> holds;
};
constexpr double kCountingWork = 5e7;
// A piece: the rows of one column that one stretch of the curve meets.
constexpr std::size_t kMostCountedPieces = 2000000;
SheetCount CountSheets(const SheetGrid& grid, const CurvePoints& polyline);

// The grid over polyline for the settings' paper, correction, overlap and
// orientation: landscape, upright, or of the two whichever holds fewer
// printed sheets (landscape on a tie); its sheet count in *count.
SheetGrid GridFor(const CurvePoints& polyline, const PageSettings& settings, SheetCount* count);

// The bounds of all the polylines' points (at least one polyline, none null;
// the empty ones after the first left out).
PointBounds BoundsOfAll(const std::vector<const CurvePoints*>& polylines);
// The sheets on which some part of any of the polylines (none null) lies:
// the union of their CountSheets, or the largest of those counts when one is
// not exact or over kMaxSheets (then no holds).
SheetCount CountSheetsOfAll(const SheetGrid& grid, const std::vector<const CurvePoints*>& polylines);
// GridFor over the polylines together (at least one, none null): the grid
// covers the union of their bounds, and a sheet holds part of the drawing
// when it holds part of any.
SheetGrid GridForAll(const std::vector<const CurvePoints*>& polylines,
                     const PageSettings& settings, SheetCount* count);

// For each column, the segments i (from point i to i + 1) of the polyline
// whose x range meets the column's windows widened by margin on either side,
// in order. For a grid whose columns fit an int, as every written one does.
std::vector<std::vector<int>> SegmentsByColumn(const SheetGrid& grid, const CurvePoints& polyline,
                                               double margin);

// Whether the segment from (x0, y0) to (x1, y1) meets the window; if so, the
// part of it within the window in *clipped (x0, y0, x1, y1).
bool ClipToWindow(const SheetWindow& window, double x0, double y0, double x1, double y1,
                  double clipped[4]);

// Whether (x, y) lies in the window, its edges included.
inline bool InWindow(const SheetWindow& w, double x, double y) {
  return x >= w.left && x <= w.right && y >= w.bottom && y <= w.top;
}

// The segments 0 to points - 2 of a polyline of `points` points.
std::vector<int> AllSegments(int points);

// The runs of the polyline's `segments` (i: from point i to point i + 1, in
// ascending order) within the window, each crossing of its edge
// interpolated: point(x, y, starts) for each point of each run in turn,
// starts true at a run's first point. Consecutive segments that stay inside
// make one run.
template <typename Point>
void ForEachPointWithin(const double* x, const double* y, const std::vector<int>& segments,
                        const SheetWindow& window, Point&& point) {
  int previous = -2;
  bool open = false;
  for (int i : segments) {
    double part[4];
    if (!ClipToWindow(window, x[i], y[i], x[i + 1], y[i + 1], part)) {
      open = false;
      continue;
    }
    if (!open || i != previous + 1 || !InWindow(window, x[i], y[i])) point(part[0], part[1], true);
    point(part[2], part[3], false);
    previous = i;
    open = InWindow(window, x[i + 1], y[i + 1]);
  }
}

// Where drawing coordinates land on a page, in page mm: x' = originX +
// scale·x, y' = originY + scale·y.
struct PageMap {
  double originX = 0, originY = 0, scale = 1;
  double X(double x) const { return originX + scale * x; }
  double Y(double y) const { return originY + scale * y; }
};
