// The preview box: the current curve fitted into the box, one scale for both
// axes, 5-pixel margins. Screen y grows downward.
#pragma once

#include <FL/Enumerations.H>

// Box draw function registered as FL_FREE_BOXTYPE; the colour is not used.
void DrawPreviewBox(int bx, int by, int bw, int bh, Fl_Color color);
