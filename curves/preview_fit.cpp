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
// nothing.
void Widen(PreviewFrame& frame, double x, double y) {
  if (x < frame.xmin) frame.xmin = x;
  if (x > frame.xmax) frame.xmax = x;
  if (y < frame.ymin) frame.ymin = y;
  if (y > frame.ymax) frame.ymax = y;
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

// Builds the merged polyline (FitCsvCurvePreview) from screen points handed
// over one at a time. A run is the consecutive drawn points of one column.
class ColumnMerger {
 public:
  explicit ColumnMerger(CurvePoints* out) : out_(*out) { out_.count = 0; }

  void Add(double x, double y) {
    if (!TruncatesToInt(x) || !TruncatesToInt(y)) {
      Close();
      // One point not drawn keeps the runs on either side apart, as many did.
      if (!afterGap_ && out_.count > 0) Append(out_, x, y);
      afterGap_ = true;
      return;
    }
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    if (inRun_ && column == column_) {
      last_ = {x, y, row};
      // The first point on the top row and the first on the bottom one.
      if (row < top_.row) {
        top_ = last_;
        topAt_ = runLength_;
      }
      if (row > bottom_.row) {
        bottom_ = last_;
        bottomAt_ = runLength_;
      }
      ++runLength_;
      return;
    }
    Close();
    inRun_ = true;
    afterGap_ = false;
    column_ = column;
    first_ = last_ = top_ = bottom_ = {x, y, row};
    topAt_ = bottomAt_ = 0;
    runLength_ = 1;
  }

  void Finish() { Close(); }

 private:
  struct Kept {
    double x, y;
    int row;
  };

  // The run's first point, its points on the top and bottom rows in their
  // order and its last point, each unless it lies on the pixel of the one
  // before. A run of several points on one pixel keeps two, so that its
  // pixel is drawn even with no segment to another column.
  void Close() {
    if (!inRun_) return;
    inRun_ = false;
    const int start = out_.count;
    Append(out_, first_.x, first_.y);
    int row = first_.row;
    const bool topFirst = topAt_ < bottomAt_;
    for (const Kept& point : {topFirst ? top_ : bottom_, topFirst ? bottom_ : top_,
                              last_}) {
      if (point.row == row) continue;
      Append(out_, point.x, point.y);
      row = point.row;
    }
    if (runLength_ > 1 && out_.count == start + 1) Append(out_, last_.x, last_.y);
  }

  CurvePoints& out_;
  bool inRun_ = false;
  bool afterGap_ = false;
  int column_ = 0;
  Kept first_{}, last_{}, top_{}, bottom_{};
  long long topAt_ = 0, bottomAt_ = 0, runLength_ = 0;
};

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
  ColumnMerger merger(screen);
  for (int i = 0; i < n; ++i) merger.Add(FitX(fit, xs[i]), FitY(fit, ys[i]));
  merger.Finish();
  return *screen;
}
