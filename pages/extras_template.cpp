/*
 * Wraps another CurveTemplate and forwards its questions and guides unchanged; WritePath alone
 * adds to the curve, so a layout can treat both templates alike. Extents and Path answer for the
 * bare curve, which is why the room the extras need has to be tested apart, with
 * ExtrasShownOnPages.
 */
#include "pages/extras_template.h"

namespace {

// The parts line lies this far under the base line (under the PostScript
// caption), and starts this far inside the page's part of the extent, mm.
constexpr double kPartsLineDrop = 13;
constexpr double kPartsLineInset = 5;

}  // namespace

ExtrasTemplate::ExtrasTemplate(const CurveTemplate& curve, const Drawing& drawing)
    : curve_(curve), drawing_(drawing) {}

void ExtrasTemplate::Trace() const { curve_.Trace(); }

void ExtrasTemplate::Extents(double* xLeft, double* xRight) const {
  curve_.Extents(xLeft, xRight);
}

std::string ExtrasTemplate::PsCaption() const { return curve_.PsCaption(); }
std::string ExtrasTemplate::PdfCaption() const { return curve_.PdfCaption(); }

void ExtrasTemplate::WriteGuides(PlotStream& stream, double xLeft, double xRight) const {
  curve_.WriteGuides(stream, xLeft, xRight);
}

void ExtrasTemplate::WritePdfGuides(PlotStream& stream, double xLeft, double xRight) const {
  curve_.WritePdfGuides(stream, xLeft, xRight);
}

int ExtrasTemplate::PdfBaseHeight() const { return curve_.PdfBaseHeight(); }
TemplatePath ExtrasTemplate::Path() const { return curve_.Path(); }

void ExtrasTemplate::WritePath(PlotStream& stream, double n, PathMode mode) const {
  curve_.WritePath(stream, n, mode);
  DrawExtras(stream, drawing_, HalfWindow(mode), PageMap());
  // Each half page gets its own parts line. With a left extent of -300 the whole page and the left
  // half start it at x = -295, the right half at x = 5, all at y = -13.
  double left = 0, right = 0;
  curve_.Extents(&left, &right);
  DrawPartsLine(stream, drawing_, (mode == RightHalf ? 0 : left) + kPartsLineInset,
                -kPartsLineDrop);
}

std::string ExtrasTemplate::PdfOpenTrace() const { return curve_.PdfOpenTrace(); }
std::string ExtrasTemplate::PdfPageTrace() const { return curve_.PdfPageTrace(); }
std::string ExtrasTemplate::Finished() const { return curve_.Finished(); }
