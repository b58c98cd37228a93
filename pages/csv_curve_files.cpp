// The CSV curve written back out: as CSV rows, a DXF polyline, or a PDF
// template of one page or two overlapping half pages.
#include <algorithm>
#include <cstdio>

#include "app/app_state.h"
#include "request/csv_curve.h"
#include "output/file_text.h"
#include "output/output_file.h"
#include "pages/pdf_templates.h"
#include "render/pdf_writer.h"
#include "render/point_file.h"
#include "request/curve_requests.h"

namespace {

const char kNoPostScriptStatus[] = "Can only create DXF and CSV curves";
const char kNoPointsStatus[] = "Can't create PDF: the CSV curve has no points";

// Each half page draws this many points past the middle point, so that the
// two pages overlap by twice as many and can be matched on the curve.
constexpr int kHalfPageOverlap = 10;
// Height of the points' y = 0 above the page's lower edge, mm; a half page
// puts its first point kHalfPageMargin mm from the left edge.
constexpr int kBaseHeight = 50;
constexpr int kHalfPageMargin = 10;

int PageLong() { return appState.pageSize->height; }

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

void Line(PdfWriter* writer, double x0, double y0, double x1, double y1) {
  const double x[2] = {x0, x1};
  const double y[2] = {y0, y1};
  PDFPolyline(writer, 2, x, y);
}

// The caption, then millimetres with x = 0 at the middle of the long side
// and y = 0 kBaseHeight above the lower edge, magnified s times.
void BeginPage(PdfWriter* writer, const CurveLayout& layout, double s) {
  CsvCurvePDFCaption(writer->file, layout.width, layout.maxY - layout.minY);
  WritePDFPageFrame(writer->file, s, kBaseHeight);
}

// The chord guide from (chord[0], chord[1]) to (chord[2], chord[3]) and the
// middle guide at xm in grey, sharing one saved state, then count points of
// the curve from point first in black.
void DrawPage(PdfWriter* writer, const CurveLayout& c, const double chord[4], double xm,
              int first, int count) {
  PDFPrint(writer, "q\n.5 w .7 G\n");
  Line(writer, chord[0], chord[1], chord[2], chord[3]);
  Line(writer, xm, c.minY, xm, c.maxY);
  PDFPrint(writer, "Q\nq\n.1 w\n");
  PDFPolyline(writer, count, c.x + first, c.y + first);
  PDFPrint(writer, "Q\n");
}

void WholePage(PdfWriter* writer, const CurveLayout& c, double s) {
  BeginPage(writer, c, s);
  const int last = c.n - 1;
  const double chord[4] = {c.x[0], c.y[0], c.x[last], c.y[last]};
  DrawPage(writer, c, chord, (c.x[0] + c.x[last]) / 2, 0, c.n);
}

// The first or the second half page: points 0 .. h + 9 or h - 10 .. n - 1,
// with h = n / 2, the first drawn point kHalfPageMargin from the left edge
// and the chord cut where the other page takes over. A curve of fewer than
// 2·kHalfPageOverlap + 1 points has these ranges cut to the points it has.
void HalfPage(PdfWriter* writer, const CurveLayout& c, double s, bool first) {
  BeginPage(writer, c, s);
  const int last = c.n - 1;
  const int h = c.n / 2;
  // The chord's height at point i: the line from the first point to the last
  // taken i / n of the way.
  auto chordY = [&c, last](int i) { return ((c.n - i) * c.y[0] + i * c.y[last]) / c.n; };
  const int begin = first ? 0 : std::max(h - kHalfPageOverlap, 0);
  const int end = first ? std::min(h + kHalfPageOverlap - 1, last) : last;
  WritePDFHalfShift(writer->file, -PageLong() / 2.0 / kPointsPerMm - c.x[begin] + kHalfPageMargin);
  if (first) {
    const int cut = std::min(h + kHalfPageOverlap, last);
    const double chord[4] = {c.x[0], c.y[0], c.x[cut], chordY(cut)};
    DrawPage(writer, c, chord, c.x[h], begin, end - begin + 1);
  } else {
    const double chord[4] = {c.x[begin], chordY(begin), c.x[last], c.y[last]};
    DrawPage(writer, c, chord, c.x[h], begin, end - begin + 1);
  }
}

std::string WriteCsvCurvePDF(const std::string& path, double W, double s) {
  if (csvPoints.count <= 0) return kNoPointsStatus;
  const CurveLayout layout = LayoutOf(csvPoints);
  const bool twoPages = CurveTooWide(0, layout.width * appState.scaleWidth);
  PdfWriter* writer = PDFOpen(path);
  if (writer == nullptr) return CantOpenStatus(path);
  return WritePDFPages(
      writer, path, twoPages,
      [&](PathMode mode) {
        if (mode == Whole) {
          WholePage(writer, layout, s);
        } else {
          HalfPage(writer, layout, s, mode == LeftHalf);
        }
      },
      FormatText("Graph W=%g, h=%g plotted\n", W, layout.maxY - layout.minY), stdout);
}

}  // namespace

std::string MakeCsvCurveFile(const std::string& path, double W, double s, int format) {
  switch (format) {
    case Csv:
    case Dxf:
      return WritePointFile(path, format, csvPoints.count, csvPoints.x.data(), csvPoints.y.data());
    case Pdf:
      return WriteCsvCurvePDF(path, W, s);
    default:
      return kNoPostScriptStatus;
  }
}

void CsvCurvePDFCaption(std::FILE* file, double width, double height) {
  WritePDFTitle(file);
  WritePDFSizeLine(file, FormatText("%g 60 Td (W=%4.2f,  h=%4.2f) Tj\n",
                                    static_cast<double>(PageLong() / 2 - 50), width, height));
}
