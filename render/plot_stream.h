// The writing layer under every template page: a stream that writes drawing
// operators in the PostScript or the PDF dialect, the PostScript document
// frame, the curve path writer and the PDF text lines. This is the only place
// that knows the two dialects' operators.
//
// Coordinates after a page's transforms are millimetres on the landscape page,
// x along the long side and y growing upward.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "fonts/title_font.h"
#include "output/text_sink.h"

enum PlotDialect { PsDialect = 0, PdfDialect = 1 };
enum PathMode { Whole = 0, LeftHalf = -1, RightHalf = 1 };

struct PlotStream {
  TextSink* file = nullptr;  // the document's sink, held and committed by the document writer
  PlotDialect dialect = PsDialect;
  bool pageOpen = false;  // a single-page layout's page waits for the trailer
  int pageCount = 0;      // pages begun in this document, numbered from 1
  // The font the document embeds for its titles (render/embedded_font.h),
  // or null: a PostScript prolog then defines it, a PDF page names it F2.
  const TitleFont* titleFont = nullptr;
};

// True when every character of text prints in the dialect's own encoding
// (MacRoman in PDF, Latin-1 in PostScript), without an embedded font.
bool OwnEncodingPrints(PlotDialect dialect, const std::string& text);
// The most different glyphs a title font of the dialect shows: a Type 42
// font's one-byte codes in PostScript (render/embedded_font.h), no bound
// in PDF.
std::size_t MostTitleFontGlyphs(PlotDialect dialect);

// True when text is shown in the stream's title font: the document has one,
// the dialect's own encoding lacks a character of text (OwnEncodingPrints),
// and the font has every one of them.
bool ShowsInTitleFont(const PlotStream& stream, const std::string& text);

// A number as a drawing line shows it: a length ("%6.3f"), a number in its
// shortest form ("%g"), or a whole number written as it is ("0", "20").
struct PlotNumber {
  enum Style { Length, Shortest, WholeNumber };
  double value;
  Style style;
};
inline PlotNumber Mm(double value) { return {value, PlotNumber::Length}; }
inline PlotNumber Shortest(double value) { return {value, PlotNumber::Shortest}; }
inline PlotNumber Fixed(int value) { return {static_cast<double>(value), PlotNumber::WholeNumber}; }

// Drawing operators: one line each, in the stream's dialect.
void PlotMoveTo(PlotStream& stream, double x, double y);
void PlotLineTo(PlotStream& stream, double x, double y);
void PlotStroke(PlotStream& stream);
void PlotSaveState(PlotStream& stream);
void PlotRestoreState(PlotStream& stream);
void PlotLineWidth(PlotStream& stream, float width);  // mm
void PlotGray(PlotStream& stream, float gray);        // 0 black to 1 white
// A stroked line from (x0, y0) to (x1, y1) on one line.
void PlotSegment(PlotStream& stream, PlotNumber x0, PlotNumber y0, PlotNumber x1, PlotNumber y1);
// Moves the origin by (dx, dy).
void PlotTranslate(PlotStream& stream, PlotNumber dx, PlotNumber dy);
// Scales both axes by k ("%5.4f"): from points to mm with kPointsPerMm.
void PlotScale(PlotStream& stream, double k);
// Scales x by kx and y by ky ("%g" each): a printer's correction.
void PlotScaleXY(PlotStream& stream, double kx, double ky);
// Strokes from now on dashed, on mm drawn and off mm left out, until the
// state is restored.
void PlotDash(PlotStream& stream, double on, double off);
// The styles of the templates: guide lines 0.35 mm mid grey, the curve 0.1 mm
// black, as two lines or one.
void PlotGuideStyle(PlotStream& stream);
void PlotCurveStyle(PlotStream& stream);

// Clips everything drawn after it, until the state is restored, to the
// rectangle from (x, y) that is width by height mm.
void PlotClipRect(PlotStream& stream, double x, double y, double width, double height);
// Shows UTF-8 text with its baseline starting at (x, y), in type size mm high:
// Times-Roman in PostScript (Latin-1), Helvetica (font F1, MacRoman) in PDF,
// or the title font where ShowsInTitleFont. Else a character the font's
// encoding lacks shows as "?".
void PlotText(PlotStream& stream, double x, double y, double size, const std::string& text);

// PostScript only.
// A stroked horizontal line from (x, y) over length mm, drawn relative.
void PlotRule(PlotStream& stream, PlotNumber x, PlotNumber y, double length);
// The document frame: the comments before the first page, with the paper the
// pages are for (its upright sides in points and its name), and the setup
// that asks the device for that paper and defines the title font, if any.
void WritePSProlog(PlotStream& stream, int paperWidthPt, int paperHeightPt,
                   const char* paperName);
// Begins a landscape page of the given short side (points) whose units are
// mm from its lower left corner; leaves the page's outer gsave open.
void WritePSLandscapePage(PlotStream& stream, int page, int pageShortPt);
// Begins an upright page (x along the short side) whose units are mm from its
// lower left corner; leaves the page's outer gsave open.
void WritePSUprightPage(PlotStream& stream, int page);
// Shows the title centred at titleX mm, 200 mm above the lower edge of a
// landscape page, in the caption's type (or the title font's, where
// ShowsInTitleFont).
void WritePSPageTitle(PlotStream& stream, double titleX, const std::string& title);
// WritePSLandscapePage with the title centred at titleX mm, 200 mm above the
// lower edge.
void WritePSPageHeader(PlotStream& stream, int page, int pageShortPt, double titleX,
                       const std::string& title);
// Ends a page: restores the page header's state and shows the page.
void WritePSPageEnd(PlotStream& stream);
// Closes an open page, then the page count and the end of file.
void WritePSTrailer(PlotStream& stream);
// Selects 5 mm Times-Roman.
void WritePSTextFont(PlotStream& stream);
// Selects the font and shows text centred on x = 0, 8 mm under the base line.
void WritePSCaption(PlotStream& stream, const std::string& text);

// PDF only.
// The size of the PDF pages' title and caption lines, points.
constexpr double kPdfCaptionType = 12;
// One line of Helvetica 12 at (x, y) points: a text object showing `body`,
// the inside of a PDF literal string.
void PlotPdfText(PlotStream& stream, PlotNumber x, PlotNumber y, const std::string& body);
// The same in Helvetica of the given size, in the units of the current space.
void PlotPdfText(PlotStream& stream, double size, PlotNumber x, PlotNumber y,
                 const std::string& body);
// UTF-8 text in the title font (font F2) of the given size at (x, y), in the
// units of the current space.
void PlotPdfTitleFontText(PlotStream& stream, double size, PlotNumber x, PlotNumber y,
                          const std::string& text);
// The matrix that magnifies by m and moves the origin to (dx, dy).
void PlotPdfMagnify(PlotStream& stream, double m, double dx, int dy);
// The light guide style of a curve read from points: 0.5 wide, 0.7 grey.
void PlotPdfLightGuideStyle(PlotStream& stream);

// Maps a curve parameter u to (x, y) in mm, scale factors applied.
using CurvePointFunction = std::function<void(double u, double out[2])>;

// The most segments a path is drawn with, so that absurd sizes still give a
// bounded file (a kilometre at one segment per millimetre).
constexpr int kMaxPathSegments = 1000000;

// The segments PlotCurvePath draws when asked for n: 50 when n < 20 (or NaN),
// at most kMaxPathSegments, else n.
double PathSegments(double n);
// The parameter of point i (0 to segments) of the path from -U to U (Whole),
// -U to 0 (LeftHalf) or 0 to U (RightHalf) in `segments` even steps.
double PathParameter(double U, double segments, int i, PathMode mode);

// Writes the curve for u from -U to U (Whole), -U to 0 (LeftHalf) or 0 to U
// (RightHalf) in PathSegments(n) segments, the points at PathParameter,
// stroked and restarted every 10.
void PlotCurvePath(PlotStream& stream, const CurvePointFunction& P, double U, double n,
                   PathMode mode);

// One stroked path through count points, stroked and restarted every
// `strokeEvery` segments at the shared point. Nothing for a count below 1.
void PlotPolyline(PlotStream& stream, int count, const double x[], const double y[],
                  int strokeEvery);
