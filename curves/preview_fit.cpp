#include "curves/preview_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "curves/catenary.h"
#include "curves/curve_frame.h"
#include "curves/int_conversion.h"
#include "curves/trochoid.h"

namespace {

constexpr int kMargin = 5;

struct Frame {
  double xmin, xmax, ymin, ymax;
};

// Take in a point where it lies strictly beyond the frame; NaN widens
// nothing.
void Widen(Frame& frame, double x, double y) {
  if (x < frame.xmin) frame.xmin = x;
  if (x > frame.xmax) frame.xmax = x;
  if (y < frame.ymin) frame.ymin = y;
  if (y > frame.ymax) frame.ymax = y;
}

// Turns the samples of points into screen points in place, or sets its count
// to 0 when the fitting gives no finite positive scale or no usable offset.
void FitToBox(CurvePoints& points, const Frame& frame, int bx, int by, int bw, int bh) {
  const double usableWidth = static_cast<double>(bw) - 2 * kMargin;
  const double usableHeight = static_cast<double>(bh) - 2 * kMargin;
  const double kx = usableWidth / (frame.xmax - frame.xmin);
  const double ky = usableHeight / (frame.ymax - frame.ymin);
  const double k = ky > kx ? kx : ky;
  if (!(std::isfinite(k) && k > 0)) {
    points.count = 0;
    return;
  }
  double left = bx;
  if (!(ky > kx)) {
    const double spare = (usableWidth - (frame.xmax - frame.xmin) * k) / 2;
    if (!TruncatesToInt(spare)) {
      points.count = 0;
      return;
    }
    left += static_cast<int>(spare);
  }
  for (int i = 0; i < points.count; ++i) {
    points.x[i] = (points.x[i] - frame.xmin) * k + left + kMargin;
    points.y[i] = (bh - (points.y[i] - frame.ymin) * k) - kMargin + by;
  }
}

// Interval count of the cycloid and catenary samples: one per two pixels.
int SampleIntervals(int bw) { return bw / 2; }

// Makes room for n + 1 samples and sets the count; false when n < 1.
bool PrepareSamples(CurvePoints& samples, int n) {
  samples.count = 0;
  if (n < 1) return false;
  samples.Reserve(static_cast<std::size_t>(n) + 1);
  samples.count = n + 1;
  return true;
}

}  // namespace

const CurvePoints& FitCycloidPreview(double W, double H, double p, const Scale& scale, int bx,
                                     int by, int bw, int bh) {
  static CurvePoints samples;
  const int n = SampleIntervals(bw);
  if (!PrepareSamples(samples, n)) return samples;
  const double R = TrochoidR(W), r = Trochoidr(H);
  // Part of an arch is measured like the whole arch.
  const CurveFrame ends = CycloidFrame(R, r, p, scale);
  double point[2];
  Frame frame;
  frame.xmin = ends.left[0];
  frame.xmax = ends.right[0];
  TrochoidPoint(R, r, 0, scale, point);
  frame.ymin = 0;
  frame.ymax = point[1];
  for (int i = 0; i <= n; ++i) {
    TrochoidPoint(R, r, kTwoPi * p * i / n - kPi * p, scale, point);
    samples.x[i] = point[0];
    samples.y[i] = point[1];
    Widen(frame, point[0], point[1]);
  }
  FitToBox(samples, frame, bx, by, bw, bh);
  return samples;
}

const CurvePoints& FitCatenaryPreview(double L, double D, double p, const Scale& scale, int bx,
                                      int by, int bw, int bh) {
  static CurvePoints samples;
  const int n = SampleIntervals(bw);
  if (!PrepareSamples(samples, n)) return samples;
  const double w = L / 2;
  const double a = CatenaryParameter(w, D);
  // The percent value only widens the frame; the samples span -w ... +w.
  const CurveFrame ends = CatenaryFrame(a, w, p, scale);
  double point[2];
  Frame frame;
  frame.xmin = ends.left[0];
  frame.xmax = ends.right[0];
  CatenaryPoint(a, 0, scale, point);
  frame.ymin = 0;
  frame.ymax = point[1];
  for (int i = 0; i <= n; ++i) {
    CatenaryPoint(a, 2 * w * i / n - w, scale, point);
    samples.x[i] = point[0];
    samples.y[i] = point[1];
    Widen(frame, point[0], point[1]);
  }
  FitToBox(samples, frame, bx, by, bw, bh);
  return samples;
}

const CurvePoints& FitCsvCurvePreview(const CurvePoints& csvPoints, int bx, int by, int bw,
                                      int bh) {
  static CurvePoints points;
  points.count = 0;
  const int available = static_cast<int>(std::min(csvPoints.x.size(), csvPoints.y.size()));
  const int n = std::min(csvPoints.count, available);
  if (n <= 1) return points;
  points.Reserve(static_cast<std::size_t>(n));
  points.count = n;
  // The box of all points, whichever way the curve runs or turns back; an
  // empty frame (no finite point) gives no positive scale.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  Frame frame{kInf, -kInf, kInf, -kInf};
  for (int i = 0; i < n; ++i) {
    points.x[i] = csvPoints.x[i];
    points.y[i] = csvPoints.y[i];
    Widen(frame, points.x[i], points.y[i]);
  }
  FitToBox(points, frame, bx, by, bw, bh);
  return points;
}
