#include "pages/csv_curve_pdf.h"

#include <algorithm>
#include <cstdio>

#include "curves/curve_captions.h"
#include "output/output_file.h"
#include "pages/pdf_templates.h"
#include "render/pdf_writer.h"

namespace {

const char kNoPointsStatus[] = "Can't create PDF: the CSV curve has no points";

// Each half page draws this many points past the middle point, so that the
// two pages overlap by twice as many and can be matched on the curve.
constexpr int kHalfPageOverlap = 10;
// Height of the points' y = 0 above the page's lower edge, mm; a half page
// puts its first point kHalfPageMargin mm from the left edge.
constexpr int kBaseHeight = 50;
constexpr int kHalfPageMargin = 10;

struct CurveLayout {
  const double* x;
  const double* y;
  int n;
  double width;  // from the first point to the last, not the extent of all x
  double minY;
  double maxY;
};

CurveLayout LayoutOf(const CurvePoints& points) {
  CurveLayout layout{points.x.data(), points.y.data(), points.count, 0, 0, 0};
  const int last = layout.n - 1;
  layout.width = layout.x[last] - layout.x[0];
  const auto range = std::minmax_element(points.y.begin(), points.y.begin() + layout.n);
  layout.minY = *range.first;
  layout.maxY = *range.second;
  return layout;
}

// The points' polylines are stroked and restarted every this many segments.
constexpr int kStrokeEvery = 20;

void Line(PlotStream& stream, double x0, double y0, double x1, double y1) {
  const double x[2] = {x0, x1};
  const double y[2] = {y0, y1};
  PlotPolyline(stream, 2, x, y, kStrokeEvery);
}

// The caption, then millimetres with x = 0 at the middle of the long side
// and y = 0 kBaseHeight above the lower edge, magnified s times.
void BeginPage(PlotStream& stream, const CurveLayout& layout, double s,
               const PageSettings& settings) {
  const int captionX = PageLongPt(settings.paper) / 2 - 50;
  WritePDFCaptions(stream, settings, captionX,
                   PointCurveCaption(layout.width, layout.maxY - layout.minY));
  WritePDFPageFrame(stream, settings.paper, s, kBaseHeight);
}

// The chord guide from (chord[0], chord[1]) to (chord[2], chord[3]) and the
// middle guide at xm in grey, sharing one saved state, then count points of
// the curve from point first in black.
void DrawPage(PlotStream& stream, const CurveLayout& c, const double chord[4], double xm,
              int first, int count) {
  PlotSaveState(stream);
  PlotPdfLightGuideStyle(stream);
  Line(stream, chord[0], chord[1], chord[2], chord[3]);
  Line(stream, xm, c.minY, xm, c.maxY);
  PlotRestoreState(stream);
  PlotSaveState(stream);
  PlotCurveStyle(stream);
  PlotPolyline(stream, count, c.x + first, c.y + first, kStrokeEvery);
  PlotRestoreState(stream);
}

void WholePage(PlotStream& stream, const CurveLayout& c, double s,
               const PageSettings& settings) {
  BeginPage(stream, c, s, settings);
  const int last = c.n - 1;
  const double chord[4] = {c.x[0], c.y[0], c.x[last], c.y[last]};
  DrawPage(stream, c, chord, (c.x[0] + c.x[last]) / 2, 0, c.n);
}

// The first or the second half page: points 0 .. h + 9 or h - 10 .. n - 1,
// with h = n / 2, the first drawn point kHalfPageMargin from the left edge
// and the chord cut where the other page takes over. A curve of fewer than
// 2·kHalfPageOverlap + 1 points has these ranges cut to the points it has.
void HalfPage(PlotStream& stream, const CurveLayout& c, double s, const PageSettings& settings,
              bool first) {
  BeginPage(stream, c, s, settings);
  const int last = c.n - 1;
  const int h = c.n / 2;
  // The chord's height at point i: the line from the first point to the last
  // taken i / n of the way.
  auto chordY = [&c, last](int i) { return ((c.n - i) * c.y[0] + i * c.y[last]) / c.n; };
  const int begin = first ? 0 : std::max(h - kHalfPageOverlap, 0);
  const int end = first ? std::min(h + kHalfPageOverlap - 1, last) : last;
  WritePDFHalfShift(stream, -PageMiddleMm(settings.paper) - c.x[begin] + kHalfPageMargin);
  if (first) {
    const int cut = std::min(h + kHalfPageOverlap, last);
    const double chord[4] = {c.x[0], c.y[0], c.x[cut], chordY(cut)};
    DrawPage(stream, c, chord, c.x[h], begin, end - begin + 1);
  } else {
    const double chord[4] = {c.x[begin], chordY(begin), c.x[last], c.y[last]};
    DrawPage(stream, c, chord, c.x[h], begin, end - begin + 1);
  }
}

}  // namespace

std::string WriteCsvCurvePDF(const std::string& path, const CurvePoints& points, double W,
                             double s, const PageSettings& settings) {
  if (points.count <= 0) return kNoPointsStatus;
  const CurveLayout layout = LayoutOf(points);
  const bool twoPages = CurveTooWide(settings.paper, 0, layout.width * settings.scale.width);
  PdfWriter* writer = PDFOpen(path);
  if (writer == nullptr) return CantOpenStatus(path);
  return WritePDFPages(
      writer, path, settings.paper, twoPages,
      [&](PlotStream& stream, PathMode mode) {
        if (mode == Whole) {
          WholePage(stream, layout, s, settings);
        } else {
          HalfPage(stream, layout, s, settings, mode == LeftHalf);
        }
      },
      ArchPlottedLine(W, layout.maxY - layout.minY));
}
