// The cycloid-family arch as a template: PostScript documents, and the path
// with its upright markers that the PDF template draws. Lengths in mm.
#pragma once

#include <string>

#include "render/plot_stream.h"

class CycloidTemplate : public CurveTemplate {
 public:
  // W the arch width, h its height, p = percent / 100.
  CycloidTemplate(double W, double h, double p);
  void Trace() const override;
  void Extents(double* xLeft, double* xRight) const override;
  void WriteCaption(PlotStream& stream) const override;
  void WriteGuides(PlotStream& stream, double xLeft, double xRight) const override;
  void WritePath(PlotStream& stream, double n, PathMode mode) const override;
  void Finished() const override;

 private:
  double W_, h_, R_, r_, p_;
};

// Writes the arch's PostScript template to path; returns the status text.
std::string WriteCycloidPS(const std::string& path, double W, double h, double p);
