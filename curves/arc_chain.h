// A curve made of circular arcs joined end to end: the exact form of the
// circular, pointed and three-centred arches and of their offsets. Lengths
// in the unit the chain was made in, x to the right, y upward; angles in
// radians, counter-clockwise from the positive x axis.
#pragma once

#include <vector>

#include "curves/arch_curve.h"
#include "curves/curve_points.h"
#include "curves/scale.h"

// One arc: the points cx + radius·cos(a), cy + radius·sin(a) for a from
// start to start + sweep. A negative sweep runs clockwise.
struct Arc {
  double cx = 0, cy = 0;
  double radius = 0;
  double start = 0;
  double sweep = 0;
};

// Arcs in drawing order; each begins where the one before it ends (within
// rounding), so the chain is one curve from the first arc's start to the last
// arc's end.
struct ArcChain {
  std::vector<Arc> arcs;
};

// The point at fraction t of the arc, from its start (0) to its end (1).
void ArcPoint(const Arc& arc, double t, double out[2]);

// The chain's length: the sum of radius times |sweep| over its arcs.
double ArcChainLength(const ArcChain& chain);

// The point at `fraction` of the chain's length from its start, fraction
// clamped to [0, 1]. An empty chain gives NaN coordinates.
void ArcChainPointAt(const ArcChain& chain, double fraction, double out[2]);

// The chain as an arch's point function: u in [-1, 1] is the fraction
// (u + 1) / 2 of its length, so u = 0 is the middle of the chain (the crown of
// a symmetric arch); the scale factors then multiply x and y.
void ArcChainArchPoint(const ArcChain& chain, double u, const Scale& scale, double out[2]);

// Where the chain has a corner: the fractions of its length, strictly
// between 0 and 1, at which an arc ends in a direction more than
// kArcCornerTurn radians from that in which the next one starts (the crown
// of a pointed arch). A chain scaled unevenly keeps these corners and no
// others.
constexpr double kArcCornerTurn = 1e-5;
std::vector<double> ArcChainCorners(const ArcChain& chain);

// The smallest radius of a mirror-symmetric chain's arcs and the u range
// (as ArcChainArchPoint's) of the right half over which the arcs of that
// radius run; radii within a relative 1e-12 of the smallest count as equal,
// so that a chain of one radius in all but rounding holds it everywhere. A
// corner between two arcs (the pointed arch's crown) has no curvature and
// does not count. An empty chain gives a NaN radius, a chain of no length NaN
// u ends.
SmallestRadius ArcChainSmallestRadius(const ArcChain& chain);

// One vertex of the chain's polyline form as DXF writes it: the bulge of the
// segment from this vertex to the next is tan(sweep / 4) of its arc, negative
// for a clockwise arc, 0 after the last vertex.
struct BulgeVertex {
  double x, y;
  double bulge;
};

// The vertices at the arcs' ends, from the chain's start to its end: one more
// than the arcs, none for an empty chain.
std::vector<BulgeVertex> ArcChainBulges(const ArcChain& chain);

// True when the scale factors keep every arc circular (the same factor for x
// and y), so that the scaled chain is ScaledArcChain's and bulges stay exact.
// Otherwise the scaled curve is made of elliptic arcs and must be sampled.
bool KeepsArcs(const Scale& scale);

// The chain with its centres and radii multiplied by factor (above 0): the
// chain scaled alike in x and y, its angles unchanged.
ArcChain ScaledArcChain(const ArcChain& chain, double factor);

// The polyline of the chain scaled by `scale`, from its start to its end:
// every vertex on the scaled curve and no chord farther than tol from it.
// With KeepsArcs each arc is cut into the fewest equal steps, an even number,
// whose sagitta stays within tol; otherwise each arc is cut from its middle
// outward, each step nearly as long as its chord allows. Either way the ends
// and the middle of each arc are vertices, so the crown of every arch is one.
// Grows *out as needed and sets its count; false, with out->count 0, for an
// empty chain, a tol that is not a finite value above 0, an arc whose radius
// is not above 0, a point that is not finite, or more than kMaxArchVertices
// (arch_curve.h) vertices.
bool SampleArcChain(const ArcChain& chain, const Scale& scale, double tol, CurvePoints* out);

// The chain's unit directions of travel at its start and at its end; false
// for an empty chain.
bool ArcChainEndDirections(const ArcChain& chain, double start[2], double end[2]);

// Cuts the chain where, followed from its start (or from its end), it first
// reaches the line y = 0: the arcs before that dropped, the one reached
// shortened to end (or begin) there. False, the chain as it was, where it
// never reaches it.
bool CutArcChainAtZero(bool fromEnd, ArcChain* chain);
