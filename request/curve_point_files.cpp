#include "request/curve_point_files.h"

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "curves/trochoid.h"
#include "curves/units.h"
#include "request/curve_bounds.h"
#include "request/curve_request.h"

namespace {

// Said after "Created file %s" when the cycloid's rows gave way to its
// polyline: the file is still the curve, but its x steps are not even.
const char kByParameterNote[] = "points by parameter: no rows at even x for this arch";

void MakeRoom(CurvePoints& points, int n) {
  points.Reserve(static_cast<std::size_t>(n) + 1);
  points.count = n + 1;
}

// The polyline of a shape made in the window's unit as rows in mm (times
// toMm), after the same checks as its DXF.
std::string PolylineRows(const CurveShape& shape, double toMm, CurvePoints* rows) {
  std::string refusal = FrameRefusal(shape.Frame(), true, kDrawingRule);
  if (!refusal.empty()) return refusal;
  shape.Vertices(rows);
  for (int i = 0; i < rows->count; ++i) {
    rows->x[i] *= toMm;
    rows->y[i] *= toMm;
  }
  return PointsRefusal(*rows);
}

// mm per unit of the window, in which the DXF is sampled.
double MmPerWindowUnit(bool unitIsMm) { return unitIsMm ? 1.0 : kMmPerInch; }

// Rows below this many are found on the calling thread alone: a thread's
// start costs more than their search.
constexpr int kRowsPerThread = 20000;

// FPlayfairEach over count rows, split into parts searched side by side on
// the machine's cores: each row's search depends on nothing but its own
// parameter, so every part gives the bytes one search would. True when every
// row was found (each failing part says so on stderr).
bool FindRowsOnEveryCore(double R, double r, int count, const Scale& scale, CurvePoints* points) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int parts = std::max(1, std::min(cores, count / kRowsPerThread));
  std::vector<int> found(static_cast<std::size_t>(parts), 0);
  std::vector<int> sizes(static_cast<std::size_t>(parts), 0);
  auto search = [&](int part) {
    const int begin = static_cast<int>(static_cast<long long>(count) * part / parts);
    const int end = static_cast<int>(static_cast<long long>(count) * (part + 1) / parts);
    double* x = points->x.data() + begin;
    double* y = points->y.data() + begin;
    sizes[static_cast<std::size_t>(part)] = end - begin;
    found[static_cast<std::size_t>(part)] = FPlayfairEach(R, r, end - begin, x, scale, x, y);
  };
  std::vector<std::thread> helpers;
  for (int part = 1; part < parts; ++part) helpers.emplace_back(search, part);
  search(0);
  for (std::thread& helper : helpers) helper.join();
  return found == sizes;
}

// Rows at even x, or false when there are none or one cannot be found.
bool FindCycloidRows(double W, double H, double p, const Scale& scale, CurvePoints* points) {
  const double R = TrochoidR(W), r = Trochoidr(H);
  int m = 0;
  TruncateToInt(-(W / 2) * p, &m);
  const int n = (-m) - m;
  if (n <= 0) return false;
  MakeRoom(*points, n);
  // Each row's parameter goes where its x will be.
  for (int i = 0; i <= n; ++i) points->x[i] = kTwoPi * p * i / n - kPi * p;
  return FindRowsOnEveryCore(R, r, points->count, scale, points);
}

}  // namespace

std::string CycloidRows(double W, double H, double p, const Scale& scale, bool unitIsMm,
                        PointRows* out) {
  *out = PointRows();
  std::string refusal = CsvSpanRefusal(W, p, unitIsMm, kMeasureRule);
  if (!refusal.empty()) return refusal;
  out->has = true;
  if (FindCycloidRows(W, H, p, scale, &out->points)) return PointsRefusal(out->points);
  const double toMm = MmPerWindowUnit(unitIsMm);
  out->note = kByParameterNote;
  return PolylineRows(CycloidShape(W / toMm, H / toMm, p, scale, 1, true), toMm, &out->points);
}
