// An SVG drawing of one curve at true size, for cutting and drawing software:
// one user unit is one mm, and the root's width and height are given in mm.
// Its lines come in layers, one to a role (the guides, the curve, its
// offsets, former and marks), each a group or a path with the layer's id,
// stroked without fill; a line through its vertices or, for circular arcs,
// by SVG's arc commands (one "A r,r 0 large,sweep x,y" per arc, exact at any
// zoom); the title goes into <title> and the caption line into <desc>.
// Numbers are written in the C locale with four decimals, every line ends in
// CR LF.
//
// Two styles:
//   Plain: what is cut black, what is scored blue (#0000ff), 0.1 mm wide.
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

// One line of a drawing, mm, through its vertices; or, where `arcs` is not
// empty, by them: the segment after each vertex is the circular arc of its
// bulge (a straight line for bulge 0), as a DXF polyline's
// (curves/arc_chain.h). A closed line's last vertex repeats its first and is
// written as the path's close.
struct SvgLine {
  CurvePoints points;
  std::vector<BulgeVertex> arcs;
  bool closed = false;
};

// How a layer's lines are written.
enum class LayerForm {
  Path,      // one path with the layer's id (several lines: a group, as Group)
  Group,     // a group with the layer's id, one path for each line of two
             // vertices or more
  Segments,  // a group with the layer's id, each line straight from its
             // first vertex to its second
};

// A text of a layer, mm: its baseline's start, or with `centred` its middle
// (a number inside its outline), and its letters' height.
struct SvgLabel {
  double x = 0, y = 0;
  double height = 0;
  std::string text;  // UTF-8; escaped for XML
  bool centred = false;
};

// The lines of one role (drawing/roles.h), or of one of its layers: its id,
// whether they are cut (the style's cut colour) or scored, and how they are
// written. With a label, a group is one that Inkscape and laser programs
// show as a layer of that name (inkscape:groupmode="layer"), and in the
// plain style it is stroked in its own colour where it has one (#RRGGBB).
// Its texts are written in its group after its lines, filled in the same
// colour. A layer without a line to draw writes nothing.
struct SvgLayer {
  std::string id;
  LayerForm form = LayerForm::Group;
  bool cut = false;
  std::vector<SvgLine> lines;
  std::string label;
  std::string colour;
  std::vector<SvgLabel> labels;
};

// What a drawing holds, in mm with y upward as on paper; the writer turns it
// over (SVG's y runs down): a point (x, y) is drawn at (x - left, top - y).
struct SvgDrawing {
  double left = 0, top = 0;       // the region's upper left corner
  double width = 0, height = 0;   // the region's size
  // Bottom to top; at least one vertex in all.
  std::vector<SvgLayer> layers;
  std::string title;        // UTF-8; escaped for XML
  std::string description;  // the caption line, or "" for none
  SvgStyle style = SvgStyle::Plain;
};

// Whether a layer of the drawing is an Inkscape layer: the root then
// declares Inkscape's namespace.
bool HasNamedLayers(const SvgDrawing& drawing);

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
