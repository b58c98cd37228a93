// What a template draws beside its curve, from the request's drawing
// (drawing/drawing.h, made in mm): the offsets (0.2 mm dashed, each labelled
// with its distance), the former (0.3 mm solid), the joint marks (0.2 mm,
// each with its number), the voussoirs (0.25 mm solid, each numbered, the
// key K) and the crosses of measured points (0.15 mm, each with its
// number), on any page that shows the curve: the one- and
// two-page layouts, the tiled sheets and their assembly page. Lengths in the
// drawing coordinates of the curve: mm, x to the right, y upward.
#pragma once

#include <string>
#include <vector>

#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "drawing/drawing.h"
#include "drawing/labels.h"
#include "pages/curve_template.h"
#include "pages/paper.h"
#include "pages/sheet_grid.h"
#include "render/plot_stream.h"

// "9 parts of 123.4 mm along the curve", or "" without marks.
std::string PartsLine(const Drawing& drawing);
// "arc length 1146.6 mm", shown on the assembly page of tiled sheets, or ""
// when nothing is drawn beside the curve.
std::string ArcLengthLine(const Drawing& drawing);

// Every line the extras draw as a polyline: each offset, the former, each
// mark, each voussoir, each stroke of a cross; for the page fit and the
// tiled grid, which must hold them all.
std::vector<CurvePoints> ExtrasPolylines(const Drawing& drawing);

// The curve and the lines: what the tiled grid covers and counts
// (pages/sheet_grid.h GridForAll), pointing into both.
std::vector<const CurvePoints*> CurveAndLines(const CurvePoints& curve,
                                              const std::vector<CurvePoints>& lines);

// The part of the drawing a page of `mode` shows: everything, or the side of
// x = 0 of its half.
SheetWindow HalfWindow(PathMode mode);

// The pieces of a polyline within the window, each crossing of its edge
// interpolated; consecutive segments inside make one piece.
std::vector<CurvePoints> PiecesWithin(const CurvePoints& line, const SheetWindow& window);

// Draws the extras' parts within `window` (drawing coordinates) through map;
// a label or number is drawn where its anchor lies within the window.
void DrawExtras(PlotStream& stream, const Drawing& drawing, const SheetWindow& window,
                const PageMap& map);

// True when every piece of the extras that each page draws (its half, as
// HalfWindow says) lies on its landscape page of the paper.
bool ExtrasShownOnPages(const Drawing& drawing, const std::vector<PathPage>& pages,
                        const Paper& paper);

// The parts line (if any) with its baseline starting at (x, y) in the current
// units (mm), in the type of the extras' labels.
void DrawPartsLine(PlotStream& stream, const Drawing& drawing, double x, double y);
