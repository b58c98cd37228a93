// What a request asks of its arch ring beside the curve: the voussoirs laid
// in the ring whose depth is its farthest offset outside the curve
// (curves/voussoirs.h), as outlines, a table and facts, and the firebrick
// mix of each circular part of a round ring (curves/brick_mix.h). Lengths
// in the unit of the shape they are made from (that of its file's rule,
// request/file_rule.h) unless they say the window's.
#pragma once

#include <string>
#include <vector>

#include "curves/curve_shape.h"
#include "curves/voussoirs.h"
#include "drawing/drawing.h"
#include "request/curve_kinds.h"
#include "request/curve_request.h"
#include "request/file_rule.h"

// The voussoirs' outlines, table and facts, and the brick mixes, into the
// drawing of `shape` as the rule and the request ask: "" or why not.
std::string AddArchRing(const CurveRequest& request, const CurveShape& shape, const FileRule& rule,
                        Drawing* out);

// The ring's facts alone, as info lists them after the curve's, of a
// request whose values lie within their ranges; none when it asks for no
// voussoirs and no bricks. "" or why not.
std::string RingFactsOf(const CurveRequest& request, std::vector<CurveFact>* out);

// Facts in one line, as the workshop shows them: "voussoirs 15, voussoir
// joint 2.64 mm, skewback angle at the first springing 7.29 degrees, ...",
// lengths with the unit's decimals.
std::string FactsLine(const std::vector<CurveFact>& facts, bool unitIsMm);

// The ring's depth: the farthest offset outside the curve (+), in the
// window's unit; 0 when none lies outside.
double RingDepth(const CurveRequest& request);

// Whether the request lays voussoirs: a count or a course.
bool AsksVoussoirs(const CurveRequest& request);

// The voussoirs of the request's ring on `shape`, or why not: "Voussoirs
// need the ring's depth: an offset outside the curve (+)", a kind they are
// not laid on, a count and a course both given, a count or course that
// leaves no joint or too many voussoirs, an outer line that cannot come down
// to the springing line, joints that miss it or cross.
std::string VoussoirRingOf(const CurveRequest& request, const CurveShape& shape,
                           const FileRule& rule, VoussoirRing* out);

// Each voussoir's closed outline as a piece of role Voussoir, numbered.
void AddVoussoirPieces(const VoussoirRing& ring, Drawing* out);

// The ring's table in the window's unit, the ring's lengths being
// filePerShown file units to each.
VoussoirTable VoussoirTableOf(const VoussoirRing& ring, double filePerShown);

// The ring's facts in the window's unit: "voussoirs" (a count), "voussoir
// course", "voussoir joint", "inner arc length of the ring", "outer arc
// length of the ring", "skewback angle at the first springing" and "... at
// the last springing" (degrees).
void AddVoussoirFacts(const VoussoirRing& ring, double filePerShown,
                      std::vector<CurveFact>* facts);

// The brick mix of each circular part of the request's round ring, as facts
// of each part k (from the curve's first point): "<shape> bricks of part k"
// (a count, one for each shape laid), "inner joint of part k" and "outer
// joint of part k"; or "bricks of part k" saying that no mix of two shapes
// closes it. "" or why there is none: a curve whose parts are not circular
// arcs (scale factors that differ), a part that would take too many bricks.
std::string AddBrickFacts(const CurveRequest& request, const CurveShape& shape,
                          const FileRule& rule, std::vector<CurveFact>* facts);
