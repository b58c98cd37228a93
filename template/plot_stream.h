// The writing layer under every template page: a stream that writes drawing
// operators in the PostScript or the PDF dialect, the PostScript document
// frame, the curve path writer and the interface through which the page
// layouts ask a curve kind for its drawing.
//
// Coordinates after a page header are millimetres on the landscape page, origin
// at its lower left corner, x along the long side and y growing upward.
#pragma once

#include <cstdio>
#include <functional>

enum PlotDialect { PsDialect = 0, PdfDialect = 1 };
enum PathMode { Whole = 0, LeftHalf = -1, RightHalf = 1 };

struct PlotStream {
  std::FILE* file = nullptr;  // opened and closed by the document writer
  PlotDialect dialect = PsDialect;
  bool pageOpen = false;  // a single-page layout's page waits for the trailer
  int pageCount = 0;      // pages begun in this document, numbered from 1
};

// Drawing operators: one line each, in the stream's dialect.
void PlotMoveTo(PlotStream& stream, double x, double y);
void PlotLineTo(PlotStream& stream, double x, double y);
void PlotStroke(PlotStream& stream);
void PlotSaveState(PlotStream& stream);
void PlotRestoreState(PlotStream& stream);
void PlotLineWidth(PlotStream& stream, float width);  // mm
void PlotGray(PlotStream& stream, float gray);        // 0 black to 1 white

// PostScript document frame (PsDialect streams only).
void WritePSProlog(PlotStream& stream);
void WritePSPageHeader(PlotStream& stream, int page);
void WritePSTrailer(PlotStream& stream);

// Maps a curve parameter u to (x, y) in mm, scale factors applied.
using CurvePointFunction = std::function<void(double u, double out[2])>;

// Writes the curve for u from -U to U (Whole), -U to 0 (LeftHalf) or 0 to U
// (RightHalf) in n segments (50 when n < 20), stroked and restarted every 10.
void PlotCurvePath(PlotStream& stream, const CurvePointFunction& P, double U, double n,
                   PathMode mode);

// The kind-specific half of a template document: one curve's parameters for
// one document, unchanged while it is written.
class CurveTemplate {
 public:
  virtual ~CurveTemplate() = default;
  // The kind's diagnostic lines on stderr when a layout starts.
  virtual void Trace() const = 0;
  // Horizontal extent of the template in mm, scaleWidth applied.
  virtual void Extents(double* xLeft, double* xRight) const = 0;
  // The caption line centred on x = 0, 8 mm under the base line, or nothing.
  virtual void WriteCaption(PlotStream& stream) const = 0;
  // The guide lines of the single-page layout.
  virtual void WriteGuides(PlotStream& stream, double xLeft, double xRight) const = 0;
  // The curve, or one half of it, and the kind's closing operators.
  virtual void WritePath(PlotStream& stream, double n, PathMode mode) const = 0;
  // The completion line on stderr after the file is closed.
  virtual void Finished() const = 0;
};
