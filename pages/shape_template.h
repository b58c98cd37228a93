// The template of any kind that is described by data rather than by a class
// of its own (the arch shapes): its frame, caption, path and uprights. Its
// pages look like the cycloid's: rules at the base line, half the rise and
// the rise on the PostScript page, the base line on the PDF page, the curve
// with uprights at its crown and its ends. Lengths in mm, y upward from the
// base line, x = 0 at the middle of the span.
#pragma once

#include <string>
#include <vector>

#include "curves/curve_frame.h"
#include "pages/curve_template.h"
#include "pages/page_settings.h"

struct TemplateData {
  CurveFrame frame;          // its ends: the template's extent
  double rise = 0;           // the highest point above the base line
  std::string caption;       // the caption line
  TemplatePath path;         // the curve, sampled by PlotCurvePath
  std::vector<double> uprights;  // x of the uprights, from the base line to rise + 10 mm
  std::string finished;      // the completion line for stderr
};

class ShapeTemplate : public CurveTemplate {
 public:
  ShapeTemplate(TemplateData data, const PageSettings& settings);
  void Trace() const override;
  void Extents(double* xLeft, double* xRight) const override;
  std::string PsCaption() const override;
  std::string PdfCaption() const override;
  void WriteGuides(PlotStream& stream, double xLeft, double xRight) const override;
  void WritePdfGuides(PlotStream& stream, double xLeft, double xRight) const override;
  int PdfBaseHeight() const override;
  TemplatePath Path() const override;
  void WritePath(PlotStream& stream, double n, PathMode mode) const override;
  std::string PdfOpenTrace() const override;
  std::string PdfPageTrace() const override;
  std::string Finished() const override;

 private:
  TemplateData data_;
  PageSettings settings_;
};
