// The one interface through which the page layouts, PostScript and PDF alike,
// ask a computed curve kind for its drawing. Lengths in mm; x = 0 is the
// middle of the curve, y = 0 its base line (cycloid) or lowest point
// (catenary), y upward.
#pragma once

#include <string>

#include "render/plot_stream.h"

// The curve of a template as the path writer samples it:
// PlotCurvePath(stream, point, halfRange, n, mode).
struct TemplatePath {
  CurvePointFunction point;
  double halfRange;
};

// One page of a one- or two-page layout as far as its curve goes: the part of
// the path it draws, the segment count it asks PlotCurvePath for, and where
// the curve's (0, 0) lies on the landscape page, in mm from its lower left
// corner.
struct PathPage {
  PathMode mode;
  double segments;
  double originX;
  double originY;
};

// One curve's parameters for one document, unchanged while it is written.
class CurveTemplate {
 public:
  virtual ~CurveTemplate() = default;
  // The kind's diagnostic lines on stderr when a layout starts.
  virtual void Trace() const = 0;
  // Horizontal extent of the template in mm, scale factors applied.
  virtual void Extents(double* xLeft, double* xRight) const = 0;
  // The caption line of a PostScript page, or "" for none.
  virtual std::string PsCaption() const = 0;
  // The caption line of a PDF page, shown when the caption is on.
  virtual std::string PdfCaption() const = 0;
  // The guide lines of the single-page PostScript layout.
  virtual void WriteGuides(PlotStream& stream, double xLeft, double xRight) const = 0;
  // The grey guide lines of a PDF page between xLeft and xRight.
  virtual void WritePdfGuides(PlotStream& stream, double xLeft, double xRight) const = 0;
  // Height of the curve's base above a PDF page's lower edge, in mm.
  virtual int PdfBaseHeight() const = 0;
  // The curve that WritePath draws.
  virtual TemplatePath Path() const = 0;
  // The curve, or one half of it, and the kind's closing operators.
  virtual void WritePath(PlotStream& stream, double n, PathMode mode) const = 0;
  // The kind's diagnostic lines on stderr once a PDF template is open, and
  // before each of its pages.
  virtual std::string PdfOpenTrace() const = 0;
  virtual std::string PdfPageTrace() const = 0;
  // The completion line for stderr once the file is written.
  virtual std::string Finished() const = 0;
};
