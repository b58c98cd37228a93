#include "app/preview.h"

#include <FL/fl_draw.H>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "app/settings_request.h"
#include "curves/preview_fit.h"
#include "request/curve_preview.h"

namespace {

// The window's fit, kept while the curve and the box stay the same: a CSV
// curve of a million points is fitted once, not at every redraw.
PreviewCache previewCache;

}  // namespace

void DrawPolyline(int count, const double* xs, const double* ys) {
  ForEachPreviewSegment(count, xs, ys,
                        [](int x0, int y0, int x1, int y1) { fl_line(x0, y0, x1, y1); });
}

void DrawPreviewBox(int bx, int by, int bw, int bh, Fl_Color) {
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(bx, by, bw, bh);
  fl_color(FL_BLACK);
  const CurvePoints& screen = CachedPreview(RequestOfSettings(appState), csvPointsVersion, bx, by,
                                            bw, bh, &previewCache);
  // The fit keeps every point inside the margins; the clip keeps a line's
  // width and any rounding from reaching the widgets around the box.
  fl_push_clip(bx, by, bw, bh);
  DrawPolyline(screen.count, screen.x.data(), screen.y.data());
  fl_pop_clip();
}
