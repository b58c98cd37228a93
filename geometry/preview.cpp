/*
 * Fills the whole box with FLTK's background colour, ignoring the colour passed.
 */
#include "geometry/preview.h"

#include <FL/fl_draw.H>

void DrawPreviewBox(int bx, int by, int bw, int bh, Fl_Color) {
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(bx, by, bw, bh);
}
