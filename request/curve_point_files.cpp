#include "request/curve_point_files.h"

#include <cstddef>

#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "curves/trochoid.h"
#include "render/point_file.h"
#include "request/curve_bounds.h"
#include "request/curve_request.h"

namespace {

const char kCsvFailedStatus[] = "Creation of cvs file failed.";

CurvePoints catenaryDxfPoints;
CurvePoints cycloidDxfPoints;
CurvePoints cycloidCsvPoints;

void MakeRoom(CurvePoints& points, int n) {
  points.Reserve(static_cast<std::size_t>(n) + 1);
  points.count = n + 1;
}

std::string WriteDxf(const std::string& path, const CurvePoints& points) {
  const std::string refusal = PointsRefusal(points);
  if (!refusal.empty()) return refusal;
  return WritePointFile(path, PointFormat::Dxf, points.count, points.x.data(), points.y.data());
}

}  // namespace

std::string WriteCatenaryDxf(const std::string& path, double a, double w, double p,
                             const Scale& scale) {
  const CatenaryShape shape(a, w, 0, p, scale, 1, true);
  // DXF is written in the window's unit: its bound does not depend on the unit.
  const std::string refusal = FrameRefusal(shape.Frame(), true, Dxf);
  if (!refusal.empty()) return refusal;
  shape.Vertices(&catenaryDxfPoints);
  return WriteDxf(path, catenaryDxfPoints);
}

std::string WriteCycloidDxf(const std::string& path, double W, double H, double p,
                            const Scale& scale) {
  const CycloidShape shape(W, H, p, scale, 1, true);
  const std::string refusal = FrameRefusal(shape.Frame(), true, Dxf);
  if (!refusal.empty()) return refusal;
  shape.Vertices(&cycloidDxfPoints);
  return WriteDxf(path, cycloidDxfPoints);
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
  const std::string overflow = PointsRefusal(points);
  if (!overflow.empty()) return overflow;
  return WritePointFile(path, PointFormat::Csv, points.count, points.x.data(), points.y.data());
}
