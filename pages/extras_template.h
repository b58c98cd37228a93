// A computed curve's template with its extras: the kind's own template,
// which the layouts ask for everything, and the extras of the request's
// drawing (pages/extras_drawing.h) drawn with its curve on each page, the
// half pages each drawing their side of x = 0, with the parts line under the
// base line. Beside it, the tables the template's document ends with.
#pragma once

#include <string>

#include "pages/curve_template.h"
#include "pages/extras_drawing.h"
#include "pages/station_pages.h"

// Everything a template shows: the request's drawing in mm, and the tables
// its document ends with (its station table, its measured points', its
// voussoirs'), as the texts of their cells.
struct TemplateDrawing {
  Drawing drawing;
  std::vector<StationSheet> tables;
};

class ExtrasTemplate : public CurveTemplate {
 public:
  // Both must outlive the template.
  ExtrasTemplate(const CurveTemplate& curve, const Drawing& drawing);
  void Trace() const override;
  void Extents(double* xLeft, double* xRight) const override;
  std::string PsCaption() const override;
  std::string PdfCaption() const override;
  void WriteGuides(PlotStream& stream, double xLeft, double xRight) const override;
  void WritePdfGuides(PlotStream& stream, double xLeft, double xRight) const override;
  int PdfBaseHeight() const override;
  TemplatePath Path() const override;
  // The kind's curve, then the extras of the page's part.
  void WritePath(PlotStream& stream, double n, PathMode mode) const override;
  std::string PdfOpenTrace() const override;
  std::string PdfPageTrace() const override;
  std::string Finished() const override;

 private:
  const CurveTemplate& curve_;
  const Drawing& drawing_;
};
