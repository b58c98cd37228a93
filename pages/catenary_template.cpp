#include "pages/catenary_template.h"

#include <cstdio>

#include "app/app_state.h"
#include "output/file_text.h"
#include "curves/catenary.h"
#include "curves/curve_frame.h"
#include "pages/template_document.h"

namespace {

void WriteUpright(PlotStream& stream, double x, double height) {
  FilePrintf(stream.file, "%6.3f 0 moveto %6.3f %6.3f lineto stroke\n", x, x, height);
}

}  // namespace

CatenaryTemplate::CatenaryTemplate(double a, double w, double D, double p)
    : a_(a), w_(w), D_(D), p_(p) {}

void CatenaryTemplate::Trace() const {
  std::fputs(FormatText("a %g, w %g\n", a_, w_).c_str(), stderr);
}

void CatenaryTemplate::Extents(double* xLeft, double* xRight) const {
  const CurveFrame frame = CatenaryFrame(a_, w_, p_);
  *xLeft = frame.left[0];
  *xRight = frame.right[0];
}

void CatenaryTemplate::WriteCaption(PlotStream& stream) const {
  const double unit = appState.unitIsMm ? 1.0 : kMmPerInch;
  WritePSCaption(stream, FormatText("L=%4.2f,  D=%4.2f  scale=%4.3f %4.3f", 2 * w_ / unit,
                                    D_ / unit, appState.scaleWidth, appState.scaleHeight));
}

void CatenaryTemplate::WriteGuides(PlotStream& stream, double xLeft, double xRight) const {
  const double yEnd = CatenaryFrame(a_, w_, p_).right[1];
  FilePrintf(stream.file, "%6.3f 0 moveto %6.3f 0 lineto stroke\n", xLeft, xRight);
  FilePrintf(stream.file, "0 0 moveto 0 %6.3f lineto stroke\n", yEnd);
  WriteUpright(stream, xLeft, yEnd);
  WriteUpright(stream, xRight, yEnd);
}

void CatenaryTemplate::WritePath(PlotStream& stream, double n, PathMode mode) const {
  const double a = a_;
  PlotCurvePath(
      stream, [a](double x, double out[2]) { CatenaryPoint(a, x, out); }, w_, n, mode);
  PlotStroke(stream);
}

void CatenaryTemplate::Finished() const {
  std::fputs(FormatText("Graph a=%g, w=%g plotted\n", a_, w_).c_str(), stderr);
}

std::string WriteCatenaryPS(const std::string& path, double a, double w, double D, double p) {
  return WriteTemplateDocument(path, CatenaryTemplate(a, w, D, p));
}
