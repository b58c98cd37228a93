#include "request/curve_point_files.h"

#include <cstddef>

#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "curves/trochoid.h"
#include "curves/units.h"
#include "output/output_file.h"
#include "render/point_file.h"
#include "request/curve_bounds.h"
#include "request/curve_request.h"

namespace {

// Said after "Created file %s" when the cycloid's rows gave way to its
// polyline: the file is still the curve, but its x steps are not even.
const char kByParameterNote[] = " (points by parameter: no rows at even x for this arch)";

CurvePoints catenaryDxfPoints;
CurvePoints cycloidDxfPoints;
CurvePoints cycloidCsvPoints;
CurvePoints catenaryCsvPoints;

void MakeRoom(CurvePoints& points, int n) {
  points.Reserve(static_cast<std::size_t>(n) + 1);
  points.count = n + 1;
}

std::string WritePoints(const std::string& path, PointFormat format, const CurvePoints& points) {
  const std::string refusal = PointsRefusal(points);
  if (!refusal.empty()) return refusal;
  return WritePointFile(path, format, points.count, points.x.data(), points.y.data());
}

std::string WriteDxf(const std::string& path, const CurvePoints& points) {
  return WritePoints(path, PointFormat::Dxf, points);
}

// The polyline of a shape made in the DXF's unit as CSV rows in mm (times
// toMm), after the same frame check as the DXF.
std::string WritePolylineCsv(const std::string& path, const CurveShape& shape, double toMm,
                             CurvePoints* points) {
  const std::string refusal = FrameRefusal(shape.Frame(), true, Dxf);
  if (!refusal.empty()) return refusal;
  shape.Vertices(points);
  for (int i = 0; i < points->count; ++i) {
    points->x[i] *= toMm;
    points->y[i] *= toMm;
  }
  return WritePoints(path, PointFormat::Csv, *points);
}

// mm per unit of the window, in which the DXF is sampled.
double MmPerWindowUnit(bool unitIsMm) { return unitIsMm ? 1.0 : kMmPerInch; }

// Rows at even x, or false when there are none or one cannot be found.
bool FindCycloidRows(double W, double H, double p, const Scale& scale, CurvePoints* points) {
  const double R = TrochoidR(W), r = Trochoidr(H);
  int m = 0;
  TruncateToInt(-(W / 2) * p, &m);
  const int n = (-m) - m;
  if (n <= 0) return false;
  MakeRoom(*points, n);
  double point[2];
  for (int i = 0; i <= n; ++i) {
    if (FPlayfair(R, r, kTwoPi * p * i / n - kPi * p, scale, point) != 0) return false;
    points->x[i] = point[0];
    points->y[i] = point[1];
  }
  return true;
}

}  // namespace

std::string WriteCatenaryDxf(const std::string& path, double a, double w, double p,
                             const Scale& scale) {
  const CatenaryShape shape(a, w, 0, p, scale, 1, true);
  // Taken as mm, the frame's bound also caps the vertex count of an inch
  // file, which the request has checked in mm already.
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

std::string WriteCatenaryCsv(const std::string& path, double a, double w, double p,
                             const Scale& scale, bool unitIsMm) {
  const double toMm = MmPerWindowUnit(unitIsMm);
  return WritePolylineCsv(path, CatenaryShape(a / toMm, w / toMm, 0, p, scale, 1, true), toMm,
                          &catenaryCsvPoints);
}

std::string WriteCycloidCsv(const std::string& path, double W, double H, double p,
                            const Scale& scale, bool unitIsMm) {
  const std::string refusal = CsvSpanRefusal(W, p, unitIsMm);
  if (!refusal.empty()) return refusal;
  if (FindCycloidRows(W, H, p, scale, &cycloidCsvPoints))
    return WritePoints(path, PointFormat::Csv, cycloidCsvPoints);
  const double toMm = MmPerWindowUnit(unitIsMm);
  const std::string status = WritePolylineCsv(
      path, CycloidShape(W / toMm, H / toMm, p, scale, 1, true), toMm, &cycloidCsvPoints);
  return status == CreatedFileStatus(path) ? status + kByParameterNote : status;
}
