// The preview's fitting: a curve sampled and fitted into a box with one scale
// for both axes inside 5-pixel margins. Box coordinates are pixels with y
// growing downward; the frame's bottom always lies on the lower margin,
// by + bh - 5.
//
// Fitting: kx = (bw - 10) / frame width, ky = (bh - 10) / frame height; the
// scale is kx when ky > kx, otherwise ky and the curve is moved right by half
// the spare width (truncated). A direction without extent gives an infinite
// scale there, so the other one is used (a flat cycloid is a straight line on
// the lower margin; a CSV curve of no width is fitted by its height and
// centred).
//
// When the chosen scale is not a finite positive number (no extent in either
// direction, such as all sizes 0; a box no wider or higher than its margins;
// NaN or infinite sizes or scale factors that spoil the frame) the count is 0:
// nothing is drawn.
#pragma once

#include "curves/curve_points.h"
#include "curves/scale.h"

// Each samples its curve into a buffer of its own (grown when needed, never
// shrunk) and turns the samples into screen points, in pixels as doubles.
// count is 0 when nothing is to be drawn. The reference stays valid, with its
// contents, until the same function is called again. p is the percent / 100.
// The cycloid (W by H) takes bw / 2 intervals with t from -kPi·p to +kPi·p and
// its frame from the ends of the whole arch (or of the span when p > 1); the
// catenary (length L, depth D) samples x from -L/2 to +L/2 with its frame
// widened to ±L/2·p when p > 1; the CSV curve takes the points as read, its
// frame the smallest and largest x and y of all points (a NaN point is left
// out of the frame and its segments are not drawn).
const CurvePoints& FitCycloidPreview(double W, double H, double p, const Scale& scale, int bx,
                                     int by, int bw, int bh);
const CurvePoints& FitCatenaryPreview(double L, double D, double p, const Scale& scale, int bx,
                                      int by, int bw, int bh);
const CurvePoints& FitCsvCurvePreview(const CurvePoints& csvPoints, int bx, int by, int bw,
                                      int bh);
