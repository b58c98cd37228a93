// The arcs of a drawing (drawing/drawing.h DrawingPiece::fitted), for the
// files that cut or mill what they are given and want arcs, not thousands
// of short chords: every sampled piece fitted with lines and circular arcs
// (curves/arc_fit.h) within kArcFitToleranceMm of its true curve.
#pragma once

#include <string>

#include "curves/curve_shape.h"
#include "drawing/drawing.h"

// Fits the drawing's pieces, made from `shape` in the drawing's unit: the
// curve to the shape's true curve (CurveShape::TrueCurve, with its corners),
// or, for a curve known by its points, its segments as lines; each offset to
// its fine polyline; the former as the line it follows and its three
// straight sides. Exact arcs stay as they are (the curve's arcs, an arc
// arch's former following them), the marks straight, a piece of fewer than
// two distinct vertices its polyline. Returns "" or why the drawing cannot
// be fitted: "Can't fit arcs to the curve within 0.01 mm: it needs more
// than 2097152 pieces", "Can't fit arcs to the offset within 0.01 mm", and
// so on by the piece's role.
std::string FitDrawingArcs(const CurveShape& shape, Drawing* drawing);

// The count of lines and arcs the files draw the drawing with, as facts
// (drawing/drawing.h CurveFact, counts): "arcs and lines" in all, then "arcs
// and lines of the curve", "arcs and lines of offset +18.00" for each offset
// (all its pieces; distances in the window's unit, "%+.2f" or "%+.4f" in
// inches) and "arcs and lines of the former".
std::vector<CurveFact> PieceFacts(const Drawing& drawing);
