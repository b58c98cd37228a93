#include "pages/cycloid_template.h"

#include <cmath>
#include <cstdio>

#include "app/app_state.h"
#include "output/file_text.h"
#include "curves/curve_frame.h"
#include "curves/trochoid.h"
#include "pages/template_document.h"

namespace {

// Height of the upright markers above the base line, in mm.
constexpr double kMarkerOverhang = 10;

}  // namespace

CycloidTemplate::CycloidTemplate(double W, double h, double p)
    : W_(W), h_(h), R_(TrochoidR(W)), r_(Trochoidr(h)), p_(p) {}

void CycloidTemplate::Trace() const {
  std::fputs(FormatText("R %g, r %g\n", R_, r_).c_str(), stderr);
  // The height truncated toward zero, printed from the double so that no
  // size the user types can overflow an int; + 0.0 turns -0 into 0.
  std::fputs(FormatText("h = %.0f\n", std::trunc(h_) + 0.0).c_str(), stderr);
}

void CycloidTemplate::Extents(double* xLeft, double* xRight) const {
  const CurveFrame frame = CycloidFrame(R_, r_, p_);
  *xLeft = frame.left[0];
  *xRight = frame.right[0];
}

void CycloidTemplate::WriteCaption(PlotStream& stream) const {
  if (!appState.captionOn) return;
  const double unit = appState.unitIsMm ? 1.0 : kMmPerInch;
  if (W_ > 0 && h_ > 0) {
    WritePSCaption(stream, FormatText("W=%4.2f,  h=%4.2f  scale=%4.3f %4.3f", W_ / unit,
                                      h_ / unit, appState.scaleWidth, appState.scaleHeight));
  } else {
    WritePSCaption(stream, FormatText("R=%4.2f,  r=%4.2f", R_ / unit, r_ / unit));
  }
}

void CycloidTemplate::WriteGuides(PlotStream& stream, double xLeft, double xRight) const {
  const double length = xRight - xLeft;
  WritePSRuler(stream, xLeft, 0, length);
  for (double height : {h_ / 2, h_}) {
    FilePrintf(stream.file, "%6.3f %6.3f moveto %6.3f 0 rlineto stroke\n", xLeft, height,
               length);
  }
}

void CycloidTemplate::WritePath(PlotStream& stream, double n, PathMode mode) const {
  const double R = R_, r = r_;
  PlotCurvePath(
      stream, [R, r](double t, double out[2]) { TrochoidPoint(R, r, t, out); }, kPi * p_, n,
      mode);
  // Uprights at the top of the middle arch and at the feet of that arch that
  // lie on this part of the curve.
  const double top = 2 * r_ + kMarkerOverhang;
  auto marker = [&](double t) {
    double point[2];
    TrochoidPoint(R_, r_, t, point);
    PlotMoveTo(stream, point[0], 0);
    PlotLineTo(stream, point[0], top);
  };
  marker(0);
  if (mode != RightHalf) marker(-kPi);
  if (mode != LeftHalf) marker(kPi);
  PlotStroke(stream);
}

void CycloidTemplate::Finished() const {
  std::fputs(FormatText("Graph W=%g, h=%g plotted\n", W_, h_).c_str(), stderr);
}

std::string WriteCycloidPS(const std::string& path, double W, double h, double p) {
  return WriteTemplateDocument(path, CycloidTemplate(W, h, p));
}
