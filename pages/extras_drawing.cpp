#include "pages/extras_drawing.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Lines (mm wide) and type (mm high) of the extras.
constexpr float kOffsetWidth = 0.2f;
constexpr float kFormerWidth = 0.3f;
constexpr float kMarkWidth = 0.2f;
constexpr double kOffsetDash = 3;
constexpr double kOffsetGap = 1.5;
constexpr double kLabelType = 3;
// A label starts this far right of and above its anchor, page mm.
constexpr double kLabelShift = 1;
// The polylines are stroked and restarted every this many segments.
constexpr int kStrokeEvery = 20;

bool Within(const SheetWindow& w, double x, double y) {
  return x >= w.left && x <= w.right && y >= w.bottom && y <= w.top;
}

void Add(CurvePoints* line, double x, double y) {
  line->x.push_back(x);
  line->y.push_back(y);
  line->count += 1;
}

CurvePoints Segment(double x0, double y0, double x1, double y1) {
  CurvePoints line;
  Add(&line, x0, y0);
  Add(&line, x1, y1);
  return line;
}

void DrawPieces(PlotStream& stream, const CurvePoints& line, const SheetWindow& window,
                const ExtrasMap& map) {
  for (CurvePoints& piece : PiecesWithin(line, window)) {
    for (int i = 0; i < piece.count; ++i) {
      piece.x[static_cast<std::size_t>(i)] = map.originX + map.scale * piece.x[static_cast<std::size_t>(i)];
      piece.y[static_cast<std::size_t>(i)] = map.originY + map.scale * piece.y[static_cast<std::size_t>(i)];
    }
    PlotPolyline(stream, piece.count, piece.x.data(), piece.y.data(), kStrokeEvery);
  }
}

void DrawLabel(PlotStream& stream, double x, double y, const std::string& text,
               const SheetWindow& window, const ExtrasMap& map) {
  if (!Within(window, x, y)) return;
  PlotText(stream, map.originX + map.scale * x + kLabelShift,
           map.originY + map.scale * y + kLabelShift, kLabelType, text);
}

}  // namespace

std::vector<CurvePoints> ExtrasPolylines(const DrawnExtras& extras) {
  std::vector<CurvePoints> lines;
  for (const DrawnOffset& offset : extras.offsets) lines.push_back(offset.points);
  if (extras.former.count > 0) lines.push_back(extras.former);
  for (const DrawnMark& m : extras.marks) lines.push_back(Segment(m.x0, m.y0, m.x1, m.y1));
  return lines;
}

std::vector<const CurvePoints*> CurveAndLines(const CurvePoints& curve,
                                              const std::vector<CurvePoints>& lines) {
  std::vector<const CurvePoints*> all = {&curve};
  for (const CurvePoints& line : lines) all.push_back(&line);
  return all;
}

SheetWindow HalfWindow(PathMode mode) {
  const double inf = std::numeric_limits<double>::infinity();
  if (mode == LeftHalf) return {-inf, -inf, 0, inf};
  if (mode == RightHalf) return {0, -inf, inf, inf};
  return {-inf, -inf, inf, inf};
}

std::vector<CurvePoints> PiecesWithin(const CurvePoints& line, const SheetWindow& window) {
  std::vector<CurvePoints> pieces;
  CurvePoints run;
  auto flush = [&]() {
    if (run.count > 0) pieces.push_back(std::move(run));
    run = CurvePoints();
  };
  for (int i = 0; i + 1 < line.count; ++i) {
    const auto a = static_cast<std::size_t>(i), b = a + 1;
    double part[4];
    if (!ClipToWindow(window, line.x[a], line.y[a], line.x[b], line.y[b], part)) {
      flush();
      continue;
    }
    // A piece goes on only from a point inside the window.
    if (run.count == 0 || !Within(window, line.x[a], line.y[a])) {
      flush();
      Add(&run, part[0], part[1]);
    }
    Add(&run, part[2], part[3]);
    if (!Within(window, line.x[b], line.y[b])) flush();
  }
  flush();
  return pieces;
}

void DrawExtras(PlotStream& stream, const DrawnExtras& extras, const SheetWindow& window,
                const ExtrasMap& map) {
  if (extras.Empty()) return;
  PlotSaveState(stream);
  PlotGray(stream, 0);
  PlotSaveState(stream);
  PlotLineWidth(stream, kOffsetWidth);
  PlotDash(stream, kOffsetDash, kOffsetGap);
  for (const DrawnOffset& offset : extras.offsets) DrawPieces(stream, offset.points, window, map);
  PlotRestoreState(stream);
  if (extras.former.count > 0) {
    PlotSaveState(stream);
    PlotLineWidth(stream, kFormerWidth);
    DrawPieces(stream, extras.former, window, map);
    PlotRestoreState(stream);
  }
  PlotSaveState(stream);
  PlotLineWidth(stream, kMarkWidth);
  for (const DrawnMark& m : extras.marks)
    DrawPieces(stream, Segment(m.x0, m.y0, m.x1, m.y1), window, map);
  PlotRestoreState(stream);
  for (const DrawnOffset& offset : extras.offsets) {
    // The label sits at the offset's middle vertex: the crown of an arch.
    const auto middle = static_cast<std::size_t>(offset.points.count / 2);
    if (offset.points.count > 0)
      DrawLabel(stream, offset.points.x[middle], offset.points.y[middle], offset.label, window,
                map);
  }
  for (const DrawnMark& m : extras.marks)
    DrawLabel(stream, m.x1, m.y1, std::to_string(m.number), window, map);
  PlotRestoreState(stream);
}

bool ExtrasShownOnPages(const DrawnExtras& extras, const std::vector<PathPage>& pages,
                        PaperSize paper) {
  const std::vector<CurvePoints> lines = ExtrasPolylines(extras);
  for (const PathPage& page : pages) {
    for (const CurvePoints& line : lines) {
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

void DrawPartsLine(PlotStream& stream, const DrawnExtras& extras, double x, double y) {
  if (!extras.partsLine.empty()) PlotText(stream, x, y, kLabelType, extras.partsLine);
}
