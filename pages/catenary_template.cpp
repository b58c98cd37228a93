/*
 * Supplies what a template document needs to draw a catenary: its extents, captions, guide lines,
 * curve and trace texts. WriteCatenaryPS builds a CatenaryTemplate from the numbers it is given
 * and passes it to WriteTemplateDocument. The methods are const and work from the values set in
 * the constructor, leaving the geometry to the functions in curves/.
 */
#include "pages/catenary_template.h"

#include "curves/catenary.h"
#include "curves/curve_captions.h"
#include "curves/curve_frame.h"
#include "output/diagnostics.h"
#include "output/file_text.h"
#include "pages/template_document.h"

namespace {

// The curve's lowest point lies this high on a PDF page, in mm.
constexpr int kPdfBaseHeight = 35;

}  // namespace

CatenaryTemplate::CatenaryTemplate(double a, double w, double D, double p,
                                   const PageSettings& settings)
    : a_(a), w_(w), D_(D), p_(p), settings_(settings) {}

void CatenaryTemplate::Trace() const {
  Diagnostic(FormatText("a %g, w %g\n", a_, w_));
}

// Takes only the x of the frame's two ends; WriteGuides asks for the same frame again to get their
// height.
void CatenaryTemplate::Extents(double* xLeft, double* xRight) const {
  const CurveFrame frame = CatenaryFrame(a_, w_, p_, settings_.scale);
  *xLeft = frame.left[0];
  *xRight = frame.right[0];
}

// The PostScript catenary has always carried its caption, switch or not.
std::string CatenaryTemplate::PsCaption() const { return PdfCaption(); }

std::string CatenaryTemplate::PdfCaption() const {
  // The caption gets the full width, twice the half range that Path() uses: a w_ of 50 is passed
  // as 100.
  return CatenaryCaption(2 * w_, D_, settings_.scale, settings_.unitIsMm);
}

// The base line, the middle upright and the uprights at both ends, up to the
// height of the ends.
void CatenaryTemplate::WriteGuides(PlotStream& stream, double xLeft, double xRight) const {
  // The right end's height serves all three uprights. The frame must be asked for with the same
  // arguments as in Extents, or the uprights would not match the ends found there.
  const double yEnd = CatenaryFrame(a_, w_, p_, settings_.scale).right[1];
  PlotSegment(stream, Mm(xLeft), Fixed(0), Mm(xRight), Fixed(0));
  PlotSegment(stream, Fixed(0), Fixed(0), Fixed(0), Mm(yEnd));
  PlotSegment(stream, Mm(xLeft), Fixed(0), Mm(xLeft), Mm(yEnd));
  PlotSegment(stream, Mm(xRight), Fixed(0), Mm(xRight), Mm(yEnd));
}

void CatenaryTemplate::WritePdfGuides(PlotStream& stream, double xLeft, double xRight) const {
  WriteGuides(stream, xLeft, xRight);
}

int CatenaryTemplate::PdfBaseHeight() const { return kPdfBaseHeight; }

// Over the span only, whatever the percent.
TemplatePath CatenaryTemplate::Path() const {
  // The function holds copies of a and the scale rather than this, so a returned path stays usable
  // after the template is gone.
  const double a = a_;
  const Scale scale = settings_.scale;
  return {[a, scale](double x, double out[2]) { CatenaryPoint(a, x, scale, out); }, w_};
}

void CatenaryTemplate::WritePath(PlotStream& stream, double n, PathMode mode) const {
  // Taking the curve from Path() keeps the drawn line and the path given to callers the same.
  const TemplatePath path = Path();
  PlotCurvePath(stream, path.point, path.halfRange, n, mode);
  PlotStroke(stream);
}

std::string CatenaryTemplate::PdfOpenTrace() const {
  // The long side comes first, as the page lies in landscape.
  return FormatText("PDFSetPageSize: %d %d\n", PageLongPt(settings_.paper),
                    PageShortPt(settings_.paper));
}

std::string CatenaryTemplate::PdfPageTrace() const { return std::string(); }

std::string CatenaryTemplate::Finished() const { return CatenaryPlottedLine(a_, w_); }

FileResult WriteCatenaryPS(const std::string& path, double a, double w, double D, double p,
                            const PageSettings& settings) {
  // The template is a temporary that lives until this call returns, so no reference to it may be
  // kept beyond that. Both uses of settings must get the same object, or the curve and the
  // document could differ in scale or paper.
  return WriteTemplateDocument(path, CatenaryTemplate(a, w, D, p, settings), settings);
}
