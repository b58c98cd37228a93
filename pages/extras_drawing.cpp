/*
 * Turns the pieces of a Drawing into strokes and labels on a plot stream. DrawExtras clips each
 * polyline to the page's window with PiecesWithin, maps what is left to page coordinates and
 * strokes it; a label goes by its anchor alone, so it is written whole or not at all.
 * ExtrasPolylines gives the same lines to the choice of a layout, and a role drawn here but
 * missing there would escape the page fit. Widths and dashes are set between a save and its
 * restore, so they do not reach what is drawn later.
 */
#include "pages/extras_drawing.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "drawing/labels.h"
#include "output/file_text.h"

namespace {

// Lines (mm wide) and type (mm high) of the extras.
constexpr float kOffsetWidth = 0.2f;
constexpr float kFormerWidth = 0.3f;
constexpr float kMarkWidth = 0.2f;
constexpr float kVoussoirWidth = 0.25f;
constexpr float kPointWidth = 0.15f;
constexpr double kOffsetDash = 3;
constexpr double kOffsetGap = 1.5;
constexpr double kLabelType = kLabelTextMm;
// A label starts this far right of and above its anchor, page mm.
constexpr double kLabelShift = kLabelShiftMm;
// The polylines are stroked and restarted every this many segments.
constexpr int kStrokeEvery = 20;

// Keeps count equal to the length of x and y, since the code here indexes the arrays by either.
void Add(CurvePoints* line, double x, double y) {
  line->x.push_back(x);
  line->y.push_back(y);
  line->count += 1;
}

void DrawPieces(PlotStream& stream, const CurvePoints& line, const SheetWindow& window,
                const PageMap& map) {
  // The pieces are fresh copies, so mapping them in place leaves the drawing as it was for the
  // next page. Clipping comes first because the window is in drawing coordinates.
  for (CurvePoints& piece : PiecesWithin(line, window)) {
    for (std::size_t i = 0; i < piece.x.size(); ++i) {
      piece.x[i] = map.X(piece.x[i]);
      piece.y[i] = map.Y(piece.y[i]);
    }
    PlotPolyline(stream, piece.count, piece.x.data(), piece.y.data(), kStrokeEvery);
  }
}

void DrawLabel(PlotStream& stream, double x, double y, const std::string& text,
               const SheetWindow& window, const PageMap& map) {
  // The anchor is tested in drawing coordinates, while the shift is added after the map and so
  // stays in page mm whatever the map does.
  if (!InWindow(window, x, y)) return;
  PlotText(stream, map.X(x) + kLabelShift, map.Y(y) + kLabelShift, kLabelType, text);
}

// Each voussoir's outline, solid, and its number ("K" for the key) by its
// middle.
void DrawVoussoirs(PlotStream& stream, const Drawing& drawing, const SheetWindow& window,
                   const PageMap& map) {
  const std::vector<const DrawingPiece*> voussoirs = PiecesOf(drawing, Role::Voussoir);
  if (voussoirs.empty()) return;
  PlotSaveState(stream);
  PlotLineWidth(stream, kVoussoirWidth);
  for (const DrawingPiece* voussoir : voussoirs) DrawPieces(stream, voussoir->points, window, map);
  PlotRestoreState(stream);
  // A second pass, so that no neighbour's outline is stroked over a number already written.
  for (const DrawingPiece* voussoir : voussoirs)
    DrawLabel(stream, voussoir->centre[0], voussoir->centre[1],
              VoussoirName(voussoir->number, voussoir->key), window, map);
}

}  // namespace

std::string PartsLine(const Drawing& drawing) {
  if (drawing.parts <= 0) return std::string();
  return FormatText("%d parts of %s along the curve", drawing.parts,
                    LabelLength(drawing.partLength, drawing.unitIsMm, false).c_str());
}

std::string ArcLengthLine(const Drawing& drawing) {
  if (!drawing.hasArcLength) return std::string();
  return "arc length " + LabelLength(drawing.arcLength, drawing.unitIsMm, false);
}

// The points are copied, so the result stays valid after the drawing is gone.
std::vector<CurvePoints> ExtrasPolylines(const Drawing& drawing) {
  std::vector<CurvePoints> lines;
  for (const DrawingPiece* offset : PiecesOf(drawing, Role::Offset)) lines.push_back(offset->points);
  for (const DrawingPiece* former : PiecesOf(drawing, Role::Former)) lines.push_back(former->points);
  for (const DrawingPiece* mark : PiecesOf(drawing, Role::Mark)) lines.push_back(mark->points);
  for (const DrawingPiece* voussoir : PiecesOf(drawing, Role::Voussoir))
    lines.push_back(voussoir->points);
  for (const DrawingPiece* stroke : PiecesOf(drawing, Role::Points)) lines.push_back(stroke->points);
  return lines;
}

// The pointers dangle once the curve or `lines` is destroyed, or when `lines` grows and moves its
// elements.
std::vector<const CurvePoints*> CurveAndLines(const CurvePoints& curve,
                                              const std::vector<CurvePoints>& lines) {
  std::vector<const CurvePoints*> all = {&curve};
  for (const CurvePoints& line : lines) all.push_back(&line);
  return all;
}

// The edges run left, bottom, right, top. An infinite edge cuts nothing, so {-inf, -inf, 0, inf}
// is bounded at x = 0 only.
SheetWindow HalfWindow(PathMode mode) {
  const double inf = std::numeric_limits<double>::infinity();
  if (mode == LeftHalf) return {-inf, -inf, 0, inf};
  if (mode == RightHalf) return {0, -inf, inf, inf};
  return {-inf, -inf, inf, inf};
}

std::vector<CurvePoints> PiecesWithin(const CurvePoints& line, const SheetWindow& window) {
  std::vector<CurvePoints> pieces;
  ForEachPointWithin(line.x.data(), line.y.data(), AllSegments(line.count), window,
                     [&pieces](double x, double y, bool starts) {
                       // The first point of each run inside the window opens a new piece, and must
                       // do so before Add, because back() needs an element. A line that leaves the
                       // window and comes back gives two pieces; one wholly outside gives none.
                       if (starts) pieces.emplace_back();
                       Add(&pieces.back(), x, y);
                     });
  return pieces;
}

void DrawExtras(PlotStream& stream, const Drawing& drawing, const SheetWindow& window,
                const PageMap& map) {
  // Without extras not even a save and restore is written.
  if (!HasExtras(drawing)) return;
  const std::vector<const DrawingPiece*> offsets = PiecesOf(drawing, Role::Offset);
  const std::vector<const DrawingPiece*> marks = PiecesOf(drawing, Role::Mark);
  const std::vector<const DrawingPiece*> strokes = PiecesOf(drawing, Role::Points);
  PlotSaveState(stream);
  PlotGray(stream, 0);
  // The outer save holds the black for all the extras; this inner one holds the offsets' width and
  // dash, which would otherwise carry on to the solid former.
  PlotSaveState(stream);
  PlotLineWidth(stream, kOffsetWidth);
  PlotDash(stream, kOffsetDash, kOffsetGap);
  for (const DrawingPiece* offset : offsets) DrawPieces(stream, offset->points, window, map);
  PlotRestoreState(stream);
  for (const DrawingPiece* former : PiecesOf(drawing, Role::Former)) {
    PlotSaveState(stream);
    PlotLineWidth(stream, kFormerWidth);
    DrawPieces(stream, former->points, window, map);
    PlotRestoreState(stream);
  }
  PlotSaveState(stream);
  PlotLineWidth(stream, kMarkWidth);
  for (const DrawingPiece* mark : marks) DrawPieces(stream, mark->points, window, map);
  PlotRestoreState(stream);
  if (!strokes.empty()) {
    PlotSaveState(stream);
    PlotLineWidth(stream, kPointWidth);
    for (const DrawingPiece* stroke : strokes) DrawPieces(stream, stroke->points, window, map);
    PlotRestoreState(stream);
  }
  for (const DrawingPiece* offset : offsets) {
    // The label sits at the offset's middle vertex: the crown of an arch.
    const CurvePoints& points = offset->points;
    // Integer halving: 41 points give index 20, the exact middle, and 40 points give 20 too, the
    // first of the second half. An offset without points has no vertex to read and gets no label.
    const auto middle = static_cast<std::size_t>(points.count / 2);
    if (points.count > 0)
      DrawLabel(stream, points.x[middle], points.y[middle], OffsetLabel(*offset, drawing.unitIsMm),
                window, map);
  }
  for (const std::vector<const DrawingPiece*>* numbered : {&marks, &strokes}) {
    for (const DrawingPiece* piece : *numbered) {
      const CurvePoints& p = piece->points;
      // A number stands at the last point of its piece, so a numbered piece must have at least
      // one. Pieces numbered 0 are drawn without a label.
      if (piece->number > 0)
        DrawLabel(stream, p.x[p.count - 1], p.y[p.count - 1], std::to_string(piece->number),
                  window, map);
    }
  }
  DrawVoussoirs(stream, drawing, window, map);
  PlotRestoreState(stream);
}

bool ExtrasShownOnPages(const Drawing& drawing, const std::vector<PathPage>& pages,
                        const Paper& paper) {
  const std::vector<CurvePoints> lines = ExtrasPolylines(drawing);
  for (const PathPage& page : pages) {
    for (const CurvePoints& line : lines) {
      // Clipping adds the points where a line crosses the window's edge, and the page is a
      // rectangle, so vertices that all lie on it put the segments between them on it as well.
      // With no lines or no pages the answer is true.
      for (const CurvePoints& piece : PiecesWithin(line, HalfWindow(page.mode))) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(piece.count); ++i) {
          if (!OnLandscapePage(paper, page.originX + piece.x[i], page.originY + piece.y[i]))
            return false;
        }
      }
    }
  }
  return true;
}

void DrawPartsLine(PlotStream& stream, const Drawing& drawing, double x, double y) {
  const std::string line = PartsLine(drawing);
  if (!line.empty()) PlotText(stream, x, y, kLabelType, line);
}
