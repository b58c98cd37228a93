#include "app/preview.h"

#include <FL/fl_draw.H>

#include <cmath>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "app/settings_request.h"
#include "curves/preview_fit.h"
#include "request/curve_preview.h"

namespace {

// The window's fit, kept while the curve and the box stay the same: a CSV
// curve of a million points is fitted once, not at every redraw. Likewise
// the drawing with its extras, made once for each change of the request.
PreviewCache previewCache;
ExtrasPreviewCache extrasCache;

// How a role's lines show beside the curve, drawn in this order: the
// former under the offsets, which stay visible where it follows one, the
// marks over the curve they cross.
struct LineStyle {
  Role role;
  Fl_Color colour;
  int width;
};
constexpr LineStyle kLineStyles[] = {
    {Role::Former, FL_DARK_RED, 2},
    {Role::Offset, FL_BLUE, 0},
    {Role::Curve, FL_BLACK, 0},
    {Role::Mark, FL_DARK_GREEN, 2},
};
// A joint mark shorter than this on the screen is drawn this long about its
// middle, so that the marks show in the small box.
constexpr double kShortestMark = 9;

void DrawLine(const PreviewLine& line) {
  const CurvePoints& s = line.screen;
  if (line.role != Role::Mark || s.count != 2) {
    DrawPolyline(s.count, s.x.data(), s.y.data());
    return;
  }
  double xs[2] = {s.x[0], s.x[1]}, ys[2] = {s.y[0], s.y[1]};
  StretchToLeast(kShortestMark, xs, ys);
  DrawPolyline(2, xs, ys);
}

// Every line of the request's drawing in its role's style.
void DrawExtrasLines(const std::vector<PreviewLine>& lines) {
  for (const LineStyle& style : kLineStyles) {
    fl_color(style.colour);
    fl_line_style(FL_SOLID, style.width);
    for (const PreviewLine& line : lines)
      if (line.role == style.role) DrawLine(line);
  }
  fl_line_style(FL_SOLID, 0);
}

}  // namespace

void DrawPolyline(int count, const double* xs, const double* ys) {
  ForEachPreviewSegment(count, xs, ys,
                        [](int x0, int y0, int x1, int y1) { fl_line(x0, y0, x1, y1); });
}

void StretchToLeast(double least, double xs[2], double ys[2]) {
  const double length = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
  if (!(length > 0 && length < least)) return;
  const double grow = (least / length - 1) / 2;
  const double dx = (xs[1] - xs[0]) * grow, dy = (ys[1] - ys[0]) * grow;
  xs[0] -= dx;
  ys[0] -= dy;
  xs[1] += dx;
  ys[1] += dy;
}

void DrawPreviewBox(int bx, int by, int bw, int bh, Fl_Color) {
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(bx, by, bw, bh);
  const CurveRequest request = RequestOfSettings(appState);
  // The fit keeps every point inside the margins; the clip keeps a line's
  // width and any rounding from reaching the widgets around the box.
  fl_push_clip(bx, by, bw, bh);
  const std::vector<PreviewLine>& lines =
      CachedExtrasPreview(request, csvPointsVersion, bx, by, bw, bh, &extrasCache);
  if (!lines.empty()) {
    DrawExtrasLines(lines);
  } else {
    fl_color(FL_BLACK);
    const CurvePoints& screen = CachedPreview(request, csvPointsVersion, bx, by, bw, bh,
                                              &previewCache);
    DrawPolyline(screen.count, screen.x.data(), screen.y.data());
  }
  fl_pop_clip();
}
