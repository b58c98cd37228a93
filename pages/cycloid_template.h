// The cycloid-family arch as a template: its drawing for the PostScript and
// PDF layouts, and its PostScript document. Lengths in mm.
#pragma once

#include <string>

#include "output/file_result.h"
#include "pages/curve_template.h"
#include "pages/page_settings.h"

class CycloidTemplate : public CurveTemplate {
 public:
  // W the arch width, h its height, p = percent / 100.
  CycloidTemplate(double W, double h, double p, const PageSettings& settings);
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
  double W_, h_, R_, r_, p_;
  PageSettings settings_;
};

// Writes the arch's PostScript template to path; returns the status text.
FileResult WriteCycloidPS(const std::string& path, double W, double h, double p,
                           const PageSettings& settings);
