// The catenary as a template: PostScript documents, and the path that the PDF
// template draws. Lengths in mm.
#pragma once

#include <string>

#include "render/plot_stream.h"

class CatenaryTemplate : public CurveTemplate {
 public:
  // a from CatenaryParameter, w half the span, D the depth, p = percent / 100.
  CatenaryTemplate(double a, double w, double D, double p);
  void Trace() const override;
  void Extents(double* xLeft, double* xRight) const override;
  void WriteCaption(PlotStream& stream) const override;
  void WriteGuides(PlotStream& stream, double xLeft, double xRight) const override;
  void WritePath(PlotStream& stream, double n, PathMode mode) const override;
  void Finished() const override;

 private:
  double a_, w_, D_, p_;
};

// Writes the catenary's PostScript template to path; returns the status text.
std::string WriteCatenaryPS(const std::string& path, double a, double w, double D, double p);
