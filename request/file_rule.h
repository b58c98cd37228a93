// How a format's file takes the curve of a request: the columns of its row
// (request/output_formats.h) that the kinds and the drawing ask, in place of
// asking which format it is.
#pragma once

#include "curves/units.h"

struct FileRule {
  // The drawing is made in the window's unit (a drawing file: DXF states that
  // unit, the others turn it into mm), or in mm (a template's pages).
  bool windowUnit = true;
  // Every coordinate must fit the single-precision numbers of a PostScript
  // or PDF page.
  bool pageCoordinates = false;
  // The file lists the curve's points: the cycloid's rows at even x, whose
  // span is bounded (request/curve_bounds.h kMaxCsvSpan).
  bool pointRows = false;
  // It draws what lies beside the curve: offsets, former, joint marks.
  bool drawsExtras = true;
  // It holds the station table when one is asked for.
  bool stations = false;
  // It lists the curve's facts (the command line's info).
  bool facts = false;
  // It holds arcs: where the request asks, every sampled piece is fitted
  // with lines and arcs (DXF bulges, SVG arc commands; info counts them).
  bool arcs = false;
};

// File units per window unit under the rule: 25.4 when the sizes are in
// inches and the file is made in mm, else 1.
inline double FileUnitsPerWindowUnit(bool unitIsMm, const FileRule& rule) {
  return (!unitIsMm && !rule.windowUnit) ? kMmPerInch : 1.0;
}
// mm per unit of a drawing made under the rule: 25.4 for one in inches,
// else 1.
inline double MmPerFileUnit(bool unitIsMm, const FileRule& rule) {
  return (!unitIsMm && rule.windowUnit) ? kMmPerInch : 1.0;
}

// The rules of the kinds of file: a template's pages (PDF, PostScript); a
// drawing of the curve and what lies beside it (DXF, SVG), or that a
// plotter draws (HPGL, whose arcs are exact ones alone); a point file (CSV),
// which lists the curve's points or its station table; and the rule in mm
// under which a point file's own rows and the station table are measured.
constexpr FileRule kTemplateRule{false, true, false, true, true};
constexpr FileRule kDrawingRule{true, false, false, true, false, false, true};
constexpr FileRule kPlotterRule{true, false, false, true, false};
constexpr FileRule kPointFileRule{true, false, true, false, true};
constexpr FileRule kMeasureRule{false, false, true, false, false};
// The facts of a curve, measured on its template's drawing.
constexpr FileRule kFactsRule{false, true, false, true, false, true, true};
