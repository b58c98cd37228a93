// The table of curve kinds: everything a kind is, in one row, read by every
// place that needs to know something of a kind (the command line's words and
// options, the window's labels, the ranges, the file names, the files). A
// kind is its maths in curves/, its row in request/<kind>_kind.cpp and its
// line in the table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "curves/arch_curve.h"
#include "curves/arch_fit.h"
#include "curves/curve_shape.h"
#include "drawing/drawing.h"
#include "output/file_result.h"
#include "pages/extras_template.h"
#include "render/plot_stream.h"
#include "request/curve_request.h"
#include "request/file_rule.h"

// The values a field takes, bounds included.
struct ValueRange {
  double low, high;
};

// One of a kind's two sizes as the user gives it.
struct SizeField {
  const char* label;   // the window's label and the name in refusals: "Width"
  const char* option;  // the command line's option: "--width"
  char fileLetter;     // its letter in the automatic file name: 'w'
  ValueRange mm;       // its range in millimetres
  ValueRange inch;     // and in inches
};

// The curve of a request in the unit of the file's rule (request/file_rule.h),
// or null with *refusal saying why the sizes give no correct file under that
// rule (request/curve_bounds.h).
using ShapeMaker = std::unique_ptr<CurveShape> (*)(const CurveRequest& request,
                                                   const FileRule& rule, std::string* refusal);
// The request's PostScript or PDF template: the one- or two-page layout, or
// tiled sheets when those do not show the whole curve (pages/).
using PagesWriter = FileResult (*)(const CurveRequest& request, PlotDialect dialect);
// The rows a point file lists for the request's curve (mm), for a kind
// whose rows are not its polyline's vertices: "" or why there are none.
using RowsMaker = std::string (*)(const CurveRequest& request, PointRows* out);
// The request's curve fitted into a box (curves/preview_fit.h), into *screen,
// which is returned; sizes in the request's unit.
using PreviewFitter = const CurvePoints& (*)(const CurveRequest& request, int bx, int by, int bw,
                                             int bh, CurvePoints* screen);
// The pages of the request's one- or two-page layout in the dialect (1 or 2)
// as its PagesWriter would write them, 0 when it writes tiled sheets
// instead, or 0 with *refusal saying why it refuses the request. *content
// is the template's drawing and station table the writer would take (left
// empty when the request is refused before it is made).
using LayoutCounter = int (*)(const CurveRequest& request, PlotDialect dialect,
                              TemplateDrawing* content, std::string* refusal);

// A row is made field by field (request/<kind>_kind.cpp), every field it
// does not set keeping its default here.
struct CurveKindRow {
  CurveKind kind = Cycloid;
  // The command line's word and the automatic file name's prefix.
  const char* word = "";
  // The kind in a sentence: "cycloid arch", "catenary", "CSV curve".
  const char* name = "";
  SizeField sizeA{}, sizeB{};
  // The CSV curve's sizes are the extent of its points, in mm, not typed.
  bool sizesFromPoints = false;
  // Whether the percent (how far the curve runs beyond its base span) applies.
  bool percentApplies = false;
  ShapeMaker shape = nullptr;
  PagesWriter pages = nullptr;
  // Null: a point file lists the curve's polyline, in mm.
  RowsMaker rows = nullptr;
  // The rises the kind allows for a span, besides the second size's range;
  // null for a kind without such a bound.
  HeightRange (*heights)(double W) = nullptr;
  // Those rises in the usage text's words ("0 < H <= W/2"), or null.
  const char* rises = nullptr;
  // Null: the shape's polyline, fitted as a curve read from points is.
  PreviewFitter preview = nullptr;
  // Null for a row that does not say: the page plan then names no layout
  // (request/page_plan.h).
  LayoutCounter layoutPages = nullptr;
  // How an arch of this kind is fitted to measured points; null for a kind
  // the fit does not try.
  const ArchFitShape* fit = nullptr;
  // Its parts are circular arcs of one radius: a ring on it is laid with a
  // firebrick mix (curves/brick_mix.h).
  bool roundParts = false;
  // A + offset lies away from the chord (outside the ring) on every kind
  // drawn from sizes; true for a kind whose curve hangs below its chord,
  // whose outside is therefore on the right of its direction.
  bool hangs = false;
  // True for the arches whose ends are their springing points: a ring's
  // line is carried down to, or cut at, the springing line y = 0, and
  // voussoirs are laid on these kinds alone.
  bool springsFromEnds = false;
};

// The row of a kind; every CurveKind has one.
const CurveKindRow& KindRow(CurveKind kind);
// The row whose word is `word`, or null.
const CurveKindRow* KindRowOfWord(const std::string& word);
// Every row, in the order the window and the help list them.
const std::vector<const CurveKindRow*>& KindRows();

// mm per unit of the kind's shape made under the rule: 1, or 25.4 for typed
// inch sizes in a file made in the window's unit.
double MmPerUnitOf(const CurveKindRow& kind, const CurveRequest& request, const FileRule& rule);
