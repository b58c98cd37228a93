/*
 * Lays voussoirs in the ring outside an arch, works out brick mixes for its circular parts, and
 * turns both into outlines, a table and facts, or into a sentence saying why it can't. AddArchRing
 * runs the whole as the file's rule asks, and RingFactsOf calls it with a rule for facts alone.
 * The ring is laid once by VoussoirRingOf and then feeds the outlines, the table and the facts.
 * Requests give lengths in the window's unit and the geometry works in the file's, so lengths are
 * multiplied by filePerShown on the way in and divided by it on the way out.
 */
#include "request/arch_ring.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "curves/brick_mix.h"
#include "curves/ring_lines.h"
#include "curves/units.h"
#include "output/file_text.h"

namespace {

// Lengths shown in the window's unit: mm with two decimals, inches with four.
struct Shown {
  // File units to one window unit: 25.4 for a window in inches and a file in mm, 1 where the two
  // agree.
  double filePerShown;
  const char* unit;
  int decimals;
};

Shown ShownOf(const CurveRequest& request, const FileRule& rule) {
  return {FileUnitsPerWindowUnit(request.unitIsMm, rule), request.unitIsMm ? "mm" : "in",
          request.unitIsMm ? 2 : 4};
}

// Takes a length in file units: with 25.4 file units to the inch, 12.7 is shown as "0.5000 in".
std::string LengthText(double fileLength, const Shown& shown) {
  return FormatText("%.*f %s", shown.decimals, fileLength / shown.filePerShown, shown.unit);
}

// Expects a count that failed, since the default case words whatever status is left as a joint too
// wide for its course. The temporary strings behind c_str() live until FormatText has returned.
std::string CountRefusal(const VoussoirCount& count, const Coursing& coursing, double innerLength,
                         const Shown& shown) {
  switch (count.status) {
    case CountStatus::kTooFew:
      return FormatText("A course and joint this long lay fewer than %d voussoirs on an arc of %s",
                        kMinVoussoirs, LengthText(innerLength, shown).c_str());
    case CountStatus::kTooMany:
      return FormatText("A course and joint this short lay %d voussoirs: at most %d are laid",
                        count.nearest, kMaxVoussoirs);
    default:
      return FormatText("A joint of %s leaves no course for %d voussoirs on an arc of %s",
                        LengthText(coursing.joint, shown).c_str(), coursing.count,
                        LengthText(innerLength, shown).c_str());
  }
}

// Unlike the lengths given to LengthText, depth is already in the window's unit and is printed
// undivided, with its sign: "+100.00 mm".
std::string OuterRefusal(const OuterLine& outer, double depth, const Shown& shown) {
  const std::string ring = FormatText("The ring's outer line at %+.*f %s", shown.decimals, depth,
                                      shown.unit);
  if (outer.status == OuterLineStatus::kSpringing)
    return ring + " can't come down to the springing line within the span";
  return ring + " can't be drawn for this curve";
}

std::string LayingRefusal(const VoussoirRing& ring, const Coursing& coursing, double innerLength,
                          const Shown& shown) {
  switch (ring.status) {
    case VoussoirStatus::kCount:
      return CountRefusal(ring.count, coursing, innerLength, shown);
    case VoussoirStatus::kJointMisses:
      return FormatText("Voussoir joint %d never meets the ring's outer line", ring.joint);
    case VoussoirStatus::kJointLeavesRing:
      return FormatText("Voussoir joint %d crosses the curve again before the ring's outer line",
                        ring.joint);
    case VoussoirStatus::kJointsCross:
      // The status names the first joint of the crossing pair, and the other is the next one
      // along.
      return FormatText("Voussoir joints %d and %d cross: the ring is deeper than the curve's "
                        "radius there",
                        ring.joint, ring.joint + 1);
    default:
      return "Voussoirs can't be laid on this curve";
  }
}

std::string BrickShapesText(const BrickSizes& sizes, const BrickMix& mix, int which) {
  return FormatText("%s bricks", sizes.shapes[mix.shapes[which]].name);
}

// Where a voussoir's number goes: the centre of its outline's area, which
// lies well inside a voussoir under a tight crown, where the mean of its
// corners comes near the inner curve; that mean for an outline of no area.
void AreaCentre(const Voussoir& voussoir, double out[2]) {
  const CurvePoints& p = voussoir.outline;
  double area = 0, x = 0, y = 0;
  // The edge back to the first vertex adds nothing, as its end is the origin of these sums, so the
  // result is the same whether or not the outline repeats its first vertex.
  for (int i = 0; i + 1 < p.count; ++i) {
    // About the first vertex, so that the sums keep their precision.
    const double x0 = p.x[i] - p.x[0], y0 = p.y[i] - p.y[0];
    const double x1 = p.x[i + 1] - p.x[0], y1 = p.y[i + 1] - p.y[0];
    const double cross = x0 * y1 - x1 * y0;
    area += cross;
    x += (x0 + x1) * cross;
    y += (y0 + y1) * cross;
  }
  // The sum of cross products is twice the signed area, hence 3 here instead of the centroid
  // formula's 6. A unit square from (0, 0) gives area 2 and x 3, so 3 / (3 * 2) = 0.5. An outline
  // running the other way flips the sign of both, which cancels.
  if (std::fabs(area) > 0) {
    out[0] = p.x[0] + x / (3 * area);
    out[1] = p.y[0] + y / (3 * area);
  } else {
    out[0] = voussoir.centre[0];
    out[1] = voussoir.centre[1];
  }
}

}  // namespace

// Starting from 0 leaves out offsets inside the curve: -50, 100 and 60 give 100, and -50 alone
// gives 0.
double RingDepth(const CurveRequest& request) {
  double depth = 0;
  for (double offset : request.offsets) depth = std::max(depth, offset);
  return depth;
}

// A joint alone does not ask for voussoirs; it also serves the brick mixes.
bool AsksVoussoirs(const CurveRequest& request) {
  return request.voussoirs != 0 || request.course != 0;
}

// The request is tested before any geometry is worked out, and the first objection is returned. A
// refusal before the laying leaves *out empty; one from the laying itself leaves the failed ring
// there, so callers must look at the returned string before using it.
std::string VoussoirRingOf(const CurveRequest& request, const CurveShape& shape,
                           const FileRule& rule, VoussoirRing* out) {
  *out = VoussoirRing();
  const CurveKindRow& kind = KindRow(request.kind);
  if (!kind.springsFromEnds)
    return FormatText("Voussoirs are laid on an arch from springing to springing, not on a %s",
                      kind.name);
  if (request.voussoirs != 0 && request.course != 0)
    return "Voussoirs come from a count or from a course, not both";
  const double depth = RingDepth(request);
  if (!(depth > 0)) return "Voussoirs need the ring's depth: an offset outside the curve (+)";
  const Shown shown = ShownOf(request, rule);
  ParametricCurve inner;
  if (!shape.Parametric(&inner)) return "Voussoirs can't be laid on this curve";
  const OuterLine outer =
      RingOuterLine(inner, depth * shown.filePerShown, RingEnds::kSpringingLine);
  // The outer line was made from the depth in file units, but the message wants the depth as the
  // user gave it.
  if (outer.status != OuterLineStatus::kDone) return OuterRefusal(outer, depth, shown);
  Coursing coursing;
  // A plain number, so it is not converted like the two lengths below. At most one of count and
  // course is nonzero here, and 0 marks the one not given.
  coursing.count = request.voussoirs;
  coursing.course = request.course * shown.filePerShown;
  coursing.joint = request.joint * shown.filePerShown;
  *out = LayVoussoirs(inner, outer.points, coursing);
  if (out->status == VoussoirStatus::kDone) return std::string();
  return LayingRefusal(*out, coursing, ArcLength(inner), shown);
}

void AddVoussoirPieces(const VoussoirRing& ring, Drawing* out) {
  for (const Voussoir& voussoir : ring.voussoirs) {
    DrawingPiece piece;
    piece.role = Role::Voussoir;
    piece.points = voussoir.outline;
    piece.closed = true;
    piece.number = voussoir.number;
    piece.key = voussoir.key;
    AreaCentre(voussoir, piece.centre);
    out->pieces.push_back(std::move(piece));
  }
}

// Needs a ring that was laid to the end: each voussoir's number is used unchecked as an index into
// the ring's joints.
VoussoirTable VoussoirTableOf(const VoussoirRing& ring, double filePerShown) {
  VoussoirTable table;
  const double toShown = 1 / filePerShown;
  table.course = ring.count.course * toShown;
  table.joint = ring.count.joint * toShown;
  for (const Voussoir& voussoir : ring.voussoirs) {
    VoussoirRow row;
    row.number = voussoir.number;
    row.key = voussoir.key;
    row.innerLength = voussoir.innerLength * toShown;
    row.outerLength = voussoir.outerLength * toShown;
    row.straightJoint = voussoir.straightJoint * toShown;
    // Joint number k closes voussoir k (ring.joints has N + 1, from 0).
    row.jointAngle = ring.joints[static_cast<std::size_t>(voussoir.number)].angle;
    table.rows.push_back(row);
  }
  return table;
}

void AddVoussoirFacts(const VoussoirRing& ring, double filePerShown,
                      std::vector<CurveFact>* facts) {
  // Lengths are converted, while the count and the skewback angles below go in as they are, being
  // free of the unit.
  const double toShown = 1 / filePerShown;
  facts->push_back({"voussoirs", static_cast<double>(ring.count.count), false});
  facts->push_back({"voussoir course", ring.count.course * toShown, true});
  facts->push_back({"voussoir joint", ring.count.joint * toShown, true});
  facts->push_back({"inner arc length of the ring", ring.innerLength * toShown, true});
  facts->push_back({"outer arc length of the ring", ring.outerLength * toShown, true});
  for (int end = 0; end < 2; ++end) {
    CurveFact angle(end == 0 ? "skewback angle at the first springing"
                             : "skewback angle at the last springing",
                    ring.skewback[end], false);
    angle.isAngle = true;
    facts->push_back(angle);
  }
}

// Facts are added part by part, so a refusal at a later part leaves those of the earlier parts in
// *facts; RingFactsOf drops them by not copying the drawing's facts.
std::string AddBrickFacts(const CurveRequest& request, const CurveShape& shape,
                          const FileRule& rule, std::vector<CurveFact>* facts) {
  ArcChain arcs;
  if (!shape.Arcs(&arcs))
    return "A brick mix needs a ring of circular parts: scale the width and height alike";
  const Shown shown = ShownOf(request, rule);
  // Whatever is not kWedge is taken as the arch series, so a request for no bricks has to be
  // turned away before this call, as AddArchRing does.
  const BrickSeries series = request.bricks == RingBricks::kWedge ? BrickSeries::kWedge
                                                                 : BrickSeries::kArch;
  const BrickSizes& sizes = SizesOf(series);
  const double toShown = 1 / shown.filePerShown;
  const double joint = request.joint * shown.filePerShown;
  // The shape's unit: mm, or inches for a file in the window's inches.
  const double unitsPerInch = kMmPerInch / MmPerFileUnit(request.unitIsMm, rule);
  for (std::size_t k = 0; k < arcs.arcs.size(); ++k) {
    const Arc& arc = arcs.arcs[k];
    const int part = static_cast<int>(k) + 1;
    // The sweep's sign tells just the direction of the arc, which has no bearing on the bricks it
    // takes.
    const BrickMix mix = MixBricks({arc.radius, std::fabs(arc.sweep), unitsPerInch}, series, joint);
    // A part that no mix closes is an answer, not a refusal: it becomes a fact in words and the
    // next part is still worked out. With a joint of 3 mm the text names joints from 1.50 mm to
    // 6.00 mm.
    if (mix.status == BrickMixStatus::kNoMix) {
      CurveFact none(FormatText("bricks of part %d", part), 0, false);
      none.text = FormatText("no mix of two %s shapes closes it with joints from %s to %s",
                             sizes.name, LengthText(joint / 2, shown).c_str(),
                             LengthText(2 * joint, shown).c_str());
      facts->push_back(none);
      continue;
    }
    if (mix.status == BrickMixStatus::kTooMany)
      return FormatText("Part %d of the ring would take more than %d bricks", part, kMaxBricks);
    if (mix.status != BrickMixStatus::kDone)
      return FormatText("No brick mix can be worked out for part %d of the ring", part);
    for (int which = 0; which < 2; ++which) {
      // A mix may get by with one of its two shapes, and the other is then not listed.
      if (mix.counts[which] == 0) continue;
      facts->push_back({BrickShapesText(sizes, mix, which) + FormatText(" of part %d", part),
                        static_cast<double>(mix.counts[which]), false});
    }
    facts->push_back({FormatText("inner joint of part %d", part), mix.innerJoint * toShown});
    facts->push_back({FormatText("outer joint of part %d", part), mix.outerJoint * toShown});
  }
  return std::string();
}

std::string AddArchRing(const CurveRequest& request, const CurveShape& shape, const FileRule& rule,
                        Drawing* out) {
  const double filePerShown = FileUnitsPerWindowUnit(request.unitIsMm, rule);
  // The ring is laid when the rule has a use for it, so a rule without outlines, table or facts is
  // not refused over voussoirs it would not show.
  if (AsksVoussoirs(request) && (rule.drawsExtras || rule.stations || rule.facts)) {
    VoussoirRing ring;
    const std::string refusal = VoussoirRingOf(request, shape, rule, &ring);
    if (!refusal.empty()) return refusal;
    if (rule.drawsExtras) AddVoussoirPieces(ring, out);
    if (rule.stations) out->voussoirs = VoussoirTableOf(ring, filePerShown);
    if (rule.facts) AddVoussoirFacts(ring, filePerShown, &out->facts);
  }
  if (request.bricks != RingBricks::kNone && rule.facts)
    return AddBrickFacts(request, shape, rule, &out->facts);
  return std::string();
}

// *out is cleared first and filled on success alone, so after a refusal it is empty.
std::string RingFactsOf(const CurveRequest& request, std::vector<CurveFact>* out) {
  out->clear();
  if (!AsksVoussoirs(request) && request.bricks == RingBricks::kNone) return std::string();
  // Only the facts: no outline, no table.
  constexpr FileRule kRingFacts{false, true, false, false, false, true};
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = KindRow(request.kind).shape(request, kRingFacts, &refusal);
  if (!shape) return refusal;
  Drawing drawing;
  // The shape and the ring must be given the same rule, as the ring's lengths are converted to the
  // unit the shape was made in.
  refusal = AddArchRing(request, *shape, kRingFacts, &drawing);
  if (refusal.empty()) *out = std::move(drawing.facts);
  return refusal;
}

// Values must already be in the window's unit, since unitIsMm picks the decimals and the unit's
// name but converts nothing.
std::string FactsLine(const std::vector<CurveFact>& facts, bool unitIsMm) {
  const int decimals = unitIsMm ? 2 : 4;
  std::string line;
  for (const CurveFact& fact : facts) {
    if (!line.empty()) line += ", ";
    // Text comes first because such a fact's value is a mere filler, as the 0 of a part without a
    // brick mix.
    if (!fact.text.empty()) {
      line += fact.name + ": " + fact.text;
    } else if (fact.isLength) {
      line += FormatText("%s %.*f %s", fact.name.c_str(), decimals, fact.value, unitIsMm ? "mm" : "in");
    } else if (fact.isAngle) {
      line += FormatText("%s %.*f degrees", fact.name.c_str(), decimals, fact.value);
    } else {
      // What is neither text, length nor angle is a count, shown without decimals: "voussoirs 15".
      line += FormatText("%s %.0f", fact.name.c_str(), fact.value);
    }
  }
  return line;
}
