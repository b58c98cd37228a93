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
#include <string>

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
// Begins a landscape page of appState.pageSize in mm, with appState.title
// centred 200 mm above the lower edge; leaves the page's outer gsave open.
void WritePSPageHeader(PlotStream& stream, int page);
// Closes an open page, then the page count and the end of file.
void WritePSTrailer(PlotStream& stream);

// Fixed lines shared by the PostScript layouts and templates.
// Ends a page: restores the page header's state and shows the page.
void WritePSPageEnd(PlotStream& stream);
// Selects 5 mm Times-Roman.
void WritePSTextFont(PlotStream& stream);
// Selects the font and shows text centred on x = 0, 8 mm under the base line.
void WritePSCaption(PlotStream& stream, const std::string& text);
// Guide lines are 0.35 mm mid grey, the curve 0.1 mm wide.
void WritePSGuideStyle(PlotStream& stream);
void WritePSCurveStyle(PlotStream& stream);
// A horizontal line from (xLeft, height) over length mm; height in whole mm.
void WritePSRuler(PlotStream& stream, double xLeft, int height, double length);

// Middle of the landscape page's long side, in mm from its left edge.
double PageMiddleMm();

// Maps a curve parameter u to (x, y) in mm, scale factors applied.
using CurvePointFunction = std::function<void(double u, double out[2])>;

// The most segments a path is drawn with, so that absurd sizes still give a
// bounded file (a kilometre at one segment per millimetre).
constexpr int kMaxPathSegments = 1000000;

// Writes the curve for u from -U to U (Whole), -U to 0 (LeftHalf) or 0 to U
// (RightHalf) in n segments (50 when n < 20, at most kMaxPathSegments),
// stroked and restarted every 10.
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
