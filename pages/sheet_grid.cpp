#include "pages/sheet_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The rows of one column that a piece of the curve meets, lo to hi.
struct ColumnRows {
  double column;
  double lo, hi;
};

// Column indices up to here step exactly in doubles.
constexpr double kMostExactIndex = 4503599627370496.0;  // 2^52

// The column (row) windows that meet [from, to], as the first and last index
// clamped to the grid: window i spans start + i·step to that + size.
void IndicesMeeting(double from, double to, double start, double step, double size,
                    double count, double* first, double* last) {
  *first = std::max(0.0, std::ceil((from - start - size) / step));
  *last = std::min(count - 1, std::floor((to - start) / step));
}

// A stretch of one axis where IndicesMeeting gives a single index: any range
// from..to inside it meets window `index` and no other. It lies between the
// neighbouring windows' ends, drawn in by a slack far above the rounding of
// coordinates of that size, so the two computations cannot disagree.
struct LoneSpan {
  double from = 1, to = 0;  // empty at first
  double index = -1;
  bool Holds(double lo, double hi) const { return lo >= from && hi <= to; }
};

LoneSpan LoneSpanOf(double index, double start, double step, double size) {
  const double slack = 1e-9 * (std::fabs(start) + std::fabs(index) * step + size + 1);
  return {start + (index - 1) * step + size + slack, start + (index + 1) * step - slack, index};
}

// Adds the rows lo..hi of a column, joined to the last piece when they touch
// it (consecutive segments mostly stay in one column).
void AddPiece(std::vector<ColumnRows>& pieces, double column, double lo, double hi) {
  if (!pieces.empty()) {
    ColumnRows& last = pieces.back();
    if (last.column == column && lo <= last.hi + 1 && hi >= last.lo - 1) {
      last.lo = std::min(last.lo, lo);
      last.hi = std::max(last.hi, hi);
      return;
    }
  }
  pieces.push_back({column, lo, hi});
}

// The pieces of every segment; false when that passes the work bounds. A
// segment inside one sheet's window and no other's adds that sheet without
// the search, as the search would: nearly every segment of a long curve.
bool PiecesOf(const SheetGrid& grid, const CurvePoints& polyline,
              std::vector<ColumnRows>* pieces) {
  double work = 0;
  LoneSpan loneColumn, loneRow;
  const int segments = std::max(polyline.count - 1, 1);
  for (int i = 0; i < segments; ++i) {
    const int j = std::min(i + 1, polyline.count - 1);
    const double p[2] = {polyline.x[i], polyline.y[i]};
    const double q[2] = {polyline.x[j], polyline.y[j]};
    if (loneColumn.Holds(std::min(p[0], q[0]), std::max(p[0], q[0])) &&
        loneRow.Holds(std::min(p[1], q[1]), std::max(p[1], q[1]))) {
      work += 1;
      if (!(work <= kCountingWork)) return false;
      AddPiece(*pieces, loneColumn.index, loneRow.index, loneRow.index);
      if (pieces->size() > kMostCountedPieces) return false;
      continue;
    }
    double first = 0, last = -1;
    IndicesMeeting(std::min(p[0], q[0]), std::max(p[0], q[0]), grid.left, grid.StepX(),
                   grid.windowWidth, grid.columns, &first, &last);
    if (!(last <= kMostExactIndex)) return false;
    const double columns = std::max(0.0, last - first + 1);
    work += columns;
    if (!(work <= kCountingWork)) return false;
    loneColumn = columns == 1 ? LoneSpanOf(first, grid.left, grid.StepX(), grid.windowWidth)
                              : LoneSpan();
    loneRow = LoneSpan();
    for (long k = 0; k < static_cast<long>(columns); ++k) {
      const double column = first + static_cast<double>(k);
      const double left = grid.left + column * grid.StepX();
      // The column's slab, unbounded in y.
      const SheetWindow slab = {left, -std::numeric_limits<double>::infinity(),
                                left + grid.windowWidth, std::numeric_limits<double>::infinity()};
      double part[4];
      if (!ClipToWindow(slab, p[0], p[1], q[0], q[1], part)) continue;
      double lo = 0, hi = -1;
      IndicesMeeting(std::min(part[1], part[3]), std::max(part[1], part[3]), grid.bottom,
                     grid.StepY(), grid.windowHeight, grid.rows, &lo, &hi);
      if (lo <= hi) AddPiece(*pieces, column, lo, hi);
      if (columns == 1 && lo == hi) {
        loneRow = LoneSpanOf(lo, grid.bottom, grid.StepY(), grid.windowHeight);
      }
    }
    if (pieces->size() > kMostCountedPieces) return false;
  }
  return true;
}

}  // namespace

SheetPage SheetPageOf(const Paper& paper, bool upright, const PrinterCorrection& correction) {
  const double longSide = PageLongPt(paper) / kPointsPerMm;
  const double shortSide = PageShortPt(paper) / kPointsPerMm;
  const double fx = CorrectionFactorX(correction), fy = CorrectionFactorY(correction);
  // The factors belong to the paper's long and short sides.
  if (upright) return {shortSide / fy, longSide / fx, true};
  return {longSide / fx, shortSide / fy, false};
}

Paper RollSheetPaper(const PointBounds& bounds, const PageSettings& settings, bool upright) {
  const Paper& roll = settings.paper;
  if (!roll.roll) return roll;
  // The correction's factor along the paper's long side is the one along
  // the roll, whichever way the sheets stand.
  const double factor = CorrectionFactorX(settings.correction);
  const double region =
      (upright ? bounds.maxY - bounds.minY : bounds.maxX - bounds.minX) + 2 * kRegionMargin;
  const double margins = upright ? kSheetMarginSide + kSheetMarginBottom : 2 * kSheetMarginSide;
  const double overlap = settings.overlapMm;
  const double longest = PageLongPt(RollPage(roll, kRollLongestMm * kPointsPerMm)) / kPointsPerMm;
  const double longestStep = longest / factor - margins - overlap;
  // A NaN or infinite region gives the longest page: no count grows from it.
  const double sheets = std::max(1.0, std::ceil((region - overlap) / longestStep));
  const double window = (region - overlap) / sheets + overlap;
  // A point more than the share needs, so that rounding cannot add a sheet.
  return RollPage(roll, (window + margins) * factor * kPointsPerMm + 1);
}

SheetGrid GridOver(const PointBounds& bounds, const Paper& paper) {
  PageSettings settings;
  settings.paper = paper;
  const Paper page = RollSheetPaper(bounds, settings, false);
  SheetGrid grid = GridOver(bounds, SheetPageOf(page, false, PrinterCorrection()), kSheetOverlap);
  grid.paper = page;
  return grid;
}

SheetGrid GridOver(const PointBounds& bounds, const SheetPage& page, double overlap) {
  SheetGrid grid;
  grid.overlap = overlap;
  grid.page = page;
  grid.windowWidth = page.across - 2 * kSheetMarginSide;
  grid.windowHeight = page.up - kSheetMarginSide - kSheetMarginBottom;
  const double width = bounds.maxX - bounds.minX + 2 * kRegionMargin;
  const double height = bounds.maxY - bounds.minY + 2 * kRegionMargin;
  grid.columns = std::max(1.0, std::ceil((width - overlap) / grid.StepX()));
  grid.rows = std::max(1.0, std::ceil((height - overlap) / grid.StepY()));
  const double gridWidth = grid.columns * grid.StepX() + overlap;
  const double gridHeight = grid.rows * grid.StepY() + overlap;
  grid.left = bounds.minX - kRegionMargin - (gridWidth - width) / 2;
  grid.bottom = bounds.minY - kRegionMargin - (gridHeight - height) / 2;
  return grid;
}

SheetWindow WindowOf(const SheetGrid& grid, int column, int row) {
  const double left = grid.left + column * grid.StepX();
  const double bottom = grid.bottom + row * grid.StepY();
  return {left, bottom, left + grid.windowWidth, bottom + grid.windowHeight};
}

std::string RowLetters(int rowFromTop) {
  std::string letters;
  for (int n = rowFromTop + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

std::string SheetName(const SheetGrid& grid, int column, int row) {
  return RowLetters(static_cast<int>(grid.rows) - 1 - row) + std::to_string(column + 1);
}

SheetCount CountSheets(const SheetGrid& grid, const CurvePoints& polyline) {
  SheetCount count;
  std::vector<ColumnRows> pieces;
  if (polyline.count < 1 || !PiecesOf(grid, polyline, &pieces)) {
    count.sheets = std::max(grid.columns, grid.rows);
    return count;
  }
  std::sort(pieces.begin(), pieces.end(), [](const ColumnRows& a, const ColumnRows& b) {
    return a.column < b.column || (a.column == b.column && a.lo < b.lo);
  });
  // The union of each column's pieces, counted run by run.
  std::vector<ColumnRows> runs;
  for (const ColumnRows& piece : pieces) {
    if (!runs.empty() && runs.back().column == piece.column && piece.lo <= runs.back().hi + 1) {
      runs.back().hi = std::max(runs.back().hi, piece.hi);
    } else {
      runs.push_back(piece);
    }
  }
  for (const ColumnRows& run : runs) count.sheets += run.hi - run.lo + 1;
  if (count.sheets <= kMaxSheets) {
    // At most kMaxSheets columns and rows: each is crossed by the curve.
    const int columns = static_cast<int>(grid.columns);
    count.holds.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(grid.rows),
                       false);
    for (const ColumnRows& run : runs) {
      for (double row = run.lo; row <= run.hi; ++row) {
        count.holds[static_cast<std::size_t>(row * columns + run.column)] = true;
      }
    }
  }
  return count;
}

SheetGrid GridFor(const CurvePoints& polyline, const PageSettings& settings, SheetCount* count) {
  return GridForAll({&polyline}, settings, count);
}

SheetCount CountSheetsOfAll(const SheetGrid& grid,
                            const std::vector<const CurvePoints*>& polylines) {
  if (polylines.size() == 1) return CountSheets(grid, *polylines[0]);
  SheetCount all;
  bool exact = true;
  for (const CurvePoints* polyline : polylines) {
    if (polyline->count < 1) continue;
    const SheetCount one = CountSheets(grid, *polyline);
    all.sheets = std::max(all.sheets, one.sheets);
    if (one.holds.empty()) exact = false;
    if (!exact) continue;
    if (all.holds.empty()) all.holds.assign(one.holds.size(), false);
    for (std::size_t i = 0; i < one.holds.size(); ++i) all.holds[i] = all.holds[i] || one.holds[i];
  }
  if (!exact || all.holds.empty()) {
    all.holds.clear();
    return all;
  }
  all.sheets = static_cast<double>(std::count(all.holds.begin(), all.holds.end(), true));
  // The union of sheets each within kMaxSheets may pass it: then no holds,
  // as for one curve.
  if (all.sheets > kMaxSheets) all.holds.clear();
  return all;
}

PointBounds BoundsOfAll(const std::vector<const CurvePoints*>& polylines) {
  PointBounds bounds = BoundsOf(*polylines[0]);
  for (std::size_t i = 1; i < polylines.size(); ++i) {
    if (polylines[i]->count < 1) continue;
    const PointBounds b = BoundsOf(*polylines[i]);
    bounds = {std::min(bounds.minX, b.minX), std::max(bounds.maxX, b.maxX),
              std::min(bounds.minY, b.minY), std::max(bounds.maxY, b.maxY)};
  }
  return bounds;
}

SheetGrid GridForAll(const std::vector<const CurvePoints*>& polylines,
                     const PageSettings& settings, SheetCount* count) {
  const PointBounds bounds = BoundsOfAll(polylines);
  auto gridOf = [&](bool upright) {
    const Paper paper = RollSheetPaper(bounds, settings, upright);
    SheetGrid grid =
        GridOver(bounds, SheetPageOf(paper, upright, settings.correction), settings.overlapMm);
    grid.paper = paper;
    return grid;
  };
  const SheetGrid landscape = gridOf(false);
  if (settings.sheets == SheetOrientation::Landscape) {
    *count = CountSheetsOfAll(landscape, polylines);
    return landscape;
  }
  const SheetGrid upright = gridOf(true);
  SheetCount uprightCount = CountSheetsOfAll(upright, polylines);
  if (settings.sheets == SheetOrientation::Fewest) {
    SheetCount landscapeCount = CountSheetsOfAll(landscape, polylines);
    if (landscapeCount.sheets <= uprightCount.sheets) {
      *count = std::move(landscapeCount);
      return landscape;
    }
  }
  *count = std::move(uprightCount);
  return upright;
}

std::vector<std::vector<int>> SegmentsByColumn(const SheetGrid& grid, const CurvePoints& polyline,
                                               double margin) {
  std::vector<std::vector<int>> columns(static_cast<std::size_t>(grid.columns));
  const double start = grid.left - margin, size = grid.windowWidth + 2 * margin;
  LoneSpan lone;
  for (int i = 0; i + 1 < polyline.count; ++i) {
    const double from = std::min(polyline.x[i], polyline.x[i + 1]);
    const double to = std::max(polyline.x[i], polyline.x[i + 1]);
    if (lone.Holds(from, to)) {
      columns[static_cast<std::size_t>(lone.index)].push_back(i);
      continue;
    }
    double first = 0, last = -1;
    IndicesMeeting(from, to, start, grid.StepX(), size, grid.columns, &first, &last);
    lone = first == last ? LoneSpanOf(first, start, grid.StepX(), size) : LoneSpan();
    for (double column = first; column <= last; ++column) {
      columns[static_cast<std::size_t>(column)].push_back(i);
    }
  }
  return columns;
}

std::vector<int> AllSegments(int points) {
  std::vector<int> all;
  for (int i = 0; i + 1 < points; ++i) all.push_back(i);
  return all;
}

bool ClipToWindow(const SheetWindow& window, double x0, double y0, double x1, double y1,
                  double clipped[4]) {
  const double d[2] = {x1 - x0, y1 - y0};
  auto inside = [&window](double x, double y) {
    return x >= window.left && x <= window.right && y >= window.bottom && y <= window.top;
  };
  if (inside(x0, y0) && inside(x1, y1)) {
    // The search below ends at t0 = 0 and t1 = 1 for such a segment: the
    // same sums, without its divisions.
    clipped[0] = x0 + 0.0 * d[0];
    clipped[1] = y0 + 0.0 * d[1];
    clipped[2] = x0 + d[0];
    clipped[3] = y0 + d[1];
    return true;
  }
  double t0 = 0, t1 = 1;
  const double start[2] = {x0, y0};
  const double low[2] = {window.left, window.bottom};
  const double high[2] = {window.right, window.top};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) return false;
      continue;
    }
    double a = (low[axis] - start[axis]) / d[axis], b = (high[axis] - start[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  clipped[0] = x0 + t0 * d[0];
  clipped[1] = y0 + t0 * d[1];
  clipped[2] = x0 + t1 * d[0];
  clipped[3] = y0 + t1 * d[1];
  return true;
}
