// A curve as straight lines and circular arcs, for the programs that cut or
// mill what they are given (CAM, CNC, laser) and want arcs, not thousands of
// short chords. The curve comes as a point function, as a fine polyline of a
// smooth curve, as a polyline that is the curve itself, or as exact arcs; the
// fit is a chain of pieces, every point of which lies within a tolerance of
// the curve, each piece leaving in the direction in which the one before it
// arrives, except at the curve's corners. Lengths in the curve's unit, x to
// the right, y upward; angles in radians, counter-clockwise from the positive
// x axis.
#pragma once

#include <vector>

#include "curves/arc_chain.h"
#include "curves/curve_measure.h"
#include "curves/curve_points.h"

// The tolerance of a drawing fitted with arcs: 0.01 mm, or 0.0004 in.
constexpr double kArcFitToleranceMm = 0.01;
constexpr double kArcFitToleranceInch = 0.0004;

// The most pieces a fit may have (a CSV curve's million segments and room to
// spare); a curve that needs more is refused with kTooManyPieces.
constexpr int kMaxFitPieces = 1 << 21;

// The most a joint that is not a corner turns: the end direction of one
// piece and the start direction of the next agree within this angle.
constexpr double kFitJointTurn = 1e-5;

// A polyline vertex at which the polyline turns by more than this is taken
// as a corner of a smooth curve, whether named or not: a fine sampling of a
// smooth curve turns far less from chord to chord, so it is a cusp, the cut
// of a loop or a corner.
constexpr double kFitCornerTurn = 0.5;

// One piece: the line or the arc from (x0, y0) to (x1, y1), its end the next
// piece's start bit for bit. An arc has its centre, its radius (above 0), the
// angle of its start about the centre and its sweep (0 < |sweep| <= 1.5 pi,
// counter-clockwise when positive); its points from start to end are those
// of ArcPoint (curves/arc_chain.h), the ends within rounding of (x0, y0) and
// (x1, y1). `corner` is true when the curve has a corner where this piece
// starts, so that it need not leave in the direction the piece before it
// arrives; false on the first piece.
struct FitPiece {
  double x0 = 0, y0 = 0;
  double x1 = 0, y1 = 0;
  bool isArc = false;
  Arc arc;
  bool corner = false;
};

enum class FitStatus {
  kDone,
  kTooManyPieces,  // more than kMaxFitPieces pieces would be needed
  kTooFine,        // the curve cannot be sampled finely enough for the tolerance
  kInvalid,        // a tolerance that is not a finite value above 0, a point or
                   // an arc that is not finite, fewer than two distinct points,
                   // a corner outside the curve, parts that do not meet
};

// The pieces of a fit, from the curve's first point to its last; none unless
// kDone.
struct ArcFit {
  FitStatus status = FitStatus::kInvalid;
  std::vector<FitPiece> pieces;
};

// The curve of a point function within `tolerance`, with corners at the
// parameters `corners` (each strictly between u0 and u1, in any order) and
// wherever its fine polyline turns by more than kFitCornerTurn (a cusp).
// Between corners the pieces are biarcs fitted between points of the curve
// at which its direction is known, each as long as the tolerance allows; arcs
// that turn by less than kFitJointTurn / 4 become lines, and neighbouring
// pieces of one circle or one line become one piece, so that a circle or a
// straight stretch comes out whole.
ArcFit FitCurveArcs(const ParametricCurve& curve, const std::vector<double>& corners,
                    double tolerance);

// The same for a polyline that samples a smooth curve finely (an offset, a
// smoothed curve): every point of the pieces within `tolerance` of the
// polyline, which the caller knows to lie near its own curve (the fit is as
// near that curve as the tolerance and the polyline's own error allow).
// Corners at the vertices `corners` (indices into `samples`, in any order)
// and wherever the polyline turns by more than kFitCornerTurn; repeated
// vertices are passed over.
ArcFit FitSampledArcs(const CurvePoints& samples, const std::vector<int>& corners,
                      double tolerance);

// A polyline that is the curve itself (a CSV curve): its segments as lines,
// every vertex a corner; segments that run on in one straight line (turning
// by less than kFitJointTurn / 4, no vertex left out farther than
// `tolerance` / 1000 from the line) become one line, repeated vertices are
// passed over.
ArcFit PolylinePieces(const CurvePoints& polyline, double tolerance);

// An arc chain as it is: one piece per arc (arcs of no sweep passed over),
// corners where one arc's end direction and the next one's start direction
// differ by more than kFitJointTurn. kInvalid when an arc is not finite, its
// radius is not above 0 or |sweep| exceeds 1.5 pi, or when an arc does not
// begin within `tolerance` / 1000 of where the one before it ends.
ArcFit ArcChainPieces(const ArcChain& chain, double tolerance);

// Appends `next` to *path as the curve that continues it (the legs of a
// former after the curve they follow): its first point must lie within
// `tolerance` / 1000 of path's last, and becomes that point; the joint is a
// corner. A path or a next that is not kDone leaves its status on *path, and
// no pieces; a gap gives kInvalid, more than kMaxFitPieces kTooManyPieces.
// An empty kDone path (ArcFit{FitStatus::kDone, {}}) takes `next` as it is.
void AppendFit(const ArcFit& next, double tolerance, ArcFit* path);

// The fit as the vertices at its pieces' ends, each with the bulge of the
// piece that starts there (BulgeVertex, curves/arc_chain.h: tan(sweep / 4),
// 0 for a line and after the last vertex): one vertex more than pieces, none
// for an empty fit.
std::vector<BulgeVertex> FitBulges(const ArcFit& fit);
