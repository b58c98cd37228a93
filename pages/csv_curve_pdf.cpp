#include "pages/csv_curve_pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "curves/curve_captions.h"
#include "output/file_text.h"
#include "pages/document_font.h"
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

// What one page draws of the points: `count` points from point `first`,
// moved by (dx, dy) mm after the page frame (so magnified with the points).
struct PointsPage {
  int first;
  int count;
  double dx;
  int dy;
};

// A shift that the page writes as 0.000 is left out, so that a curve centred
// on x = 0 keeps the bytes it had before curves were centred on the page.
bool ShiftShows(double dx) { return FormatText("%.3f", std::fabs(dx)) != "0.000"; }

// The one page, with the middle between the first and the last point at the
// page's middle; or the first and the second half page, points 0 .. h + 9
// and h - 10 .. n - 1 with h = n / 2, each with its first point
// kHalfPageMargin from the left edge and 20 mm higher. A curve of fewer than
// 2·kHalfPageOverlap + 1 points has these ranges cut to the points it has.
std::vector<PointsPage> PagesOf(const CurveLayout& c, const PageSettings& settings) {
  const int last = c.n - 1;
  if (!CurveTooWide(settings.paper, 0, c.width * settings.scale.width)) {
    return {{0, c.n, -(c.x[0] + c.x[last]) / 2, 0}};
  }
  const int h = c.n / 2;
  const int end = std::min(h + kHalfPageOverlap - 1, last);
  const int begin = std::max(h - kHalfPageOverlap, 0);
  const double middle = PageMiddleMm(settings.paper);
  return {{0, end + 1, -middle - c.x[0] + kHalfPageMargin, kPdfHalfPageRise},
          {begin, last - begin + 1, -middle - c.x[begin] + kHalfPageMargin, kPdfHalfPageRise}};
}

void WholePage(PlotStream& stream, const CurveLayout& c, const PointsPage& page, double s,
               const PageSettings& settings) {
  BeginPage(stream, c, s, settings);
  if (ShiftShows(page.dx)) PlotTranslate(stream, Mm(page.dx), Fixed(0));
  const int last = c.n - 1;
  const double chord[4] = {c.x[0], c.y[0], c.x[last], c.y[last]};
  DrawPage(stream, c, chord, (c.x[0] + c.x[last]) / 2, 0, c.n);
}

// A half page: its points, the middle guide at point h and the chord cut
// where the other page takes over.
void HalfPage(PlotStream& stream, const CurveLayout& c, const PointsPage& page, double s,
              const PageSettings& settings, bool first) {
  BeginPage(stream, c, s, settings);
  const int last = c.n - 1;
  const int h = c.n / 2;
  // The chord's height at point i: the line from the first point to the last
  // taken i / n of the way.
  auto chordY = [&c, last](int i) { return ((c.n - i) * c.y[0] + i * c.y[last]) / c.n; };
  WritePDFHalfShift(stream, page.dx);
  if (first) {
    const int cut = std::min(h + kHalfPageOverlap, last);
    const double chord[4] = {c.x[0], c.y[0], c.x[cut], chordY(cut)};
    DrawPage(stream, c, chord, c.x[h], page.first, page.count);
  } else {
    const double chord[4] = {c.x[page.first], chordY(page.first), c.x[last], c.y[last]};
    DrawPage(stream, c, chord, c.x[h], page.first, page.count);
  }
}

}  // namespace

FileResult WriteCsvCurvePDF(const std::string& path, const CurvePoints& points, double W,
                            double s, const PageSettings& settings) {
  return WriteCsvCurvePDF(path, points, W, s, settings, std::vector<StationSheet>());
}

FileResult WriteCsvCurvePDF(const std::string& path, const CurvePoints& points, double W,
                            double s, const PageSettings& settings,
                            const std::vector<StationSheet>& tables) {
  if (points.count <= 0) return RefusedFile(kNoPointsStatus);
  const CurveLayout layout = LayoutOf(points);
  const std::vector<PointsPage> pages = PagesOf(layout, settings);
  const TitleFontLoad font = DocumentTitleFont(PdfDialect, settings, tables);
  if (!font.refusal.empty()) return RefusedFile(font.refusal);
  return WritePdfFile(
      path,
      [&](PdfWriter* writer) {
        WritePDFPages(
            writer, settings, pages.size() == 2,
            [&](PlotStream& stream, PathMode mode) {
              if (mode == Whole) {
                WholePage(stream, layout, pages[0], s, settings);
              } else {
                HalfPage(stream, layout, pages[mode == LeftHalf ? 0 : 1], s, settings,
                         mode == LeftHalf);
              }
            },
            ArchPlottedLine(W, layout.maxY - layout.minY), tables);
      },
      font.font.get());
}

int CsvCurvePdfPageCount(const CurvePoints& points, const PageSettings& settings) {
  if (points.count <= 0) return 0;
  return static_cast<int>(PagesOf(LayoutOf(points), settings).size());
}

bool CsvCurvePdfShowsCurve(const CurvePoints& points, double s, const PageSettings& settings) {
  if (points.count <= 0) return true;
  // A roll's pages are cut to the curve: its sheets, never these pages.
  if (settings.paper.roll) return false;
  const CurveLayout layout = LayoutOf(points);
  const double middle = PageMiddleMm(settings.paper);
  for (const PointsPage& page : PagesOf(layout, settings)) {
    for (int i = page.first; i < page.first + page.count; ++i) {
      const double x = middle + s * (layout.x[i] + page.dx);
      const double y = kBaseHeight + s * (layout.y[i] + page.dy);
      if (!OnLandscapePage(settings.paper, x, y)) return false;
    }
  }
  return true;
}
