/*
 * Turns a trochoid, a catenary or a given list of points into a polyline, its two end points and a
 * caption. For the two computed curves, Vertices takes its interval count from Frame and then
 * steps evenly through the same parameter range that Parametric hands out, with the same point
 * function, so both describe one curve. The scale goes into the point functions, while captions
 * receive the unscaled sizes and the scale separately.
 */
#include "curves/curve_shape.h"

#include <algorithm>
#include <cstddef>

#include "curves/catenary.h"
#include "curves/curve_captions.h"
#include "curves/int_conversion.h"
#include "curves/trochoid.h"

namespace {

// Below this many intervals a polyline gets kNarrowFrameIntervals instead.
constexpr int kMinIntervals = 20;
constexpr int kNarrowFrameIntervals = 50;

// Reserve only grows the arrays, so they can be longer than count and hold old values past it;
// readers must stop at count.
void MakeRoom(CurvePoints* points, int count) {
  points->Reserve(static_cast<std::size_t>(count));
  points->count = count;
}

}  // namespace

int PolylineIntervals(const CurveFrame& frame) {
  int width = 0;
  TruncateToInt(frame.Width(), &width);
  // Integer division: a width of 41.9 becomes 41 and gives 20 intervals, while 39 gives 19, which
  // is below the minimum and becomes 50.
  const int n = width / 2;
  return n < kMinIntervals ? kNarrowFrameIntervals : n;
}

CurveGuides GuidesOf(const CurvePoints& vertices) {
  const int last = vertices.count - 1;
  const PointBounds bounds = BoundsOf(vertices);
  CurveGuides guides;
  guides.chord[0] = vertices.x[0];
  guides.chord[1] = vertices.y[0];
  guides.chord[2] = vertices.x[last];
  guides.chord[3] = vertices.y[last];
  guides.middleX = (vertices.x[0] + vertices.x[last]) / 2;
  guides.middleY0 = bounds.minY;
  guides.middleY1 = bounds.maxY;
  return guides;
}

PointBounds BoundsOf(const CurvePoints& vertices) {
  // The range ends at count, not at end(), because a reused buffer may hold leftovers beyond it.
  const auto xEnd = vertices.x.begin() + vertices.count;
  const auto yEnd = vertices.y.begin() + vertices.count;
  const auto [minX, maxX] = std::minmax_element(vertices.x.begin(), xEnd);
  const auto [minY, maxY] = std::minmax_element(vertices.y.begin(), yEnd);
  return PointBounds{*minX, *maxX, *minY, *maxY};
}

CycloidShape::CycloidShape(double W, double H, double p, const Scale& scale, double mmPerUnit,
                           bool unitIsMm)
    : W_(W), H_(H), p_(p), scale_(scale), mmPerUnit_(mmPerUnit), unitIsMm_(unitIsMm) {}

void CycloidShape::Vertices(CurvePoints* out) const {
  const double R = TrochoidR(W_), r = Trochoidr(H_);
  const int n = PolylineIntervals(Frame());
  MakeRoom(out, n + 1);
  double point[2];
  for (int i = 0; i <= n; ++i) {
    // Runs from -kPi·p at i = 0 to kPi·p at i = n, hence n + 1 points. Multiplying before dividing
    // keeps the arithmetic in double; i / n alone would be integer division.
    TrochoidPoint(R, r, kTwoPi * p_ * i / n - kPi * p_, scale_, point);
    out->x[i] = point[0];
    out->y[i] = point[1];
  }
}

bool CycloidShape::Parametric(ParametricCurve* out) const {
  const double R = TrochoidR(W_), r = Trochoidr(H_);
  const Scale scale = scale_;
  // Captures copies rather than this, so the function stays usable after the shape is gone.
  out->point = [R, r, scale](double t, double point[2]) { TrochoidPoint(R, r, t, scale, point); };
  out->u0 = -kPi * p_;
  out->u1 = kPi * p_;
  return true;
}

CurveFrame CycloidShape::Frame() const {
  return CycloidFrame(TrochoidR(W_), Trochoidr(H_), p_, scale_);
}

std::string CycloidShape::Caption() const {
  return CycloidCaption(W_ * mmPerUnit_, H_ * mmPerUnit_, scale_, unitIsMm_);
}

CatenaryShape::CatenaryShape(double a, double w, double D, double p, const Scale& scale,
                             double mmPerUnit, bool unitIsMm)
    : a_(a), w_(w), D_(D), p_(p), scale_(scale), mmPerUnit_(mmPerUnit), unitIsMm_(unitIsMm) {}

void CatenaryShape::Vertices(CurvePoints* out) const {
  const int n = PolylineIntervals(Frame());
  MakeRoom(out, n + 1);
  double point[2];
  for (int i = 0; i <= n; ++i) {
    // With w = 100, p = 0.5 and n = 50, x goes from -50 through 0 at i = 25 to 50.
    CatenaryPoint(a_, 2 * w_ * p_ * i / n - w_ * p_, scale_, point);
    out->x[i] = point[0];
    out->y[i] = point[1];
  }
}

bool CatenaryShape::Parametric(ParametricCurve* out) const {
  const double a = a_;
  const Scale scale = scale_;
  out->point = [a, scale](double x, double point[2]) { CatenaryPoint(a, x, scale, point); };
  out->u0 = -w_ * p_;
  out->u1 = w_ * p_;
  return true;
}

CurveFrame CatenaryShape::Frame() const { return CatenaryFrame(a_, w_, p_, scale_); }

std::string CatenaryShape::Caption() const {
  // The half span is doubled to the full width. D_ is used only here; the curve itself depends on
  // a_.
  return CatenaryCaption(2 * w_ * mmPerUnit_, D_ * mmPerUnit_, scale_, unitIsMm_);
}

// Keeps a reference, not a copy: the caller's points must outlive the shape.
PointCurveShape::PointCurveShape(const CurvePoints& points) : points_(points) {}

void PointCurveShape::Vertices(CurvePoints* out) const {
  MakeRoom(out, points_.count);
  std::copy(points_.x.begin(), points_.x.begin() + points_.count, out->x.begin());
  std::copy(points_.y.begin(), points_.y.begin() + points_.count, out->y.begin());
}

CurveFrame PointCurveShape::Frame() const {
  const int last = points_.count - 1;
  return CurveFrame{{points_.x[0], points_.y[0]}, {points_.x[last], points_.y[last]}};
}

std::string PointCurveShape::Caption() const {
  const PointBounds bounds = BoundsOf(points_);
  // The width is last x minus first x, but the height spans the extremes.
  return PointCurveCaption(points_.x[points_.count - 1] - points_.x[0], bounds.maxY - bounds.minY);
}
