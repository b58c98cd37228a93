#include "pages/tiled_template.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "curves/units.h"
#include "output/file_text.h"
#include "output/number_format.h"
#include "output/output_file.h"
#include "pages/document_font.h"
#include "pages/page_opening.h"
#include "pages/ps_page.h"
#include "pages/sheet_grid.h"
#include "render/pdf_writer.h"

namespace {

const char kTooManySheetsFormat[] =
    "This curve needs %.0f sheets of %s; at most %d are written: choose a larger paper, or DXF "
    "or CSV";
const char kUncountedSheetsFormat[] =
    "This curve runs through the columns of %s sheets more than %zu times, too often to count "
    "its sheets; at most %d are written: choose a larger paper, or DXF or CSV";

// Type sizes (mm) and lines (mm wide, grey 0 black to 1 white).
constexpr double kLabelType = 3;
constexpr double kGridLabelType = 2.5;
constexpr double kTitleType = 6;
constexpr double kNoteType = 3.5;
constexpr float kCurveWidth = 0.3f;
constexpr float kThinWidth = 0.1f;
constexpr float kGuideWidth = 0.2f;
constexpr float kGuideGray = 0.5f;
constexpr float kGridGray = 0.65f;
// Half the length of each arm of a cross on the grid.
constexpr double kCrossArm = 2;
// The drawing is cut a little outside the window, so that the clip at the
// window decides where each line ends and no number grows with the curve.
constexpr double kCutOutside = 2;
// The assembly page's drawing skips points closer than this (page mm) to
// the last one drawn.
constexpr double kAssemblyResolution = 0.1;
// The polylines are stroked and restarted every this many segments.
constexpr int kStrokeEvery = 20;

// Where the margin's lines and the check bar go, mm from the page's left and
// lower edges (the labels' lowest line stays 8 mm or more above the edge).
constexpr double kNameLine = 19.5;
constexpr double kRangeLine = 15;
constexpr double kNeighbourLine = 10.5;
constexpr double kBarLine = 11;
constexpr double kBarFromRight = 140;  // the bar starts this far left of the right edge
constexpr double kTickHeight = 2;
constexpr double kLongTickHeight = 3;
// The upright check bar runs up the right margin this far from the edge,
// from the window's lower edge, its ticks pointing into the margin; its
// length is written in the bottom margin, where the title gives way to it.
constexpr double kUprightBarFromRight = 6;
constexpr double kUprightLabelFromRight = 19;
constexpr double kTitleEndFromRight = 20;
// The overlap strips' inner edges: a light dashed line.
constexpr float kStripGray = 0.6f;
constexpr double kStripDash = 3;
constexpr double kStripGap = 2;

// The unit the sheets are labelled in: its grid step, check bar and ticks in
// mm, how its lengths are written and its name.
struct SheetUnit {
  double gridStep;
  double barLength;
  double tickStep;
  const char* rangeFormat;
  const char* overlapFormat;
  const char* name;
  double mmPerUnit;
};

SheetUnit UnitOf(bool unitIsMm) {
  if (unitIsMm)
    return {50, 100, 10, "x %.1f to %.1f mm, y %.1f to %.1f mm", "; overlap %g mm", "mm", 1};
  return {2 * kMmPerInch, 4 * kMmPerInch, kMmPerInch / 2,
          "x %.2f to %.2f in, y %.2f to %.2f in", "; overlap %.2f in", "in", kMmPerInch};
}

// The segments i (from point i to i + 1) of a polyline, in order: those that
// may meet the part of the drawing a page shows.
using SegmentList = std::vector<int>;

// Everything the pages of one tiled template draw.
struct TiledDrawing {
  const CurvePoints& curve;
  CurveGuides guides;
  SheetGrid grid;
  SheetCount count;
  std::string caption;
  PageSettings settings;
  SheetUnit unit;
  // The landscape assembly page and a sheet's page across, in mm of the
  // page as drawn (the paper's sides divided by the correction's factors).
  double pageLong, pageShort;
  double sheetWidth;
  // For each column, the curve's segments that meet its windows as cut.
  std::vector<SegmentList> columnSegments;
  const TemplateDrawing& content;
};

bool Holds(const TiledDrawing& d, int column, int row) {
  const int columns = static_cast<int>(d.grid.columns);
  if (column < 0 || row < 0 || column >= columns || row >= static_cast<int>(d.grid.rows))
    return false;
  return d.count.holds[static_cast<std::size_t>(row * columns + column)];
}

// A number for a label ("%.0f"), as the files write numbers.
std::string Whole(double value) {
  char text[kMaxNumberChars];
  return std::string(text, AppendFileFixed(text, value, 0, 0));
}

// One polyline of page points, cut into pieces of kStrokeEvery segments.
void DrawPolyline(PlotStream& stream, const std::vector<double>& x, const std::vector<double>& y) {
  PlotPolyline(stream, static_cast<int>(x.size()), x.data(), y.data(), kStrokeEvery);
}

template <std::size_t N>
void DrawPolyline(PlotStream& stream, const double (&x)[N], const double (&y)[N]) {
  PlotPolyline(stream, static_cast<int>(N), x, y, kStrokeEvery);
}

// The parts within `cut` of the polyline's segments, mapped to the page:
// consecutive segments that stay inside make one run. A polyline of one
// point draws nothing.
void DrawCutPolyline(PlotStream& stream, const double* x, const double* y,
                     const SegmentList& segments, const SheetWindow& cut, const PageMap& map) {
  std::vector<double> runX, runY;
  auto flush = [&]() {
    if (!runX.empty()) DrawPolyline(stream, runX, runY);
    runX.clear();
    runY.clear();
  };
  ForEachPointWithin(x, y, segments, cut, [&](double px, double py, bool starts) {
    if (starts) flush();
    runX.push_back(map.X(px));
    runY.push_back(map.Y(py));
  });
  flush();
}

void DrawRectangle(PlotStream& stream, double left, double bottom, double right, double top) {
  const double x[] = {left, right, right, left, left};
  const double y[] = {bottom, bottom, top, top, bottom};
  DrawPolyline(stream, x, y);
}

void DrawLine(PlotStream& stream, double x0, double y0, double x1, double y1) {
  const double x[] = {x0, x1}, y[] = {y0, y1};
  DrawPolyline(stream, x, y);
}

// The chord and the middle line in grey, then the curve's segments in black,
// the parts within `cut`.
void DrawCurveAndGuides(PlotStream& stream, const CurveGuides& g, const CurvePoints& curve,
                        const SegmentList& segments, const SheetWindow& cut,
                        const PageMap& map) {
  PlotSaveState(stream);
  PlotLineWidth(stream, kGuideWidth);
  PlotGray(stream, kGuideGray);
  const SegmentList one = {0};
  const double chordX[2] = {g.chord[0], g.chord[2]}, chordY[2] = {g.chord[1], g.chord[3]};
  DrawCutPolyline(stream, chordX, chordY, one, cut, map);
  const double middleX[2] = {g.middleX, g.middleX}, middleY[2] = {g.middleY0, g.middleY1};
  DrawCutPolyline(stream, middleX, middleY, one, cut, map);
  PlotRestoreState(stream);
  PlotSaveState(stream);
  PlotLineWidth(stream, kCurveWidth);
  DrawCutPolyline(stream, curve.x.data(), curve.y.data(), segments, cut, map);
  PlotRestoreState(stream);
}

// The grid's lines within the window, each labelled at the window's lower
// (vertical lines) or left (horizontal lines) edge in the sheet's unit, and
// a cross at each grid point in a strip shared with a printed neighbour.
void DrawSheetGrid(PlotStream& stream, const TiledDrawing& d, int column, int row,
                   const SheetWindow& w, const PageMap& map) {
  const double step = d.unit.gridStep;
  const double firstX = std::ceil(w.left / step), lastX = std::floor(w.right / step);
  const double firstY = std::ceil(w.bottom / step), lastY = std::floor(w.top / step);
  PlotSaveState(stream);
  PlotLineWidth(stream, kThinWidth);
  PlotGray(stream, kGridGray);
  for (double k = firstX; k <= lastX; ++k) {
    DrawLine(stream, map.X(k * step), map.Y(w.bottom), map.X(k * step), map.Y(w.top));
  }
  for (double k = firstY; k <= lastY; ++k) {
    DrawLine(stream, map.X(w.left), map.Y(k * step), map.X(w.right), map.Y(k * step));
  }
  PlotRestoreState(stream);
  const double perUnit = d.unit.mmPerUnit;
  for (double k = firstX; k <= lastX; ++k) {
    PlotText(stream, map.X(k * step) + 0.8, map.Y(w.bottom) + 1.2, kGridLabelType,
             Whole(k * step / perUnit));
  }
  for (double k = firstY; k <= lastY; ++k) {
    PlotText(stream, map.X(w.left) + 1.2, map.Y(k * step) + 0.8, kGridLabelType,
             Whole(k * step / perUnit));
  }
  const double overlap = d.grid.overlap;
  auto inStrip = [&](double x, double y) {
    return (x <= w.left + overlap && Holds(d, column - 1, row)) ||
           (x >= w.right - overlap && Holds(d, column + 1, row)) ||
           (y <= w.bottom + overlap && Holds(d, column, row - 1)) ||
           (y >= w.top - overlap && Holds(d, column, row + 1));
  };
  PlotSaveState(stream);
  PlotLineWidth(stream, kGuideWidth);
  for (double i = firstX; i <= lastX; ++i) {
    for (double j = firstY; j <= lastY; ++j) {
      if (!inStrip(i * step, j * step)) continue;
      const double X = map.X(i * step), Y = map.Y(j * step);
      DrawLine(stream, X - kCrossArm, Y, X + kCrossArm, Y);
      DrawLine(stream, X, Y - kCrossArm, X, Y + kCrossArm);
    }
  }
  PlotRestoreState(stream);
}

// The inner edge of each strip the window shares with a printed neighbour.
void DrawOverlapStrips(PlotStream& stream, const TiledDrawing& d, int column, int row,
                       const SheetWindow& w, const PageMap& map) {
  const double overlap = d.grid.overlap;
  PlotSaveState(stream);
  PlotLineWidth(stream, kThinWidth);
  PlotGray(stream, kStripGray);
  PlotDash(stream, kStripDash, kStripGap);
  const double left = map.X(w.left), right = map.X(w.right);
  const double bottom = map.Y(w.bottom), top = map.Y(w.top);
  if (Holds(d, column - 1, row)) DrawLine(stream, left + overlap, bottom, left + overlap, top);
  if (Holds(d, column + 1, row)) DrawLine(stream, right - overlap, bottom, right - overlap, top);
  if (Holds(d, column, row - 1)) DrawLine(stream, left, bottom + overlap, right, bottom + overlap);
  if (Holds(d, column, row + 1)) DrawLine(stream, left, top - overlap, right, top - overlap);
  PlotRestoreState(stream);
}

std::string NeighboursText(const TiledDrawing& d, int column, int row) {
  std::string text;
  const struct {
    int dc, dr;
    const char* side;
  } sides[] = {{0, 1, "above"}, {-1, 0, "left"}, {1, 0, "right"}, {0, -1, "below"}};
  for (const auto& s : sides) {
    if (!Holds(d, column + s.dc, row + s.dr)) continue;
    text += (text.empty() ? "" : ", ") + SheetName(d.grid, column + s.dc, row + s.dr) + " " +
            s.side;
  }
  return "Neighbours: " + (text.empty() ? std::string("none") : text) +
         FormatText(d.unit.overlapFormat, d.grid.overlap / d.unit.mmPerUnit);
}

std::string BarLabel(const SheetUnit& unit) {
  return Whole(unit.barLength / unit.mmPerUnit) + " " + unit.name;
}

// A check bar unit.barLength long from (x, y), along x (its ticks pointing
// up) or, upright, along y (its ticks pointing left): ticks every
// unit.tickStep, the ends and the middle taller.
void DrawCheckBar(PlotStream& stream, const SheetUnit& unit, double x, double y, bool upright) {
  PlotSaveState(stream);
  PlotLineWidth(stream, kGuideWidth);
  const double along[2] = {upright ? 0.0 : 1.0, upright ? 1.0 : 0.0};
  const double tick[2] = {upright ? -1.0 : 0.0, upright ? 0.0 : 1.0};
  DrawLine(stream, x, y, x + along[0] * unit.barLength, y + along[1] * unit.barLength);
  const int ticks = static_cast<int>(std::lround(unit.barLength / unit.tickStep));
  for (int i = 0; i <= ticks; ++i) {
    const double height = i == 0 || i == ticks || 2 * i == ticks ? kLongTickHeight : kTickHeight;
    const double tx = x + along[0] * i * unit.tickStep, ty = y + along[1] * i * unit.tickStep;
    DrawLine(stream, tx, ty, tx + tick[0] * height, ty + tick[1] * height);
  }
  PlotRestoreState(stream);
}

// The parts of a sheet that are the same on every sheet of a template: the
// bytes of their first drawing, copied onto the sheets after it. They belong
// to one writing of the file.
struct RepeatedParts {
  std::string border;  // the window's frame
  std::string margin;  // the title, the check bars and their labels
};

// Draws a repeated part: `draw` itself until its bytes have been kept, then
// the kept bytes. Bytes that reached the file while they were drawn cannot
// be read back; the next sheet keeps them instead.
template <typename Draw>
void DrawRepeated(PlotStream& stream, std::string& kept, const Draw& draw) {
  if (!kept.empty()) {
    AppendRaw(*stream.file, kept);
    return;
  }
  const long long start = SinkOffset(*stream.file);
  draw();
  kept = std::string(AppendedSince(*stream.file, start));
}

void DrawSheetBorder(PlotStream& stream, const TiledDrawing& d) {
  PlotSaveState(stream);
  PlotLineWidth(stream, kThinWidth);
  DrawRectangle(stream, kSheetMarginSide, kSheetMarginBottom,
                kSheetMarginSide + d.grid.windowWidth, kSheetMarginBottom + d.grid.windowHeight);
  PlotRestoreState(stream);
}

// The title (cut before the upright bar's label) and both check bars with
// their labels.
void DrawSheetMargin(PlotStream& stream, const TiledDrawing& d) {
  const double barX = d.sheetWidth - kBarFromRight;
  if (!d.settings.title.empty()) {
    PlotSaveState(stream);
    PlotClipRect(stream, barX, kNameLine - 2, d.sheetWidth - kTitleEndFromRight - barX,
                 kSheetMarginBottom - kNameLine + 2);
    PlotText(stream, barX, kNameLine, kLabelType, d.settings.title);
    PlotRestoreState(stream);
  }
  DrawCheckBar(stream, d.unit, barX, kBarLine, false);
  PlotText(stream, barX + d.unit.barLength + 3, kBarLine - 0.5, kLabelType, BarLabel(d.unit));
  DrawCheckBar(stream, d.unit, d.sheetWidth - kUprightBarFromRight, kSheetMarginBottom, true);
  PlotText(stream, d.sheetWidth - kUprightLabelFromRight, kNameLine, kLabelType,
           BarLabel(d.unit));
}

void WriteSheet(PlotStream& stream, const TiledDrawing& d, int column, int row,
                RepeatedParts& repeated) {
  const SheetWindow w = WindowOf(d.grid, column, row);
  const PageMap map = {kSheetMarginSide - w.left, kSheetMarginBottom - w.bottom, 1};
  PlotSaveState(stream);
  PlotClipRect(stream, kSheetMarginSide, kSheetMarginBottom, d.grid.windowWidth,
               d.grid.windowHeight);
  DrawSheetGrid(stream, d, column, row, w, map);
  const SheetWindow cut = {w.left - kCutOutside, w.bottom - kCutOutside, w.right + kCutOutside,
                           w.top + kCutOutside};
  DrawCurveAndGuides(stream, d.guides, d.curve, d.columnSegments[static_cast<std::size_t>(column)],
                     cut, map);
  DrawExtras(stream, d.content.drawing, cut, map);
  DrawOverlapStrips(stream, d, column, row, w, map);
  PlotRestoreState(stream);
  DrawRepeated(stream, repeated.border, [&] { DrawSheetBorder(stream, d); });

  const std::string name = SheetName(d.grid, column, row);
  const int rows = static_cast<int>(d.grid.rows), columns = static_cast<int>(d.grid.columns);
  PlotText(stream, kSheetMarginSide, kNameLine, kLabelType,
           FormatText("%s, row %s of %d, column %d of %d", name.c_str(),
                      RowLetters(rows - 1 - row).c_str(), rows, column + 1, columns));
  const double perUnit = d.unit.mmPerUnit;
  PlotText(stream, kSheetMarginSide, kRangeLine, kLabelType,
           FormatText(d.unit.rangeFormat, w.left / perUnit + 0.0, w.right / perUnit + 0.0,
                      w.bottom / perUnit + 0.0, w.top / perUnit + 0.0));
  PlotText(stream, kSheetMarginSide, kNeighbourLine, kLabelType, NeighboursText(d, column, row));
  DrawRepeated(stream, repeated.margin, [&] { DrawSheetMargin(stream, d); });
}

// hypot(dx, dy) < limit, with hypot worked out only where the sum of the
// squares, whose rounding is far below the margin (for a limit whose square
// is a normal double), lies near the limit.
bool CloserThan(double dx, double dy, double limit) {
  const double squares = dx * dx + dy * dy, square = limit * limit;
  if (!(square >= 1e-290)) return std::hypot(dx, dy) < limit;
  if (squares < square * (1 - 1e-9)) return true;
  if (squares > square * (1 + 1e-9)) return false;
  return std::hypot(dx, dy) < limit;
}

// The assembly page: the texts at the top, and below them the grid of sheets
// scaled to fit, with each sheet's name (and "not printed" where it holds no
// part of the curve), the guides and the curve.
void WriteAssemblyPage(PlotStream& stream, const TiledDrawing& d, int printed) {
  const double top = d.pageShort - kSheetMarginSide;
  PlotText(stream, kSheetMarginSide, top - kTitleType, kTitleType, d.settings.title);
  double line = top - kTitleType - 7;
  if (d.settings.captionOn) {
    PlotText(stream, kSheetMarginSide, line, kNoteType, d.caption);
    line -= 5.5;
  }
  const int columns = static_cast<int>(d.grid.columns), rows = static_cast<int>(d.grid.rows);
  PlotText(stream, kSheetMarginSide, line, kNoteType,
           FormatText("%d sheets of %s, %d columns by %d rows; A1 is the top left sheet.",
                      printed, PaperText(d.settings.paper).c_str(), columns, rows));
  const std::string bar = BarLabel(d.unit);
  const std::string steps[3] = {
      "1. Print at 100 % / actual size, never fit to page; check that both bars on a sheet "
      "measure " + bar + ".",
      "2. Trim each sheet's left and top margin along its border.",
      "3. Lay the sheets out in order, overlapping the strips, and tape them where the grid "
      "lines meet."};
  for (const std::string& step : steps) {
    line -= 5.5;
    PlotText(stream, kSheetMarginSide, line, kNoteType, step);
  }
  for (const std::string& note : {ArcLengthLine(d.content.drawing), PartsLine(d.content.drawing)}) {
    if (note.empty()) continue;
    line -= 5.5;
    PlotText(stream, kSheetMarginSide, line, kNoteType, note);
  }

  // The whole grid, scaled to the room left and centred in it.
  const double roomLeft = kSheetMarginSide, roomBottom = kSheetMarginSide;
  const double roomWidth = d.pageLong - 2 * kSheetMarginSide;
  const double roomHeight = line - 5 - roomBottom;
  const double gridWidth = columns * d.grid.StepX() + d.grid.overlap;
  const double gridHeight = rows * d.grid.StepY() + d.grid.overlap;
  const double scale = std::min(roomWidth / gridWidth, roomHeight / gridHeight);
  const PageMap map = {roomLeft + (roomWidth - scale * gridWidth) / 2 - scale * d.grid.left,
                       roomBottom + (roomHeight - scale * gridHeight) / 2 - scale * d.grid.bottom,
                       scale};
  // Each sheet's cell runs to the middles of its overlap strips.
  auto cellX = [&](int c) {
    const double edge = c == 0 ? 0 : c == columns ? gridWidth : c * d.grid.StepX() + d.grid.overlap / 2;
    return map.X(d.grid.left + edge);
  };
  auto cellY = [&](int r) {
    const double edge = r == 0 ? 0 : r == rows ? gridHeight : r * d.grid.StepY() + d.grid.overlap / 2;
    return map.Y(d.grid.bottom + edge);
  };
  PlotSaveState(stream);
  PlotLineWidth(stream, kThinWidth);
  PlotGray(stream, kGuideGray);
  for (int c = 0; c <= columns; ++c) DrawLine(stream, cellX(c), cellY(0), cellX(c), cellY(rows));
  for (int r = 0; r <= rows; ++r) DrawLine(stream, cellX(0), cellY(r), cellX(columns), cellY(r));
  PlotRestoreState(stream);
  const double cellWidth = cellX(1) - cellX(0), cellHeight = cellY(rows) - cellY(rows - 1);
  const double nameType = std::max(1.0, std::min({4.0, cellHeight / 3, cellWidth / 4}));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const double x = cellX(c) + nameType / 3, y = cellY(r + 1) - nameType * 1.2;
      PlotText(stream, x, y, nameType, SheetName(d.grid, c, r));
      if (!Holds(d, c, r)) PlotText(stream, x, y - nameType * 1.1, nameType * 0.7, "not printed");
    }
  }
  // The curve without the points that would lie closer together than the
  // page can show, the last one kept.
  const double apart = kAssemblyResolution / scale;
  CurvePoints sparse;
  sparse.Reserve(static_cast<std::size_t>(d.curve.count));
  for (int i = 0; i < d.curve.count; ++i) {
    const bool last = i == d.curve.count - 1;
    if (sparse.count > 0 && !last &&
        CloserThan(d.curve.x[i] - sparse.x[sparse.count - 1],
                   d.curve.y[i] - sparse.y[sparse.count - 1], apart))
      continue;
    sparse.x[sparse.count] = d.curve.x[i];
    sparse.y[sparse.count] = d.curve.y[i];
    ++sparse.count;
  }
  const SheetWindow all = {d.grid.left, d.grid.bottom, d.grid.left + gridWidth,
                           d.grid.bottom + gridHeight};
  DrawCurveAndGuides(stream, d.guides, sparse, AllSegments(sparse.count), all, map);
  DrawExtras(stream, d.content.drawing, all, map);
}

// The pages in their order: the assembly page, then the printed sheets, row
// A (the top row) left to right, then row B...
// beginPage is told whether the page stands upright.
void WritePages(PlotStream& stream, const TiledDrawing& d, int printed,
                const std::function<void(PlotStream&, bool)>& beginPage,
                const std::function<void(PlotStream&)>& endPage) {
  if (AssemblyPageWritten(d.settings.paper, printed)) {
    beginPage(stream, false);
    WriteAssemblyPage(stream, d, printed);
    endPage(stream);
  }
  RepeatedParts repeated;
  const int columns = static_cast<int>(d.grid.columns);
  for (int row = static_cast<int>(d.grid.rows) - 1; row >= 0; --row) {
    for (int column = 0; column < columns; ++column) {
      if (!Holds(d, column, row)) continue;
      beginPage(stream, d.grid.page.upright);
      WriteSheet(stream, d, column, row, repeated);
      endPage(stream);
    }
  }
}

bool WriteTiledPS(TextSink& sink, const TiledDrawing& d, int printed, const TitleFont* titleFont) {
  PlotStream stream;
  stream.file = &sink;
  stream.dialect = PsDialect;
  stream.titleFont = titleFont;
  WritePSPaperProlog(stream, d.settings.paper);
  WritePages(
      stream, d, printed,
      [&](PlotStream& s, bool upright) {
        OpenPage(s, {d.settings.paper, upright, CorrectedBy(d.settings.correction)});
      },
      WritePSPageEnd);
  WritePSTablePages(stream, d.content.tables, d.settings);
  WritePSTrailer(stream);
  return true;
}

void WriteTiledPDF(PdfWriter* writer, const TiledDrawing& d, int printed) {
  PDFSetPageSize(writer, PageLongPt(d.settings.paper), PageShortPt(d.settings.paper));
  const int tablePages = TablePageCount(d.content.tables, d.settings.paper);
  // The sheets' pages follow the assembly page, when there is one.
  const int first = AssemblyPageWritten(d.settings.paper, printed) ? 1 : 0;
  const int sheetsEnd = first + printed;
  std::vector<int> contents(static_cast<std::size_t>(sheetsEnd + tablePages));
  // The assembly page and the station table stay landscape.
  const std::unique_ptr<bool[]> upright(new bool[contents.size()]);
  for (std::size_t i = 0; i < contents.size(); ++i)
    upright[i] = static_cast<int>(i) >= first && static_cast<int>(i) < sheetsEnd &&
                 d.grid.page.upright;
  PDFMultiPageDocTurned(writer, sheetsEnd + tablePages, contents.data(), upright.get());
  PlotStream stream = PDFContentStream(writer);
  std::size_t page = 0;
  WritePages(
      stream, d, printed,
      [&](PlotStream& s, bool uprightPage) {
        OpenPage(s, {d.settings.paper, uprightPage, CorrectedBy(d.settings.correction), writer,
                     contents[page++]});
        PlotScale(s, kPointsPerMm);
      },
      [&](PlotStream&) { PDFEndStream(writer); });
  WritePDFTablePages(writer, d.content.tables, d.settings, contents.data() + sheetsEnd);
  PDFWriteXref(writer);
}

// The tiled document's writer of each dialect, its titles shown in
// titleFont where it is not null (pages/document_font.h).
using TiledWriter = FileResult (*)(const std::string& path, const TiledDrawing& d, int printed,
                                   const TitleFont* titleFont);
TiledWriter TiledWriterOf(PlotDialect dialect) {
  static const struct {
    PlotDialect dialect;
    TiledWriter write;
  } kWriters[] = {
      {PsDialect,
       [](const std::string& path, const TiledDrawing& d, int printed,
          const TitleFont* titleFont) {
         return WriteSinkFile(
             path, [&](TextSink& sink) { return WriteTiledPS(sink, d, printed, titleFont); });
       }},
      {PdfDialect,
       [](const std::string& path, const TiledDrawing& d, int printed,
          const TitleFont* titleFont) {
         return WriteActualSizePdfFile(
             path, [&](PdfWriter* writer) { WriteTiledPDF(writer, d, printed); }, titleFont);
       }},
  };
  for (const auto& writer : kWriters)
    if (writer.dialect == dialect) return writer.write;
  return kWriters[0].write;
}

}  // namespace

bool AssemblyPageWritten(const Paper& paper, double sheets) { return !(paper.roll && sheets == 1); }

std::string TooManySheetsRefusal(double sheets, const Paper& paper) {
  return FormatText(kTooManySheetsFormat, sheets, PaperName(paper), kMaxSheets);
}

std::string SheetCountRefusal(const SheetCount& count, const SheetGrid& grid, const Paper& paper) {
  if (count.sheets > kMaxSheets) return TooManySheetsRefusal(count.sheets, paper);
  // A count that gave up has no list of the sheets to print. Within
  // kMaxSheets, columns and rows are at most that many each.
  if (count.holds.size() != static_cast<std::size_t>(grid.columns * grid.rows))
    return FormatText(kUncountedSheetsFormat, PaperName(paper), kMostCountedPieces, kMaxSheets);
  return std::string();
}

FileResult WriteTiledTemplate(const std::string& path, const TemplateDrawing& content,
                              const PageSettings& settings, PlotDialect dialect) {
  const Drawing& drawing = content.drawing;
  const CurvePoints& tiledVertices = CurvePiece(drawing).points;
  SheetCount count;
  const std::vector<CurvePoints> lines = ExtrasPolylines(drawing);
  const SheetGrid grid = GridForAll(CurveAndLines(tiledVertices, lines), settings, &count);
  // Every page is printed on the sheets' paper: a roll's, as cut for them.
  PageSettings sheetSettings = settings;
  sheetSettings.paper = grid.paper;
  const SheetPage assembly = SheetPageOf(grid.paper, false, settings.correction);
  TiledDrawing d{tiledVertices,
                 GuidesOf(tiledVertices),
                 grid,
                 std::move(count),
                 drawing.caption,
                 sheetSettings,
                 UnitOf(settings.unitIsMm),
                 assembly.across,
                 assembly.up,
                 grid.page.across,
                 {},
                 content};
  const std::string refusal = SheetCountRefusal(d.count, grid, settings.paper);
  if (!refusal.empty()) return RefusedFile(refusal);
  const int printed = static_cast<int>(d.count.sheets);
  const TitleFontLoad font = DocumentTitleFont(dialect, settings, content.tables);
  if (!font.refusal.empty()) return RefusedFile(font.refusal);
  // Each sheet looks at its own column's part of the curve only.
  d.columnSegments = SegmentsByColumn(grid, tiledVertices, kCutOutside);
  FileResult result = TiledWriterOf(dialect)(path, d, printed, font.font.get());
  if (Written(result)) {
    result.sheets = printed;
    result.sheetPaper = PaperText(grid.paper);
    result.assemblyPage = AssemblyPageWritten(grid.paper, printed);
  }
  return result;
}


