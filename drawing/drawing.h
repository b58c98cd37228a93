// The drawing of a request: everything a file shows of the curve, made once
// and handed to every writer (formats/ for the drawing files, pages/ for the
// templates). It knows no request and no kind: only lines, marks and texts,
// each tagged with its role (drawing/roles.h), in one unit whose factor to
// mm it carries. x grows to the right, y upward; the scale factors are
// already applied.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "curves/arc_chain.h"
#include "curves/arc_fit.h"
#include "curves/curve_frame.h"
#include "curves/curve_measure.h"
#include "curves/curve_points.h"
#include "curves/curve_shape.h"
#include "curves/measured_point.h"
#include "drawing/roles.h"

// One line of the drawing: a polyline, and where the shape has them the
// exact circular arcs the polyline samples.
struct DrawingPiece {
  Role role = Role::Curve;
  // The polyline, at least two vertices (one for a curve of one point). For
  // a closed outline the last vertex repeats the first; a joint mark is the
  // straight line across the curve from its first vertex to its second.
  CurvePoints points;
  // Not empty: the piece is exactly these arcs, end to end, and points holds
  // their chords; where its first (or last) vertex is not where the arcs
  // begin (or end), a straight run joins the two (an arch ring carried down
  // to its springing line).
  ArcChain arcs;
  // Not empty: the piece as lines and circular arcs fitted to its true curve
  // within kArcFitToleranceMm (where the request asks for arcs), from its
  // first vertex to its last; points stays its polyline.
  std::vector<FitPiece> fitted;
  bool closed = false;
  // An offset's signed distance as the user gave it, in the window's unit,
  // and its place among the offsets asked for, from 0 (an offset that falls
  // apart is several pieces of one index); 0 for other roles.
  double distance = 0;
  int index = 0;
  // A joint mark's number, counted from the curve's first point, or a
  // measured point's, counted from 1 in file order (on the second stroke of
  // its cross), shown at its last vertex; a voussoir's, from 1 at the
  // curve's first point, shown at `centre` ("K" for the key); 0 for other
  // pieces.
  int number = 0;
  bool key = false;
  double centre[2] = {0, 0};
};

// The station table: x at 0, ±S, ±2S, ... within the curve's x range, and at
// each the height of the curve and of each offset (not `has` where it has no
// point at that x), in the window's unit.
struct StationRow {
  double x = 0;
  std::vector<StationHeight> heights;  // the curve's, then each offset's
};
struct StationTable {
  std::vector<std::string> columns;  // "curve", "offset +18.00", ...
  std::vector<StationRow> rows;
  bool Empty() const { return columns.empty(); }
};

// The voussoirs' table: one row per voussoir from the curve's first point,
// lengths in the window's unit along the ring's inner and outer lines, the
// joint at its outer face were it a straight brick of thickness C, and the
// angle in degrees from the vertical of the joint that closes it on the
// side away from the first point (the last one's is the far skewback),
// positive when that joint leans to the right.
struct VoussoirRow {
  int number = 0;
  bool key = false;
  double innerLength = 0;
  double outerLength = 0;
  double straightJoint = 0;
  double jointAngle = 0;
};
struct VoussoirTable {
  std::vector<VoussoirRow> rows;
  double course = 0;  // C and J', the window's unit
  double joint = 0;
  bool Empty() const { return rows.empty(); }
};

// A fact of the curve, in the window's unit: one "name: value" pair.
struct CurveFact {
  CurveFact(std::string factName = std::string(), double factValue = 0, bool length = true,
            std::string factWhere = std::string())
      : name(std::move(factName)), value(factValue), isLength(length), where(std::move(factWhere)) {}
  std::string name;
  double value = 0;
  bool isLength = true;  // false: a plain number (a count), or an angle
  std::string where;     // for the smallest radius: "at x 12.34, y 5.00"
  bool isAngle = false;  // degrees, with a length's decimals
  std::string text;      // not empty: the fact is this sentence, not a value
};

// The rows a point file lists for a curve whose rows are not its polyline's
// vertices (the cycloid's, at even x), in mm, and the note its file's status
// gives; `has` false for every other curve.
struct PointRows {
  bool has = false;
  CurvePoints points;
  std::string note;
};

struct Drawing {
  // The curve's pieces first, then each offset's (in the order asked for),
  // then the former's closed outline, then the joint marks, then the crosses
  // of the measured points (two strokes each), then the voussoirs' closed
  // outlines.
  std::vector<DrawingPiece> pieces;
  // The curve's two ends, on which page fits and extents are measured.
  CurveFrame span{};
  // Role Label: the title (UTF-8) and the kind's caption line.
  std::string title;
  std::string caption;
  // mm per unit of every length above: 1, or 25.4 for a drawing in inches.
  double mmPerUnit = 1;
  // The window's unit, in which distances, measures and labels are given.
  bool unitIsMm = true;
  // The measures the labels name, in the window's unit: the parts of the
  // division and each one's arc length (0 for none), and the curve's arc
  // length (known when there are offsets, a former or marks).
  int parts = 0;
  double partLength = 0;
  bool hasArcLength = false;
  double arcLength = 0;
  StationTable stations;
  VoussoirTable voussoirs;
  PointRows rows;
  // The curve's facts, where its rule asks for them (request/file_rule.h).
  std::vector<CurveFact> facts;
  // The points the curve was fitted to, in file order, where they lie in
  // the drawing (scaled as the curve) and their distances from the curve,
  // in the window's unit; empty for a curve fitted to none.
  std::vector<MeasuredPoint> measured;
};

// A voussoir's number as drawn and listed: "7", or "K" for the key.
std::string VoussoirName(int number, bool key);
// The label a closed numbered piece (a voussoir) shows at its centre, or ""
// for a piece without one; and its height, in the drawing's unit: as far
// as its centre lies from the nearest point of its outline, so that it
// stays inside (0 for a piece of fewer than two vertices).
std::string CentreLabel(const DrawingPiece& piece);
double CentreLabelHeight(const DrawingPiece& piece);

// A piece's number as a drawing file writes it: its text, its baseline's
// start beside the piece's last vertex and its height, in the drawing's
// unit.
struct NumberLabel {
  double x = 0, y = 0;
  double height = 0;
  std::string text;
};

// The height of a number written beside its piece and how far right of and
// above the piece's last vertex it starts, mm.
constexpr double kNumberHeightMm = 3;
constexpr double kNumberShiftMm = 1;

// The curve's first piece: every drawing has one.
const DrawingPiece& CurvePiece(const Drawing& drawing);
// Whether anything is drawn beside the curve: an offset, a former or a mark.
bool HasExtras(const Drawing& drawing);
// The bounding box of every piece's vertices, in the drawing's unit.
PointBounds DrawingBox(const Drawing& drawing);
// The pieces of one role, in the drawing's order.
std::vector<const DrawingPiece*> PiecesOf(const Drawing& drawing, Role role);
// The numbers of the role's pieces that have one, in the drawing's order,
// where their row writes them as text (drawing/roles.h numbersAsText);
// none for another role.
std::vector<NumberLabel> NumberLabels(const Drawing& drawing, Role role);
// Whether a piece of arcs begins (head) or ends (tail) with a straight run.
struct ArcRuns {
  bool head = false, tail = false;
};
ArcRuns RunsOf(const DrawingPiece& piece);
// The piece as the vertices of its lines and arcs with each one's bulge
// (curves/arc_chain.h BulgeVertex): its fitted pieces, else its exact arcs
// with its straight runs as segments of bulge 0 from its first vertex and to
// its last; none for a piece that is its polyline.
std::vector<BulgeVertex> PieceBulges(const DrawingPiece& piece);
// The lines and arcs a file draws the piece with: its fitted pieces, its
// exact arcs and straight runs, or its polyline's segments.
int PieceCount(const DrawingPiece& piece);
// The drawing with every length of its pieces multiplied by factor (above
// 0), as in another unit: mmPerUnit divided by it; the measures the labels
// name stay in the window's unit.
void ScaleDrawing(double factor, Drawing* drawing);
// The lines of one role as pieces: the pieces of that role, and for the
// guides the curve's chord and middle vertical (curves/curve_shape.h
// GuidesOf), each two vertices.
std::vector<DrawingPiece> LinesOf(const Drawing& drawing, Role role);
