#include "app/preview.h"

#include <FL/fl_draw.H>

#include "app/app_state.h"
#include "app/settings_request.h"
#include "curves/int_conversion.h"
#include "request/curve_preview.h"

void DrawPolyline(int count, const double* xs, const double* ys) {
  for (int i = 1; i < count; ++i) {
    if (TruncatesToInt(xs[i - 1]) && TruncatesToInt(ys[i - 1]) && TruncatesToInt(xs[i]) &&
        TruncatesToInt(ys[i])) {
      fl_line(static_cast<int>(xs[i - 1]), static_cast<int>(ys[i - 1]), static_cast<int>(xs[i]),
              static_cast<int>(ys[i]));
    }
  }
}

void DrawPreviewBox(int bx, int by, int bw, int bh, Fl_Color) {
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(bx, by, bw, bh);
  fl_color(FL_BLACK);
  const CurvePoints& screen = FitPreview(RequestOfSettings(appState), bx, by, bw, bh);
  // The fit keeps every point inside the margins; the clip keeps a line's
  // width and any rounding from reaching the widgets around the box.
  fl_push_clip(bx, by, bw, bh);
  DrawPolyline(screen.count, screen.x.data(), screen.y.data());
  fl_pop_clip();
}
