#include "request/curve_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pages/paper.h"
#include "curves/catenary.h"
#include "curves/curve_shape.h"
#include "curves/trochoid.h"
#include "curves/units.h"

namespace {

const char kNotFiniteStatus[] = "Can't create curve: sizes and scale factors must be finite numbers";
const char kNoCatenaryStatus[] = "Can't create catenary: length and depth must be above 0";
const char kNoParameterStatus[] = "Can't create catenary: no finite curve has these sizes";
const char kOverflowStatus[] = "Can't create curve: its points overflow at these sizes";
const char kTooWideStatus[] =
    "Can't create curve: wider than 200 m (10000 mm at 1000 % and scale 2)";
const char kTooHighStatus[] = "Can't create curve: its ends are too high for a PostScript or PDF page";
const char kTooLargeStatus[] = "Can't create curve: its points are too large for a PostScript or PDF page";
const char kNoPointsStatus[] = "Can't create curve: the CSV curve has no points";
const char kExtentOverflowStatus[] = "Can't create curve: the extent of its points overflows";
const char kMeasuredOverflowStatus[] =
    "Can't create curve: a measured point is not finite at these sizes";
const char kMeasuredTooFarStatus[] =
    "Can't create curve: a measured point lies too far out for a PostScript or PDF page";

// PostScript and PDF numbers are single-precision reals; page coordinates
// are mm times kPointsPerMm. (A catenary at 1000 % can rise to 1e56 mm
// within the inputs' bounds; DXF holds that, a page cannot.)
constexpr double kMaxPageCoordinate = std::numeric_limits<float>::max() / kPointsPerMm;

// Sizes at the bounds pass although their frame, computed in doubles, may
// come out a few units in the last place beyond them.
constexpr double kBoundSlack = 1e-9;

// length in the file's unit (mm, or the window's unit for DXF), bound in mm.
bool WithinBound(double length, double bound, bool unitIsMm, const FileRule& rule) {
  return std::fabs(length) * MmPerFileUnit(unitIsMm, rule) <= bound * (1 + kBoundSlack);
}

bool Finite(const double point[2]) { return std::isfinite(point[0]) && std::isfinite(point[1]); }

bool OnPage(const double point[2]) {
  return std::fabs(point[0]) <= kMaxPageCoordinate && std::fabs(point[1]) <= kMaxPageCoordinate;
}

std::string SizesRefusal(double a, double b, const Scale& scale) {
  const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(scale.width) &&
                      std::isfinite(scale.height);
  return finite ? std::string() : kNotFiniteStatus;
}

}  // namespace

std::string FrameRefusal(const CurveFrame& frame, bool unitIsMm, const FileRule& rule) {
  if (!Finite(frame.left) || !Finite(frame.right)) return kOverflowStatus;
  if (!WithinBound(frame.Width(), kMaxFrameWidth, unitIsMm, rule)) return kTooWideStatus;
  const bool page = rule.pageCoordinates;
  if (page && !(OnPage(frame.left) && OnPage(frame.right))) return kTooHighStatus;
  return std::string();
}

// The frame holds the ends only; the top of the arch, the markers above it
// and a looped curve's overhang lie within these bounds of every drawn point:
// |x| <= (|R|·kPi·max(|p|, 1) + |r|)·|sx| and |y| <= 2|r|·max(|sy|, 1) + 10.
std::string CycloidPointsRefusal(double R, double r, double p, const Scale& scale, const FileRule& rule) {
  const double x = (std::fabs(R) * kPi * std::max(std::fabs(p), 1.0) + std::fabs(r)) *
                   std::fabs(scale.width);
  const double y = 2 * std::fabs(r) * std::max(std::fabs(scale.height), 1.0) + 10;
  if (!std::isfinite(x) || !std::isfinite(y)) return kOverflowStatus;
  const bool page = rule.pageCoordinates;
  if (page && !(x <= kMaxPageCoordinate && y <= kMaxPageCoordinate)) return kTooLargeStatus;
  return std::string();
}

std::string PointsRefusal(const CurvePoints& points) {
  for (int i = 0; i < points.count; ++i) {
    if (!std::isfinite(points.x[i]) || !std::isfinite(points.y[i])) return kOverflowStatus;
  }
  return std::string();
}

std::string CsvCurveRefusal(const CurvePoints& points, const FileRule& rule) {
  if (points.count <= 0) return kNoPointsStatus;
  const std::string overflow = PointsRefusal(points);
  if (!overflow.empty()) return overflow;
  const PointBounds bounds = BoundsOf(points);
  if (!std::isfinite(bounds.maxX - bounds.minX) || !std::isfinite(bounds.maxY - bounds.minY))
    return kExtentOverflowStatus;
  const bool page = rule.pageCoordinates;
  const double largest = std::max({-bounds.minX, bounds.maxX, -bounds.minY, bounds.maxY});
  if (page && !(largest <= kMaxPageCoordinate)) return kTooLargeStatus;
  return std::string();
}

std::string MeasuredPointsRefusal(const CurvePoints& points, const FileRule& rule) {
  for (int i = 0; i < points.count; ++i) {
    const double point[2] = {points.x[static_cast<std::size_t>(i)],
                             points.y[static_cast<std::size_t>(i)]};
    if (!std::isfinite(point[0]) || !std::isfinite(point[1])) return kMeasuredOverflowStatus;
    if (rule.pageCoordinates && !OnPage(point)) return kMeasuredTooFarStatus;
  }
  return std::string();
}

std::string CsvSpanRefusal(double W, double p, bool unitIsMm, const FileRule& rule) {
  return WithinBound(W * p, kMaxCsvSpan, unitIsMm, rule) ? std::string() : kTooWideStatus;
}

std::string CycloidRefusal(double W, double H, double p, const Scale& scale, bool unitIsMm,
                           const FileRule& rule) {
  const double R = TrochoidR(W), r = Trochoidr(H);
  std::string refusal = SizesRefusal(W, H, scale);
  if (refusal.empty()) refusal = FrameRefusal(CycloidFrame(R, r, p, scale), unitIsMm, rule);
  if (refusal.empty()) refusal = CycloidPointsRefusal(R, r, p, scale, rule);
  if (refusal.empty() && rule.pointRows) refusal = CsvSpanRefusal(W, p, unitIsMm, rule);
  return refusal;
}

std::string CatenaryRefusal(double L, double D, double p, const Scale& scale, bool unitIsMm,
                            const FileRule& rule, double* a) {
  std::string refusal = SizesRefusal(L, D, scale);
  if (!refusal.empty()) return refusal;
  if (!(L > 0 && D > 0)) return kNoCatenaryStatus;
  const double w = L / 2;
  const double parameter = CatenaryParameter(w, D);
  if (!(std::isfinite(parameter) && parameter > 0)) return kNoParameterStatus;
  refusal = FrameRefusal(CatenaryFrame(parameter, w, p, scale), unitIsMm, rule);
  // A percent below -100 measures its frame at the span but samples the DXF
  // file over ±w·|p|: those ends must hold too.
  if (refusal.empty()) {
    refusal = FrameRefusal(CatenaryFrame(parameter, w, std::fabs(p), scale), unitIsMm, rule);
  }
  // The paths' last sample, 2·w·i/n - w at i = n, may round a few units in
  // the last place past w, where a curve at the edge of overflow is infinite.
  const CurveFrame beyond = CatenaryFrame(parameter, w * (1 + kBoundSlack), std::fabs(p), scale);
  if (refusal.empty() && !(Finite(beyond.left) && Finite(beyond.right))) refusal = kOverflowStatus;
  if (refusal.empty()) *a = parameter;
  return refusal;
}
