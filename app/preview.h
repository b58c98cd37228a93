// The preview box: the current curve fitted into the box and drawn as a
// polyline (request/curve_preview.h for the fitting). The fit is kept from one
// redraw to the next until the curve or the box changes.
#pragma once

#include <FL/Enumerations.H>

// Box draw function registered as FL_FREE_BOXTYPE; the colour is not used.
// Clears the box to FL_BACKGROUND_COLOR and draws the curve of the window's
// settings in black, clipped to the box. While the settings ask for an
// offset, a former or joint marks, the request's drawing is drawn instead
// (request/curve_preview.h CachedExtrasPreview), fitted as a whole: the
// former dark red and 2 pixels wide under the offsets in blue, the curve in
// black, the marks dark green, 2 pixels wide and at least 9 long; where that
// drawing is refused, the curve alone.
void DrawPreviewBox(int bx, int by, int bw, int bh, Fl_Color color);

// Draws fl_line from point i - 1 to point i for i = 1 ... count - 1, each
// coordinate truncated toward zero; a segment with an end that is not finite
// or not within int range is left out (ForEachPreviewSegment of
// curves/preview_fit.h). A count below 2 draws nothing.
void DrawPolyline(int count, const double* xs, const double* ys);

// Lengthens the line from (xs[0], ys[0]) to (xs[1], ys[1]) about its middle
// to `least` where it is shorter but not of length 0.
void StretchToLeast(double least, double xs[2], double ys[2]);
