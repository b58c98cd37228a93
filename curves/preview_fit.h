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
//
// The screen points are drawn as a polyline: a segment from each point to the
// next, each end truncated toward zero to its pixel, both ends drawn; a
// segment with an end that is not finite or not within int range is left out
// (ForEachPreviewSegment).
#pragma once

#include "curves/curve_points.h"
#include "curves/int_conversion.h"
#include "curves/scale.h"

// Each fills *screen, the caller's buffer (grown when needed, never shrunk),
// with screen points in pixels as doubles, and returns *screen; count 0 when
// nothing is to be drawn. p is the percent / 100.
// The cycloid (W by H) takes bw / 2 intervals with t from -kPi·p to +kPi·p and
// its frame from the ends of the whole arch (or of the span when p > 1); the
// catenary (length L, depth D) samples x from -L/2 to +L/2 with its frame
// widened to ±L/2·p when p > 1.
const CurvePoints& FitCycloidPreview(double W, double H, double p, const Scale& scale, int bx,
                                     int by, int bw, int bh, CurvePoints* screen);
const CurvePoints& FitCatenaryPreview(double L, double D, double p, const Scale& scale, int bx,
                                      int by, int bw, int bh, CurvePoints* screen);

// The CSV curve takes the points as read, its frame the smallest and largest
// x and y of all points (a NaN point is left out of the frame and its
// segments are not drawn). Its screen points are the fitted points with each
// pixel column's run merged: of consecutive points that truncate into the
// same column only the first, the highest, the lowest and the last are kept
// (in their order, a point on the pixel of the one kept before it left out),
// and of consecutive points that are not drawn one. The polyline then draws
// the same pixels as the polyline through every fitted point: the segments
// between columns are the same, and a column's run of vertical segments
// covers the same pixels from its lowest to its highest. A file of a million
// points across the box becomes a few points per column. No copy of the
// points is made beside *screen, which holds at most csvPoints.count points.
const CurvePoints& FitCsvCurvePreview(const CurvePoints& csvPoints, int bx, int by, int bw,
                                      int bh, CurvePoints* screen);

// The fit of a frame into a box: a point (x, y) of the curve lies at
// (FitX(fit, x), FitY(fit, y)) in the box.
struct PreviewFrame {
  double xmin, xmax, ymin, ymax;
};
struct PreviewFit {
  double k = 0;  // pixels per unit of the curve
  double xmin = 0, ymin = 0;
  double left = 0;    // the box's left plus the spare width's half
  double height = 0;  // bh
  double top = 0;     // by
};
constexpr int kPreviewMargin = 5;

// The fit of frame into the box; false when the scale is not a finite
// positive number or the spare width does not truncate into an int.
bool FitFrameToBox(const PreviewFrame& frame, int bx, int by, int bw, int bh, PreviewFit* fit);

// The frame that takes in nothing: widened by a first point to it.
PreviewFrame EmptyPreviewFrame();
// frame widened to take in every point of points (a NaN point widens
// nothing).
PreviewFrame WidenedPreviewFrame(PreviewFrame frame, const CurvePoints& points);

// Screen x and y of a point of the curve, in pixels.
inline double FitX(const PreviewFit& fit, double x) {
  return (x - fit.xmin) * fit.k + fit.left + kPreviewMargin;
}
inline double FitY(const PreviewFit& fit, double y) {
  return (fit.height - (y - fit.ymin) * fit.k) - kPreviewMargin + fit.top;
}

// The polyline through points (x, y as the fit takes them) fitted by fit and
// merged as FitCsvCurvePreview merges it, into *screen (grown when needed,
// never shrunk, so that a kept buffer is not allocated again), which is
// returned; count 0 for fewer than two points.
const CurvePoints& MergedPreview(const CurvePoints& points, const PreviewFit& fit,
                                 CurvePoints* screen);

// Calls drawLine(x0, y0, x1, y1) (ints, pixels) for the segment from point
// i - 1 to point i, i = 1 ... count - 1, each coordinate truncated toward
// zero; a segment with an end that is not finite or not within int range is
// left out. A count below 2 calls nothing.
template <class DrawLine>
void ForEachPreviewSegment(int count, const double* xs, const double* ys, DrawLine&& drawLine) {
  for (int i = 1; i < count; ++i) {
    if (TruncatesToInt(xs[i - 1]) && TruncatesToInt(ys[i - 1]) && TruncatesToInt(xs[i]) &&
        TruncatesToInt(ys[i])) {
      drawLine(static_cast<int>(xs[i - 1]), static_cast<int>(ys[i - 1]), static_cast<int>(xs[i]),
               static_cast<int>(ys[i]));
    }
  }
}
