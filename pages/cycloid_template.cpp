#include "pages/cycloid_template.h"

#include <cmath>

#include "curves/curve_captions.h"
#include "curves/curve_frame.h"
#include "curves/trochoid.h"
#include "output/diagnostics.h"
#include "output/file_text.h"
#include "pages/template_document.h"

namespace {

// Height of the upright markers above the base line, in mm.
constexpr double kMarkerOverhang = 10;
// The arch's base line lies this high on a PDF page, in mm.
constexpr int kPdfBaseHeight = 50;

}  // namespace

CycloidTemplate::CycloidTemplate(double W, double h, double p, const PageSettings& settings)
    : W_(W), h_(h), R_(TrochoidR(W)), r_(Trochoidr(h)), p_(p), settings_(settings) {}

void CycloidTemplate::Trace() const {
  Diagnostic(FormatText("R %g, r %g\n", R_, r_));
  // The height truncated toward zero, printed from the double so that no
  // size the user types can overflow an int; + 0.0 turns -0 into 0.
  Diagnostic(FormatText("h = %.0f\n", std::trunc(h_) + 0.0));
}

void CycloidTemplate::Extents(double* xLeft, double* xRight) const {
  const CurveFrame frame = CycloidFrame(R_, r_, p_, settings_.scale);
  *xLeft = frame.left[0];
  *xRight = frame.right[0];
}

std::string CycloidTemplate::PsCaption() const {
  if (!settings_.captionOn) return std::string();
  if (W_ > 0 && h_ > 0) return PdfCaption();
  return CycloidRadiiCaption(R_, r_, settings_.unitIsMm);
}

std::string CycloidTemplate::PdfCaption() const {
  return CycloidCaption(W_, h_, settings_.scale, settings_.unitIsMm);
}

void CycloidTemplate::WriteGuides(PlotStream& stream, double xLeft, double xRight) const {
  const double length = xRight - xLeft;
  PlotRule(stream, Mm(xLeft), Fixed(0), length);
  for (double height : {h_ / 2, h_}) PlotRule(stream, Mm(xLeft), Mm(height), length);
}

void CycloidTemplate::WritePdfGuides(PlotStream& stream, double xLeft, double xRight) const {
  PlotSegment(stream, Mm(xLeft), Fixed(0), Mm(xRight), Fixed(0));
}

int CycloidTemplate::PdfBaseHeight() const { return kPdfBaseHeight; }

TemplatePath CycloidTemplate::Path() const {
  const double R = R_, r = r_;
  const Scale scale = settings_.scale;
  return {[R, r, scale](double t, double out[2]) { TrochoidPoint(R, r, t, scale, out); },
          kPi * p_};
}

void CycloidTemplate::WritePath(PlotStream& stream, double n, PathMode mode) const {
  const Scale scale = settings_.scale;
  const TemplatePath path = Path();
  PlotCurvePath(stream, path.point, path.halfRange, n, mode);
  // Uprights at the top of the middle arch and at the feet of that arch that
  // lie on this part of the curve.
  const double top = 2 * r_ + kMarkerOverhang;
  auto marker = [&](double t) {
    double point[2];
    TrochoidPoint(R_, r_, t, scale, point);
    PlotMoveTo(stream, point[0], 0);
    PlotLineTo(stream, point[0], top);
  };
  marker(0);
  if (mode != RightHalf) marker(-kPi);
  if (mode != LeftHalf) marker(kPi);
  PlotStroke(stream);
}

std::string CycloidTemplate::PdfOpenTrace() const { return std::string(); }

std::string CycloidTemplate::PdfPageTrace() const {
  return FormatText("R %g, r %g\nMakePDFGraph\n", R_, r_);
}

std::string CycloidTemplate::Finished() const { return ArchPlottedLine(W_, h_); }

FileResult WriteCycloidPS(const std::string& path, double W, double h, double p,
                           const PageSettings& settings) {
  return WriteTemplateDocument(path, CycloidTemplate(W, h, p, settings), settings);
}
