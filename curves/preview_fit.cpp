#include "curves/preview_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "curves/catenary.h"
#include "curves/curve_frame.h"
#include "curves/trochoid.h"

namespace {

// Take in a point where it lies strictly beyond the frame; NaN widens
// nothing. (Selections, not branches: the compiler makes them min and max
// instructions.)
void Widen(PreviewFrame& frame, double x, double y) {
  frame.xmin = x < frame.xmin ? x : frame.xmin;
  frame.xmax = x > frame.xmax ? x : frame.xmax;
  frame.ymin = y < frame.ymin ? y : frame.ymin;
  frame.ymax = y > frame.ymax ? y : frame.ymax;
}

// Turns the samples of points into screen points in place, or sets its count
// to 0 when the frame does not fit.
void FitToBox(CurvePoints& points, const PreviewFrame& frame, int bx, int by, int bw, int bh) {
  PreviewFit fit;
  if (!FitFrameToBox(frame, bx, by, bw, bh, &fit)) {
    points.count = 0;
    return;
  }
  for (int i = 0; i < points.count; ++i) {
    points.x[i] = FitX(fit, points.x[i]);
    points.y[i] = FitY(fit, points.y[i]);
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

void Append(CurvePoints& points, double x, double y) {
  const std::size_t count = static_cast<std::size_t>(points.count);
  if (count == points.x.size()) points.Reserve(std::max<std::size_t>(256, 2 * count));
  points.x[count] = x;
  points.y[count] = y;
  ++points.count;
}

// Appends point i of the curve, mapped; returns its row.
int Keep(const PreviewFit& fit, const double* xs, const double* ys, int i, CurvePoints& out) {
  const double y = FitY(fit, ys[i]);
  Append(out, FitX(fit, xs[i]), y);
  return static_cast<int>(y);
}

// The indices of a run: consecutive drawn points of one pixel column.
struct Run {
  int first, last;
  int top, bottom;  // the first point on the top row and on the bottom row
};

// Appends the run's first point, its points on the top and bottom rows in
// their order and its last point, each unless it lies on the pixel of the
// one before. A run of several points on one pixel keeps two, so that its
// pixel is drawn even with no segment to another column. The points are
// mapped again, to the same doubles.
void KeepRun(const PreviewFit& fit, const double* xs, const double* ys, const Run& run,
             CurvePoints& out) {
  const int start = out.count;
  int row = Keep(fit, xs, ys, run.first, out);
  for (const int i : {std::min(run.top, run.bottom), std::max(run.top, run.bottom), run.last}) {
    if (static_cast<int>(FitY(fit, ys[i])) != row) row = Keep(fit, xs, ys, i, out);
  }
  if (run.last != run.first && out.count == start + 1) Keep(fit, xs, ys, run.last, out);
}

// The merged polyline of FitCsvCurvePreview through the n points mapped by
// fit, into out.
void MergeColumns(const PreviewFit& fit, const double* xs, const double* ys, int n,
                  CurvePoints& out) {
  out.count = 0;
  bool afterGap = false;
  int i = 0;
  while (i < n) {
    const double x = FitX(fit, xs[i]);
    const double y = FitY(fit, ys[i]);
    if (!TruncatesToInt(x) || !TruncatesToInt(y)) {
      // One point not drawn keeps the runs on either side apart, as many did.
      if (!afterGap && out.count > 0) Append(out, x, y);
      afterGap = true;
      ++i;
      continue;
    }
    afterGap = false;
    const int column = static_cast<int>(x);
    int topRow = static_cast<int>(y), bottomRow = topRow;
    Run run{i, i, i, i};
    for (++i; i < n; ++i) {
      const double nextX = FitX(fit, xs[i]);
      if (!TruncatesToInt(nextX) || static_cast<int>(nextX) != column) break;
      const double nextY = FitY(fit, ys[i]);
      if (!TruncatesToInt(nextY)) break;
      const int row = static_cast<int>(nextY);
      if (row < topRow) {
        topRow = row;
        run.top = i;
      } else if (row > bottomRow) {
        bottomRow = row;
        run.bottom = i;
      }
    }
    run.last = i - 1;
    KeepRun(fit, xs, ys, run, out);
  }
}

}  // namespace

bool FitFrameToBox(const PreviewFrame& frame, int bx, int by, int bw, int bh, PreviewFit* fit) {
  const double usableWidth = static_cast<double>(bw) - 2 * kPreviewMargin;
  const double usableHeight = static_cast<double>(bh) - 2 * kPreviewMargin;
  const double kx = usableWidth / (frame.xmax - frame.xmin);
  const double ky = usableHeight / (frame.ymax - frame.ymin);
  const double k = ky > kx ? kx : ky;
  if (!(std::isfinite(k) && k > 0)) return false;
  double left = bx;
  if (!(ky > kx)) {
    const double spare = (usableWidth - (frame.xmax - frame.xmin) * k) / 2;
    if (!TruncatesToInt(spare)) return false;
    left += static_cast<int>(spare);
  }
  fit->k = k;
  fit->xmin = frame.xmin;
  fit->ymin = frame.ymin;
  fit->left = left;
  fit->height = bh;
  fit->top = by;
  return true;
}

PreviewFrame EmptyPreviewFrame() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  return {kInf, -kInf, kInf, -kInf};
}

PreviewFrame WidenedPreviewFrame(PreviewFrame frame, const CurvePoints& points) {
  const int available = static_cast<int>(std::min(points.x.size(), points.y.size()));
  const int n = std::min(points.count, available);
  for (int i = 0; i < n; ++i) Widen(frame, points.x[i], points.y[i]);
  return frame;
}

const CurvePoints& FitCycloidPreview(double W, double H, double p, const Scale& scale, int bx,
                                     int by, int bw, int bh, CurvePoints* screen) {
  CurvePoints& samples = *screen;
  const int n = SampleIntervals(bw);
  if (!PrepareSamples(samples, n)) return samples;
  const double R = TrochoidR(W), r = Trochoidr(H);
  // Part of an arch is measured like the whole arch.
  const CurveFrame ends = CycloidFrame(R, r, p, scale);
  double point[2];
  PreviewFrame frame;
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
                                      int by, int bw, int bh, CurvePoints* screen) {
  CurvePoints& samples = *screen;
  const int n = SampleIntervals(bw);
  if (!PrepareSamples(samples, n)) return samples;
  const double w = L / 2;
  const double a = CatenaryParameter(w, D);
  // The percent value only widens the frame; the samples span -w ... +w.
  const CurveFrame ends = CatenaryFrame(a, w, p, scale);
  double point[2];
  PreviewFrame frame;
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
                                      int bh, CurvePoints* screen) {
  screen->count = 0;
  const int available = static_cast<int>(std::min(csvPoints.x.size(), csvPoints.y.size()));
  const int n = std::min(csvPoints.count, available);
  if (n <= 1) return *screen;
  const double* xs = csvPoints.x.data();
  const double* ys = csvPoints.y.data();
  // The box of all points, whichever way the curve runs or turns back; an
  // empty frame (no finite point) gives no positive scale.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  PreviewFrame frame{kInf, -kInf, kInf, -kInf};
  for (int i = 0; i < n; ++i) Widen(frame, xs[i], ys[i]);
  PreviewFit fit;
  if (!FitFrameToBox(frame, bx, by, bw, bh, &fit)) return *screen;
  return MergedPreview(csvPoints, fit, screen);
}

const CurvePoints& MergedPreview(const CurvePoints& points, const PreviewFit& fit,
                                 CurvePoints* screen) {
  screen->count = 0;
  const int available = static_cast<int>(std::min(points.x.size(), points.y.size()));
  const int n = std::min(points.count, available);
  if (n <= 1) return *screen;
  MergeColumns(fit, points.x.data(), points.y.data(), n, *screen);
  return *screen;
}
