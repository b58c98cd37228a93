// The preview box: the current curve sampled, fitted into the box with one
// scale for both axes inside 5-pixel margins, and drawn as a polyline. Box
// coordinates are FLTK pixels with y growing downward; the frame's bottom
// always lies on the lower margin, by + bh - 5.
//
// Fitting: kx = (bw - 10) / frame width, ky = (bh - 10) / frame height; the
// scale is kx when ky > kx, otherwise ky and the curve is moved right by half
// the spare width (truncated). A direction without extent gives an infinite
// scale there, so the other one is used (a flat cycloid is a straight line on
// the lower margin; a CSV curve whose last x equals its first is fitted by its
// height and centred).
//
// What is drawn when the fitting is not well defined: the box is always
// cleared first. When the chosen scale is not a finite positive number (no
// extent in either direction, such as all sizes 0; a box no wider or higher
// than its margins; a CSV curve whose last x lies left of its first; NaN or
// infinite sizes or scale factors that spoil the frame), nothing more is
// drawn. Otherwise each segment is drawn only when both of its ends have
// screen coordinates that are finite and within int range, so a NaN or
// overflowing point leaves out its two segments and keeps the rest.
#pragma once

#include <FL/Enumerations.H>

#include "curves/curve_points.h"

// Box draw function registered as FL_FREE_BOXTYPE; the colour is not used.
// Clears the box to FL_BACKGROUND_COLOR and draws the curve of
// appState.curveKind in black.
void DrawPreviewBox(int bx, int by, int bw, int bh, Fl_Color color);

// Draw the cycloid arch W by H (or the catenary of length L and depth D, or
// the CSV curve) fitted into the box; p is the percent value / 100.
void PreviewCycloid(double W, double H, double p, int bx, int by, int bw, int bh);
void PreviewCatenary(double L, double D, double p, int bx, int by, int bw, int bh);
void PreviewCsvCurve(int bx, int by, int bw, int bh);

// The same without drawing: each samples its curve into a buffer of its own
// (grown when needed, never shrunk) and turns the samples into screen points,
// in pixels as doubles. count is 0 when nothing is to be drawn. The reference
// stays valid, with its contents, until the same function is called again.
// The cycloid takes bw / 2 intervals with t from -kPi·p to +kPi·p and its
// frame from the ends of the whole arch (or of the span when p > 1); the
// catenary samples x from -L/2 to +L/2 with its frame widened to ±L/2·p when
// p > 1; the CSV curve takes csvPoints as read, its frame from the first
// and last x and the smallest and largest y.
const CurvePoints& FitCycloidPreview(double W, double H, double p, int bx, int by, int bw, int bh);
const CurvePoints& FitCatenaryPreview(double L, double D, double p, int bx, int by, int bw, int bh);
const CurvePoints& FitCsvCurvePreview(int bx, int by, int bw, int bh);

// Draws fl_line from point i - 1 to point i for i = 1 ... count - 1, each
// coordinate truncated toward zero; a segment with an end that is not finite
// or not within int range is left out. A count below 2 draws nothing.
void DrawPolyline(int count, const double* xs, const double* ys);
