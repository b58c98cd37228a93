// An SVG drawing of one curve at true size, for cutting and drawing software:
// one user unit is one mm, and the root's width and height are given in mm.
// The curve is one path with id "curve" without fill (a cut line), through
// its vertices or, for a curve made of circular arcs, by SVG's arc commands
// (one "A r,r 0 large,sweep x,y" per arc, exact at any zoom); its guides
// are a group with id "guides" (lines to score); the title goes into <title>
// and the caption line into <desc>. Numbers are written in the C locale with
// four decimals, every line ends in CR LF.
//
// Two styles:
//   Plain: the curve black, the guides blue (#0000ff), both 0.1 mm wide.
//   Laser: as laser cutters sort their lines by colour, what is cut pure red
//          (#FF0000), what is scored pure blue (#0000FF), both hairlines of
//          0.025 mm; the title and the caption line, each when not empty,
//          also show as black text 4 mm high below the drawing (for
//          engraving), and the drawing grows by 6 mm a line plus 2 mm to hold
//          them.
#pragma once

#include <string>
#include <vector>

#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "output/file_result.h"

enum class SvgStyle { Plain, Laser };

// A straight line of the drawing, mm.
struct SvgSegment {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What a drawing holds, in mm with y upward as on paper; the writer turns it
// over (SVG's y runs down): a point (x, y) is drawn at (x - left, top - y).
struct SvgDrawing {
  double left = 0, top = 0;       // the region's upper left corner
  double width = 0, height = 0;   // the region's size
  const CurvePoints* curve = nullptr;  // at least one vertex
  // When not empty, the curve is drawn by these instead of its vertices: the
  // segment after each vertex is the circular arc of its bulge (a straight
  // line for bulge 0), as a DXF polyline's (curves/arc_chain.h).
  std::vector<BulgeVertex> arcs;
  CurveGuides guides{};
  std::string title;        // UTF-8; escaped for XML
  std::string description;  // the caption line, or "" for none
  SvgStyle style = SvgStyle::Plain;
  // Beside the curve, drawn after it: offsets (each at least two vertices)
  // as open paths in a group with id "offsets" and the joint marks as lines
  // in a group with id "marks", both lines to score; the former as one
  // closed path with id "former", a line to cut. The former's last vertex
  // repeats its first and is written as the path's close; a former of fewer
  // than two vertices, like an empty list, draws nothing.
  std::vector<CurvePoints> offsets;
  // For each offset made of circular arcs, those arcs as `arcs` holds the
  // curve's, which draw it instead of its vertices; empty for the others.
  std::vector<std::vector<BulgeVertex>> offsetArcs;
  CurvePoints former;
  std::vector<SvgSegment> marks;
};

// Writes the drawing to path: created, or failed as any file
// (output/file_result.h); or refused, writing nothing, with "Can't create
// SVG: a number of the drawing is not finite" or "Can't create SVG: the
// drawing is too large for the readers' single-precision numbers" (a number
// beyond FLT_MAX / 200 mm, which readers at 2540 dpi cannot hold).
FileResult WriteSvgFile(const std::string& path, const SvgDrawing& drawing);

// text as XML character data and attribute text: &, <, >, " and ' as
// entities; a control character (tab included) as a blank; a byte that is
// not part of a well-formed UTF-8 character as U+FFFD.
std::string XmlText(const std::string& text);
