#include "request/curve_extras.h"

#include <algorithm>
#include <cmath>

#include "curves/former_outline.h"
#include "curves/offset_curve.h"
#include "curves/ring_lines.h"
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
  // The on-curve points: the shape's own where it holds them, else made.
  const CurvePoints* held = nullptr;
  CurvePoints made;
  const CurvePoints& Points() const { return held != nullptr ? *held : made; }
};

CurveForm FormOf(const CurveShape& shape) {
  CurveForm form;
  form.hasArcs = shape.Arcs(&form.arcs);
  form.hasFunction = !form.hasArcs && shape.Parametric(&form.function);
  form.held = shape.HeldVertices();
  if (form.held == nullptr) shape.Vertices(&form.made);
  return form;
}

double LengthOf(const CurveForm& form) {
  if (form.hasArcs) return ArcChainLength(form.arcs);
  if (form.hasFunction) return ArcLength(form.function);
  return PolylineLength(form.Points());
}

TightestBends BendsOf(const CurveForm& form) {
  if (form.hasArcs) return TightestBendsOf(form.arcs);
  if (form.hasFunction) return TightestBendsOf(form.function);
  return TightestBendsOf(form.Points());
}

// Lengths of the request shown in its unit: mm, or inches with more decimals.
struct ShownUnit {
  // 25.4 for an inch request whose file is in mm, else 1. Multiply by it to go from the request to
  // the file, divide to go back.
  double filePerShown;  // file units per unit shown
  const char* name;     // "mm" or "in"
  int decimals;
};

ShownUnit ShownUnitOf(const CurveRequest& request, const FileRule& rule) {
  return {FileUnitsPerWindowUnit(request.unitIsMm, rule), request.unitIsMm ? "mm" : "in",
          request.unitIsMm ? 2 : 4};
}

// Takes a length in the file's unit, unlike SignedLength, which takes one already in the
// request's: 25.4 in a PDF made from an inch request prints as "1.0000 in".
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
  if (status == OffsetStatus::kCancelled) return kCancelledRefusal;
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
                       int leftSign, const std::atomic<bool>* cancel,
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
    OffsetResult result =
        form.hasFunction ? OffsetOf(form.function, d, cancel)
                         : OffsetOf(form.Points(), d, cancel);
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
    pieces[k].leftSign = leftSign;
    pieces[k].piece = static_cast<int>(k);
    pieces[k].pieces = static_cast<int>(pieces.size());
    lines->push_back(std::move(pieces[k]));
  }
  return std::string();
}

bool IsClosed(const CurvePoints& points) {
  const int last = points.count - 1;
  return last > 1 && points.x[0] == points.x[last] && points.y[0] == points.y[last];
}

// Twice the area a closed polyline encloses, positive counter-clockwise.
double TwiceArea(const CurvePoints& points) {
  double twice = 0;
  for (int i = 1; i < points.count; ++i)
    twice += points.x[i - 1] * points.y[i] - points.x[i] * points.y[i - 1];
  return twice;
}

// 1 where a + offset lies on the left of the curve's direction, -1 where
// the outside is on its right: below a hanging curve, and outside a closed
// curve run counter-clockwise.
int LeftSignOf(const CurveKindRow& kind, const CurvePoints& points) {
  if (kind.hangs) return -1;
  return IsClosed(points) && TwiceArea(points) > 0 ? -1 : 1;
}

// The curve's end tangents from its exact form.
bool EndDirectionsOfForm(const CurveForm& form, EndDirections* out) {
  if (!form.hasArcs)
    return form.hasFunction ? EndDirectionsOf(form.function, out)
                            : EndDirectionsOf(form.Points(), out);
  return ArcChainEndDirections(form.arcs, out->start, out->end);
}

double EndGap(const CurvePoints& a, int i, const CurvePoints& b, int j) {
  return std::hypot(a.x[i] - b.x[j], a.y[i] - b.y[j]);
}

// Why a ring's line cannot be brought to the springing line.
std::string SpringingRefusal(SpringingStatus status, double shown, const ShownUnit& unit) {
  const std::string offset = SignedLength(shown, unit);
  if (status == SpringingStatus::kNothingAbove)
    return FormatText("Offset %s lies wholly below the springing line", offset.c_str());
  if (status == SpringingStatus::kNotDown)
    return FormatText("Offset %s can't come down to the springing line within the span",
                      offset.c_str());
  return FormatText("Offset %s can't be drawn for this curve", offset.c_str());
}

// An arch's ring line of one piece, d to the left of the curve (the
// shape's unit), brought to the springing line y = 0 that the curve's ends
// stand on: carried down along the end tangents, or cut where it crosses.
// Exact arcs stay exact, the straight runs beside them; "" or why not.
std::string ReachSpringing(const CurveForm& form, double d, double shown, const ShownUnit& unit,
                           OffsetLine* line) {
  EndDirections ends;
  if (!EndDirectionsOfForm(form, &ends))
    return SpringingRefusal(SpringingStatus::kNoLine, shown, unit);
  const int last = form.Points().count - 1;
  const double from[2] = {form.Points().x[0], form.Points().y[0]};
  const double to[2] = {form.Points().x[last], form.Points().y[last]};
  CurvePoints& points = line->points;
  // An offset whose ends were cut away with a loop (an inner line deeper
  // than the arch is wide) has no ends on the end normals to carry down.
  const double head[2] = {from[0] - d * ends.start[1], from[1] + d * ends.start[0]};
  const double tail[2] = {to[0] - d * ends.end[1], to[1] + d * ends.end[0]};
  if (std::hypot(points.x[0] - head[0], points.y[0] - head[1]) > kOffsetTolerance ||
      std::hypot(points.x[points.count - 1] - tail[0], points.y[points.count - 1] - tail[1]) >
          kOffsetTolerance)
    return std::string();
  const CurvePoints before = points;
  const SpringingResult result = ReachSpringingLine(from, to, ends, &points);
  if (result.status != SpringingStatus::kDone)
    return SpringingRefusal(result.status, shown, unit);
  if (!line->exact) return std::string();
  const CurvePoints& after = points;
  const int beforeLast = before.count - 1, afterLast = after.count - 1;
  // An end a rounding off the springing line is on it.
  const double rounding =
      1e-9 * (1 + std::max({std::fabs(from[0]), std::fabs(to[0]), std::fabs(d)}));
  const bool headKept = EndGap(before, 0, after, 0) <= rounding;
  const bool tailKept = EndGap(before, beforeLast, after, afterLast) <= rounding;
  // An end that was above the springing line was carried down along a run.
  const bool headRun = !headKept && before.y[0] > 0;
  const bool tailRun = !tailKept && before.y[beforeLast] > 0;
  ArcChain cut = line->arcs;
  CurvePoints exact;
  const bool sampled = (headKept || headRun || CutArcChainAtZero(false, &cut)) &&
                       (tailKept || tailRun || CutArcChainAtZero(true, &cut)) &&
                       SampleArcChain(cut, Scale{}, kArcPolylineTolerance, &exact);
  // The exact cut must be the one the polyline made, not a crossing
  // elsewhere; a run starts where the arcs end.
  const int exactLast = exact.count - 1;
  const bool same =
      sampled &&
      (headRun ? EndGap(exact, 0, before, 0) : EndGap(exact, 0, after, 0)) <= kOffsetTolerance &&
      (tailRun ? EndGap(exact, exactLast, before, beforeLast)
               : EndGap(exact, exactLast, after, afterLast)) <= kOffsetTolerance;
  if (!same) {
    line->exact = false;
    line->arcs = ArcChain();
    return std::string();
  }
  // The arcs' own chords, with the straight runs from the feet.
  CurvePoints joined;
  joined.Reserve(static_cast<std::size_t>(exact.count) + 2);
  const auto append = [&joined](double x, double y) {
    joined.x[static_cast<std::size_t>(joined.count)] = x;
    joined.y[static_cast<std::size_t>(joined.count++)] = y;
  };
  if (headRun) append(after.x[0], after.y[0]);
  for (int i = 0; i < exact.count; ++i) append(exact.x[i], exact.y[i]);
  if (tailRun) append(after.x[afterLast], after.y[afterLast]);
  line->arcs = std::move(cut);
  line->points = std::move(joined);
  line->exact = !headRun && !tailRun;
  return std::string();
}

// A line's exact heights at the stations: its arcs and the straight runs
// from the springing line to them; or its polyline's, made exact on the
// curve's point function at the line's distance d (the shape's unit).
void LineHeights(const OffsetLine& line, const CurveForm& form, double d, double step,
                 std::vector<StationHeight>* stations) {
  if (line.arcs.arcs.empty()) {
    HeightsAtStations(line.points, step, stations);
    if (form.hasFunction)
      ExactHeightsAtStations(form.function, d, 2 * kOffsetTolerance, step, stations);
    return;
  }
  HeightsAtStations(line.arcs, stations);
  if (line.exact) return;
  const CurvePoints& p = line.points;
  double start[2], end[2];
  ArcPoint(line.arcs.arcs.front(), 0, start);
  ArcPoint(line.arcs.arcs.back(), 1, end);
  CurvePoints run;
  run.Reserve(2);
  run.count = 2;
  for (const auto& [foot, top] : {std::pair<int, const double*>{0, start},
                                  std::pair<int, const double*>{p.count - 1, end}}) {
    run.x[0] = p.x[foot], run.y[0] = p.y[foot];
    run.x[1] = top[0], run.y[1] = top[1];
    HeightsAtStations(run, step, stations);
  }
}

// Whether offsets of sign `positive` lie on the chord's side of the curve
// (where its former is).
bool OnFormerSide(const FormerChord& chord, bool positive) {
  // (-dy, dx) points to the left of the chord, and its dot product with side tells whether the
  // former is there. For a chord from (0, 0) to (10, 0) and side (0, -1) it is -10, so the former
  // is on the right and negative offsets belong to it.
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
    const double d = offset.distance * offset.leftSign * filePerShown;
    mostLeft = std::max(mostLeft, d);
    mostRight = std::max(mostRight, -d);
  }
  *left = mostLeft > 0 ? mostLeft : fallback;
  *right = mostRight > 0 ? mostRight : fallback;
}

std::string FormerInto(const CurveRequest& request, const CurveForm& form, const ShownUnit& unit,
                       CurveExtras* out) {
  FormerChord chord;
  if (ChordOf(form.Points(), &chord) != FormerStatus::kDone)
    return "A former needs a curve that bulges to one side of its chord";
  // The farthest offset on the chord's side; of one in pieces, its longest.
  const CurvePoints* followed = &form.Points();
  double farthest = 0, longest = 0;
  for (const OffsetLine& offset : out->offsets) {
    if (!OnFormerSide(chord, offset.distance * offset.leftSign > 0)) continue;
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
                                          : DivisionMarks(form.Points(), parts, &marks);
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

// The stations over the x range of the curve and of every offset.
StationStatus StationsBetweenLines(const CurvePoints& curve, const std::vector<OffsetLine>& offsets,
                                   double step, std::vector<StationHeight>* out) {
  out->clear();
  if (curve.count < 1) return StationStatus::kEmptyCurve;
  PointBounds bounds = BoundsOf(curve);
  for (const OffsetLine& offset : offsets) {
    const PointBounds more = BoundsOf(offset.points);
    bounds.minX = std::min(bounds.minX, more.minX);
    bounds.maxX = std::max(bounds.maxX, more.maxX);
  }
  return StationsBetween(bounds.minX, bounds.maxX, step, out);
}

// How far the fine polyline of a point function lies from it.
constexpr double kFineTolerance = 0.002;

// The curve's heights at the stations from its exact form: its arcs, its
// point function, or its own polyline.
void CurveHeights(const CurveForm& form, double step, std::vector<StationHeight>* stations) {
  if (form.hasArcs) return HeightsAtStations(form.arcs, stations);
  std::vector<StationHeight> fine;
  if (stations->empty()) return;
  if (form.hasFunction && StationHeights(form.function, step, &fine) == StationStatus::kDone) {
    for (const StationHeight& f : fine) {
      // The stations share their numbering: a station's index from its x.
      const double at = (f.x - stations->front().x) / step;
      if (!f.has || !(at > -0.5 && at < static_cast<double>(stations->size()) - 0.5)) continue;
      const long long k = std::llround(at);
      (*stations)[static_cast<std::size_t>(k)] = f;
    }
    ExactHeightsAtStations(form.function, 0, kFineTolerance, step, stations);
    return;
  }
  HeightsAtStations(form.Points(), step, stations);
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
  const CurveKindRow& kind = KindRow(request.kind);
  const int leftSign = LeftSignOf(kind, form.Points());
  // Each offset of a large curve takes a while: a cancelled request stops
  // in it, and between them.
  for (double shown : request.offsets) {
    if (CancelAsked(request)) return kCancelledRefusal;
    const std::size_t first = out->offsets.size();
    std::string refusal =
        OffsetInto(form, shown * leftSign * unit.filePerShown, shown, unit, leftSign,
                   request.cancel.get(), &out->offsets);
    // A ring in pieces keeps its ends where the offset leaves them.
    if (refusal.empty() && kind.springsFromEnds && out->offsets.size() == first + 1)
      refusal = ReachSpringing(form, shown * leftSign * unit.filePerShown, shown, unit,
                               &out->offsets.back());
    if (!refusal.empty()) return refusal;
  }
  if (CancelAsked(request)) return kCancelledRefusal;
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
  const PointBounds bounds = BoundsOf(form.Points());
  const int last = form.Points().count - 1;
  const CurvePoints& points = form.Points();
  facts.push_back({"span", std::fabs(points.x[last] - points.x[0]) * toShown, true, ""});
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
  std::vector<StationHeight> stations;
  if (StationsBetweenLines(form.Points(), extras.offsets, step, &stations) != StationStatus::kDone)
    return FormatText("Stations %s apart can't be listed for this curve",
                      Length(step, unit).c_str());
  std::vector<double> xs;
  for (const StationHeight& station : stations) xs.push_back(station.x);
  std::vector<std::vector<StationHeight>> columns = {stations};
  CurveHeights(form, step, &columns.back());
  out->columns.push_back("curve");
  for (const OffsetLine& offset : extras.offsets) {
    if (offset.piece == 0) {
      columns.push_back(stations);
      out->columns.push_back(FormatText("offset %+.*f", unit.decimals, offset.distance));
    }
    LineHeights(offset, form, offset.distance * offset.leftSign * unit.filePerShown, step,
                &columns.back());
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
