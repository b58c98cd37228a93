// An SVG drawing of one curve at true size, for cutting and drawing software:
// one user unit is one mm, and the root's width and height are given in mm.
// The curve is one black path without fill, stroke 0.1 mm (a cut line); its
// guides are a group with id "guides" in blue; the title goes into <title>
// and the caption line into <desc>. Numbers are written in the C locale with
// four decimals, every line ends in CR LF.
#pragma once

#include <string>

#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "output/file_result.h"

// What a drawing holds, in mm with y upward as on paper; the writer turns it
// over (SVG's y runs down): a point (x, y) is drawn at (x - left, top - y).
struct SvgDrawing {
  double left = 0, top = 0;       // the region's upper left corner
  double width = 0, height = 0;   // the region's size
  const CurvePoints* curve = nullptr;  // at least one vertex
  CurveGuides guides{};
  std::string title;        // UTF-8; escaped for XML
  std::string description;  // the caption line, or "" for none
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
