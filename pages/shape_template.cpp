/*
 * Answers the layouts' questions from a TemplateData record, so a new shape needs only data and no
 * class of its own. The constructor takes over the data and copies the settings, so neither has to
 * outlive the template. The trace methods give nothing; only the completion line is reported.
 */
#include "pages/shape_template.h"

#include <utility>

namespace {

// Height of the uprights above the rise, in mm.
constexpr double kUprightOverhang = 10;
// The base line lies this high on a PDF page, in mm.
constexpr int kPdfBaseHeight = 50;

}  // namespace

ShapeTemplate::ShapeTemplate(TemplateData data, const PageSettings& settings)
    : data_(std::move(data)), settings_(settings) {}

void ShapeTemplate::Trace() const {}

void ShapeTemplate::Extents(double* xLeft, double* xRight) const {
  *xLeft = data_.frame.left[0];
  *xRight = data_.frame.right[0];
}

// An empty caption tells WritePSCaptionOf to write none. PdfCaption returns the text regardless,
// since WritePDFCaptions checks the switch itself.
std::string ShapeTemplate::PsCaption() const {
  return settings_.captionOn ? data_.caption : std::string();
}

std::string ShapeTemplate::PdfCaption() const { return data_.caption; }

void ShapeTemplate::WriteGuides(PlotStream& stream, double xLeft, double xRight) const {
  const double length = xRight - xLeft;
  PlotRule(stream, Mm(xLeft), Fixed(0), length);
  for (double height : {data_.rise / 2, data_.rise}) PlotRule(stream, Mm(xLeft), Mm(height), length);
}

void ShapeTemplate::WritePdfGuides(PlotStream& stream, double xLeft, double xRight) const {
  PlotSegment(stream, Mm(xLeft), Fixed(0), Mm(xRight), Fixed(0));
}

int ShapeTemplate::PdfBaseHeight() const { return kPdfBaseHeight; }

TemplatePath ShapeTemplate::Path() const { return data_.path; }

void ShapeTemplate::WritePath(PlotStream& stream, double n, PathMode mode) const {
  PlotCurvePath(stream, data_.path.point, data_.path.halfRange, n, mode);
  const double top = data_.rise + kUprightOverhang;
  // An upright at exactly x = 0 passes both tests below and so appears on both half pages. With a
  // rise of 60 mm the uprights reach from 0 to 70.
  for (double x : data_.uprights) {
    // A half page shows the uprights on its own side of the middle.
    if ((mode == LeftHalf && x > 0) || (mode == RightHalf && x < 0)) continue;
    PlotMoveTo(stream, x, 0);
    PlotLineTo(stream, x, top);
  }
  PlotStroke(stream);
}

std::string ShapeTemplate::PdfOpenTrace() const { return std::string(); }
std::string ShapeTemplate::PdfPageTrace() const { return std::string(); }
std::string ShapeTemplate::Finished() const { return data_.finished; }
