#include "request/curve_extras.h"

#include <algorithm>
#include <cmath>

#include "curves/former_outline.h"
#include "curves/offset_curve.h"
#include "curves/units.h"
#include "output/file_text.h"
#include "request/curve_bounds.h"
#include "request/curve_kinds.h"

namespace {

// How far a joint mark reaches on a side without an offset, mm.
constexpr double kMarkReachMm = 10;
// The chords of an exact offset's arcs as its polyline, in the shape's unit.
constexpr double kArcPolylineTolerance = 0.001;

// The curve as the measures take it: its arcs, its point function, or (for a
// curve known by its points) its polyline; the on-curve points always.
struct CurveForm {
  bool hasArcs = false;
  ArcChain arcs;
  bool hasFunction = false;
  ParametricCurve function;
  CurvePoints points;
};

CurveForm FormOf(const CurveShape& shape) {
  CurveForm form;
  form.hasArcs = shape.Arcs(&form.arcs);
  form.hasFunction = !form.hasArcs && shape.Parametric(&form.function);
  shape.Vertices(&form.points);
  return form;
}

double LengthOf(const CurveForm& form) {
  if (form.hasArcs) return ArcChainLength(form.arcs);
  if (form.hasFunction) return ArcLength(form.function);
  return PolylineLength(form.points);
}

TightestBends BendsOf(const CurveForm& form) {
  if (form.hasArcs) return TightestBendsOf(form.arcs);
  if (form.hasFunction) return TightestBendsOf(form.function);
  return TightestBendsOf(form.points);
}

// Lengths of the request shown in its unit: mm, or inches with more decimals.
struct ShownUnit {
  double filePerShown;  // file units per unit shown
  const char* name;     // "mm" or "in"
  int decimals;
};

ShownUnit ShownUnitOf(const CurveRequest& request, const FileRule& rule) {
  return {FileUnitsPerWindowUnit(request.unitIsMm, rule), request.unitIsMm ? "mm" : "in",
          request.unitIsMm ? 2 : 4};
}

std::string Length(double fileLength, const ShownUnit& unit) {
  return FormatText("%.*f %s", unit.decimals, fileLength / unit.filePerShown, unit.name);
}

std::string SignedLength(double shownLength, const ShownUnit& unit) {
  return FormatText("%+.*f %s", unit.decimals, shownLength, unit.name);
}

// Why an offset at `shown` cannot be drawn: nothing is left (naming the
// limiting radius, or the largest offset on that side when something else
// limits it), it needs too many vertices, or it has none.
std::string OffsetRefusal(OffsetStatus status, const TightestBend& side, double reach,
                          double shown, const ShownUnit& unit) {
  const std::string offset = SignedLength(shown, unit);
  if (status == OffsetStatus::kNothingLeft) {
    const bool bendLimits = side.found && reach == side.radius;
    return FormatText("Offset %s leaves nothing of the curve: %s on that side is %s",
                      offset.c_str(),
                      bendLimits ? "its smallest radius of curvature" : "the largest offset",
                      Length(reach, unit).c_str());
  }
  if (status == OffsetStatus::kTooLarge)
    return FormatText("Offset %s would need more than %d vertices", offset.c_str(),
                      kMaxOffsetVertices);
  if (status == OffsetStatus::kTooHard)
    return FormatText("Offset %s would take more than %lld tests of this curve", offset.c_str(),
                      kMostCutTests);
  return FormatText("Offset %s can't be drawn for this curve", offset.c_str());
}

// The pieces of the curve's offset at d (shape's unit) onto *lines, or why
// not.
std::string OffsetInto(const CurveForm& form, double d, double shown, const ShownUnit& unit,
                       std::vector<OffsetLine>* lines) {
  std::vector<OffsetLine> pieces;
  OffsetStatus status = OffsetStatus::kInvalid;
  TightestBend side;
  double reach = 0;
  if (form.hasArcs) {
    ArcOffsetResult result = OffsetOf(form.arcs, d);
    status = result.status, side = result.sideBend, reach = result.reach;
    for (ArcChain& chain : result.pieces) {
      OffsetLine line;
      line.exact = true;
      if (!SampleArcChain(chain, Scale{}, kArcPolylineTolerance, &line.points))
        status = OffsetStatus::kInvalid;
      line.arcs = std::move(chain);
      pieces.push_back(std::move(line));
    }
  } else {
    OffsetResult result = form.hasFunction ? OffsetOf(form.function, d) : OffsetOf(form.points, d);
    status = result.status, side = result.sideBend, reach = result.reach;
    for (CurvePoints& points : result.pieces) {
      OffsetLine line;
      line.points = std::move(points);
      pieces.push_back(std::move(line));
    }
  }
  for (const OffsetLine& line : pieces) {
    if (line.points.count < 2) status = OffsetStatus::kInvalid;
  }
  if (status != OffsetStatus::kDone) return OffsetRefusal(status, side, reach, shown, unit);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    pieces[k].distance = shown;
    pieces[k].piece = static_cast<int>(k);
    pieces[k].pieces = static_cast<int>(pieces.size());
    lines->push_back(std::move(pieces[k]));
  }
  return std::string();
}

// Whether offsets of sign `positive` lie on the chord's side of the curve
// (where its former is).
bool OnFormerSide(const FormerChord& chord, bool positive) {
  const double dx = chord.end[0] - chord.start[0], dy = chord.end[1] - chord.start[1];
  const bool leftIsFormer = chord.side[0] * -dy + chord.side[1] * dx > 0;
  return positive == leftIsFormer;
}

// The farthest offset on each side: its distance in the shape's unit, or
// `fallback` where there is none.
void Reaches(const std::vector<OffsetLine>& offsets, double filePerShown, double fallback,
             double* left, double* right) {
  double mostLeft = 0, mostRight = 0;
  for (const OffsetLine& offset : offsets) {
    const double d = offset.distance * filePerShown;
    mostLeft = std::max(mostLeft, d);
    mostRight = std::max(mostRight, -d);
  }
  *left = mostLeft > 0 ? mostLeft : fallback;
  *right = mostRight > 0 ? mostRight : fallback;
}

std::string FormerInto(const CurveRequest& request, const CurveForm& form, const ShownUnit& unit,
                       CurveExtras* out) {
  FormerChord chord;
  if (ChordOf(form.points, &chord) != FormerStatus::kDone)
    return "A former needs a curve that bulges to one side of its chord";
  // The farthest offset on the chord's side; of one in pieces, its longest.
  const CurvePoints* followed = &form.points;
  double farthest = 0, longest = 0;
  for (const OffsetLine& offset : out->offsets) {
    if (!OnFormerSide(chord, offset.distance > 0)) continue;
    const double length = PolylineLength(offset.points);
    if (std::fabs(offset.distance) > farthest ||
        (std::fabs(offset.distance) == farthest && length > longest)) {
      farthest = std::fabs(offset.distance);
      longest = length;
      followed = &offset.points;
    }
  }
  const double base = request.formerBase * unit.filePerShown;
  const FormerOutline outline = MakeFormerOutline(*followed, chord, base);
  switch (outline.status) {
    case FormerStatus::kDone:
      out->former = outline.points;
      return std::string();
    case FormerStatus::kBaseTooNear:
      return FormatText("Former base %s does not lie beyond the curve: it reaches %s from its chord",
                        Length(base, unit).c_str(), Length(outline.reach, unit).c_str());
    case FormerStatus::kLegsCross:
      return "The former's legs would cross the curve: choose a larger former base";
    default:
      return "A former needs a curve that bulges to one side of its chord";
  }
}

std::string MarksInto(const CurveRequest& request, const CurveForm& form, const ShownUnit& unit,
                      const FileRule& rule, CurveExtras* out) {
  std::vector<CurveMark> marks;
  const int parts = request.divisions;
  const bool divided = form.hasArcs       ? DivisionMarks(form.arcs, parts, &marks)
                       : form.hasFunction ? DivisionMarks(form.function, parts, &marks)
                                          : DivisionMarks(form.points, parts, &marks);
  if (!divided) return FormatText("This curve can't be divided into %d parts", parts);
  double left = 0, right = 0;
  Reaches(out->offsets, unit.filePerShown, kMarkReachMm / MmPerFileUnit(request.unitIsMm, rule),
          &left, &right);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const CurveMark& m = marks[i];
    out->marks.push_back({m.x - m.nx * right, m.y - m.ny * right, m.x + m.nx * left,
                          m.y + m.ny * left, static_cast<int>(i) + 1});
  }
  out->parts = parts;
  out->partLength = out->curveLength / parts;
  return std::string();
}

}  // namespace

std::string CurveExtrasOf(const CurveRequest& request, const CurveShape& shape,
                          const FileRule& rule, CurveExtras* out) {
  *out = CurveExtras();
  const bool any = !request.offsets.empty() || request.formerBase != 0 || request.divisions != 0;
  if (!any) return std::string();
  const CurveForm form = FormOf(shape);
  const ShownUnit unit = ShownUnitOf(request, rule);
  out->curveLength = LengthOf(form);
  for (double shown : request.offsets) {
    const std::string refusal =
        OffsetInto(form, shown * unit.filePerShown, shown, unit, &out->offsets);
    if (!refusal.empty()) return refusal;
  }
  if (request.formerBase != 0) {
    const std::string refusal = FormerInto(request, form, unit, out);
    if (!refusal.empty()) return refusal;
  }
  if (request.divisions != 0) return MarksInto(request, form, unit, rule, out);
  return std::string();
}

std::vector<CurveFact> FactsOf(const CurveRequest& request, const CurveShape& shape,
                               const CurveExtras& extras, const FileRule& rule) {
  std::vector<CurveFact> facts;
  const CurveForm form = FormOf(shape);
  const double toShown = 1 / ShownUnitOf(request, rule).filePerShown;
  const PointBounds bounds = BoundsOf(form.points);
  const int last = form.points.count - 1;
  facts.push_back({"span", std::fabs(form.points.x[last] - form.points.x[0]) * toShown, true, ""});
  facts.push_back({"rise", (bounds.maxY - bounds.minY) * toShown, true, ""});
  facts.push_back({"arc length", LengthOf(form) * toShown, true, ""});
  const TightestBends bends = BendsOf(form);
  const TightestBend& tightest = bends.left.radius <= bends.right.radius ? bends.left : bends.right;
  const int decimals = request.unitIsMm ? 2 : 4;
  if (tightest.found) {
    facts.push_back({"smallest radius of curvature", tightest.radius * toShown, true,
                    FormatText("at x %.*f, y %.*f", decimals, tightest.x * toShown, decimals,
                               tightest.y * toShown)});
  }
  if (form.hasArcs) {
    std::vector<double> radii;
    for (const Arc& arc : form.arcs.arcs) {
      const bool known = std::any_of(radii.begin(), radii.end(), [&](double r) {
        return std::fabs(r - arc.radius) <= 1e-9 * arc.radius;
      });
      if (!known) radii.push_back(arc.radius);
    }
    for (std::size_t i = 0; i < radii.size(); ++i)
      facts.push_back({FormatText("radius %zu", i + 1), radii[i] * toShown, true, ""});
  }
  double length = 0;
  for (const OffsetLine& offset : extras.offsets) {
    length += offset.exact ? ArcChainLength(offset.arcs) : PolylineLength(offset.points);
    if (offset.piece + 1 < offset.pieces) continue;
    facts.push_back({FormatText("arc length of offset %+.*f", decimals, offset.distance),
                    length * toShown, true, ""});
    if (offset.pieces > 1) {
      facts.push_back({FormatText("pieces of offset %+.*f", decimals, offset.distance),
                      static_cast<double>(offset.pieces), false, ""});
    }
    length = 0;
  }
  return facts;
}

std::string StationTableOf(const CurveRequest& request, StationTable* out) {
  *out = StationTable();
  std::string refusal;
  const std::unique_ptr<CurveShape> shape =
      KindRow(request.kind).shape(request, kMeasureRule, &refusal);
  if (!shape) return refusal;
  CurveExtras extras;
  refusal = CurveExtrasOf(request, *shape, kMeasureRule, &extras);
  if (!refusal.empty()) return refusal;
  const CurveForm form = FormOf(*shape);
  const ShownUnit unit = ShownUnitOf(request, kMeasureRule);
  const double step = request.stationSpacing * unit.filePerShown;
  std::vector<StationHeight> curve;
  if (StationHeights(form.points, step, &curve) != StationStatus::kDone)
    return FormatText("Stations %s apart can't be listed for this curve",
                      Length(step, unit).c_str());
  std::vector<double> xs;
  for (const StationHeight& station : curve) xs.push_back(station.x);
  // The curve's own heights from its point function where it has one, so
  // that they hold to the printed precision, not the polyline's.
  std::vector<StationHeight> fine;
  if (form.hasFunction && StationHeights(form.function, step, &fine) == StationStatus::kDone &&
      fine.size() == curve.size())
    curve = fine;
  std::vector<std::vector<StationHeight>> columns = {curve};
  out->columns.push_back("curve");
  for (const OffsetLine& offset : extras.offsets) {
    if (offset.piece == 0) {
      std::vector<StationHeight> heights;
      for (double x : xs) heights.push_back({x, false, 0});
      columns.push_back(std::move(heights));
      out->columns.push_back(FormatText("offset %+.*f", unit.decimals, offset.distance));
    }
    HeightsAtStations(offset.points, step, &columns.back());
  }
  const double toShown = 1 / unit.filePerShown;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    StationRow row;
    row.x = xs[k] * toShown;
    for (const std::vector<StationHeight>& column : columns) {
      StationHeight height = k < column.size() ? column[k] : StationHeight{xs[k], false, 0};
      height.x *= toShown;
      height.y *= toShown;
      row.heights.push_back(height);
    }
    out->rows.push_back(std::move(row));
  }
  return std::string();
}
