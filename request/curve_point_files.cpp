#include "request/curve_point_files.h"

#include <cstddef>

#include "render/point_file.h"
#include "curves/catenary.h"
#include "request/curve_bounds.h"
#include "request/curve_request.h"
#include "curves/curve_points.h"
#include "curves/trochoid.h"

namespace {

const char kCsvFailedStatus[] = "Creation of cvs file failed.";

// Below this many intervals a DXF gets kNarrowFrameIntervals instead.
constexpr int kMinIntervals = 20;
constexpr int kNarrowFrameIntervals = 50;

CurvePoints catenaryDxfPoints;
CurvePoints cycloidDxfPoints;
CurvePoints cycloidCsvPoints;

// About one interval per two units of frame width. The frame has passed
// FrameRefusal, so its width converts.
int DxfIntervals(const CurveFrame& frame) {
  int width = 0;
  TruncateToInt(frame.Width(), &width);
  const int n = width / 2;
  return n < kMinIntervals ? kNarrowFrameIntervals : n;
}

void MakeRoom(CurvePoints& points, int n) {
  points.Reserve(static_cast<std::size_t>(n) + 1);
  points.count = n + 1;
}

std::string WriteDxf(const std::string& path, const CurvePoints& points) {
  return WritePointFile(path, PointFormat::Dxf, points.count, points.x.data(), points.y.data());
}

}  // namespace

std::string WriteCatenaryDxf(const std::string& path, double a, double w, double p,
                             const Scale& scale) {
  const CurveFrame frame = CatenaryFrame(a, w, p, scale);
  // DXF is written in the window's unit: its bound does not depend on the unit.
  const std::string refusal = FrameRefusal(frame, true, Dxf);
  if (!refusal.empty()) return refusal;
  const int n = DxfIntervals(frame);
  CurvePoints& points = catenaryDxfPoints;
  MakeRoom(points, n);
  double point[2];
  for (int i = 0; i <= n; ++i) {
    CatenaryPoint(a, 2 * w * p * i / n - w * p, scale, point);
    points.x[i] = point[0];
    points.y[i] = point[1];
  }
  return WriteDxf(path, points);
}

std::string WriteCycloidDxf(const std::string& path, double W, double H, double p,
                            const Scale& scale) {
  const double R = TrochoidR(W), r = Trochoidr(H);
  const CurveFrame frame = CycloidFrame(R, r, p, scale);
  // DXF is written in the window's unit: its bound does not depend on the unit.
  const std::string refusal = FrameRefusal(frame, true, Dxf);
  if (!refusal.empty()) return refusal;
  const int n = DxfIntervals(frame);
  CurvePoints& points = cycloidDxfPoints;
  MakeRoom(points, n);
  double point[2];
  for (int i = 0; i <= n; ++i) {
    TrochoidPoint(R, r, kTwoPi * p * i / n - kPi * p, scale, point);
    points.x[i] = point[0];
    points.y[i] = point[1];
  }
  return WriteDxf(path, points);
}

std::string WriteCycloidCsv(const std::string& path, double W, double H, double p,
                            const Scale& scale, bool unitIsMm) {
  const std::string refusal = CsvSpanRefusal(W, p, unitIsMm);
  if (!refusal.empty()) return refusal;
  const double R = TrochoidR(W), r = Trochoidr(H);
  int m = 0;
  TruncateToInt(-(W / 2) * p, &m);
  const int n = (-m) - m;
  // No rows (W·p below 2, or a negative span) is a failure too, not an empty file.
  if (n <= 0) return kCsvFailedStatus;
  CurvePoints& points = cycloidCsvPoints;
  MakeRoom(points, n);
  double point[2];
  for (int i = 0; i <= n; ++i) {
    if (FPlayfair(R, r, kTwoPi * p * i / n - kPi * p, scale, point) != 0) return kCsvFailedStatus;
    points.x[i] = point[0];
    points.y[i] = point[1];
  }
  return WritePointFile(path, PointFormat::Csv, points.count, points.x.data(), points.y.data());
}
