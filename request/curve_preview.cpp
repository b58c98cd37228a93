/*
 * Turns a request into screen points for a box, either the curve alone or the curve with its
 * extras, and can keep the result in a cache owned by the caller. The request's ranges are checked
 * before anything is computed; the cached calls then compare the inputs that matter with those
 * kept and recompute only on a difference. For extras the cache has two layers: the drawing
 * depends on the request alone, its lines on the box as well. A cached call returns a reference
 * into the cache or to a shared empty result, so a later call with the same cache can change what
 * an earlier one returned.
 */
#include "request/curve_preview.h"

#include "curves/preview_fit.h"
#include "request/curve_kinds.h"
#include "request/request_drawing.h"
#include "request/request_ranges.h"

namespace {

// Returned for a refused request in place of the cache's own points, which stay as they were:
// going back to the former values finds them still valid.
const CurvePoints kNoPoints;

// Only what the kind's fit depends on is filled in; the rest keeps its default, so a change in a
// field the kind does not use causes no new fit.
PreviewInputs InputsOf(const CurveRequest& request, unsigned long pointsVersion, int bx, int by,
                       int bw, int bh) {
  PreviewInputs inputs;
  inputs.kind = request.kind;
  inputs.bx = bx;
  inputs.by = by;
  inputs.bw = bw;
  inputs.bh = bh;
  if (KindRow(request.kind).sizesFromPoints) {
    const CurvePoints* points = request.points.get();
    inputs.points = points;
    // Address and count can't tell new contents in the same storage from the old, so the caller's
    // version number must change with the points.
    inputs.pointsVersion = pointsVersion;
    inputs.smooth = request.smooth;
    if (points != nullptr) {
      inputs.x = points->x.data();
      inputs.y = points->y.data();
      inputs.count = points->count;
    }
    return inputs;
  }
  inputs.sizeA = request.sizeA;
  inputs.sizeB = request.sizeB;
  inputs.percent = request.percent;
  inputs.scale = request.scale;
  return inputs;
}

// Bit for bit: a NaN size matches itself, so a box left blank by it stays so.
bool SameDouble(double a, double b) { return a == b || (a != a && b != b); }

bool SameInputs(const PreviewInputs& a, const PreviewInputs& b) {
  return a.kind == b.kind && SameDouble(a.sizeA, b.sizeA) && SameDouble(a.sizeB, b.sizeB) &&
         a.percent == b.percent && SameDouble(a.scale.width, b.scale.width) &&
         SameDouble(a.scale.height, b.scale.height) && a.points == b.points && a.x == b.x &&
         a.y == b.y && a.count == b.count && a.pointsVersion == b.pointsVersion && a.smooth == b.smooth &&
         a.bx == b.bx &&
         a.by == b.by && a.bw == b.bw && a.bh == b.bh;
}

// A kind without a fit of its own: its shape's polyline in the request's
// unit, fitted by the extent of its points.
const CurvePoints& FitShape(const CurveRequest& request, int bx, int by, int bw, int bh,
                            CurvePoints* screen) {
  std::string refusal;
  const std::unique_ptr<CurveShape> shape =
      KindRow(request.kind).shape(request, kDrawingRule, &refusal);
  // Emptied before the shape is tested, so that a refused shape leaves a blank box and not the
  // curve fitted last.
  screen->count = 0;
  if (!shape) return *screen;
  CurvePoints vertices;
  shape->Vertices(&vertices);
  return FitCsvCurvePreview(vertices, bx, by, bw, bh, screen);
}

// The fit of a request whose values lie within their ranges.
const CurvePoints& FitInRange(const CurveRequest& request, int bx, int by, int bw, int bh,
                              CurvePoints* screen) {
  const PreviewFitter fit = KindRow(request.kind).preview;
  return fit != nullptr ? fit(request, bx, by, bw, bh, screen)
                        : FitShape(request, bx, by, bw, bh, screen);
}

}  // namespace

const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh,
                              CurvePoints* screen) {
  screen->count = 0;
  if (!RangeRefusal(request).empty()) return *screen;
  return FitInRange(request, bx, by, bw, bh, screen);
}

const CurvePoints& CachedPreview(const CurveRequest& request, unsigned long pointsVersion, int bx,
                                 int by, int bw, int bh, PreviewCache* cache) {
  if (!RangeRefusal(request).empty()) return kNoPoints;
  const PreviewInputs inputs = InputsOf(request, pointsVersion, bx, by, bw, bh);
  if (SameInputs(inputs, cache->inputs)) return cache->screen;
  // The inputs are stored whatever the fit gives: a curve that yields no points is kept as blank
  // and not tried again until something changes.
  cache->inputs = inputs;
  return FitInRange(request, bx, by, bw, bh, &cache->screen);
}

// Zero stands for no former and no divisions, while an offset counts by being in the list,
// whatever its value.
bool AsksForExtras(const CurveRequest& request) {
  return !request.offsets.empty() || request.formerBase != 0 || request.divisions != 0;
}

namespace {

const std::vector<PreviewLine> kNoLines;

// The inputs of the request's curve alone: no extras. A curve read from
// points is drawn from its points and its mode alone, as its fit is (a scale
// field typed does not make a million points' offsets again).
ExtrasInputs CurveInputsOf(const CurveRequest& request, unsigned long pointsVersion) {
  ExtrasInputs inputs;
  inputs.kind = request.kind;
  // Set for a curve read from points too: its points are in mm, but offset distances are in the
  // request's unit, so a change of unit changes the drawing.
  inputs.unitIsMm = request.unitIsMm;
  if (!KindRow(request.kind).sizesFromPoints) {
    inputs.sizeA = request.sizeA;
    inputs.sizeB = request.sizeB;
    inputs.percent = request.percent;
    inputs.scale = request.scale;
    return inputs;
  }
  if (request.points != nullptr) {
    inputs.points = request.points.get();
    inputs.count = request.points->count;
    inputs.pointsVersion = pointsVersion;
  }
  inputs.smooth = request.smooth;
  return inputs;
}

// Copies the list of offsets, so it is called only when the drawing is made anew; the comparison
// reads the request directly.
ExtrasInputs ExtrasInputsOf(const CurveRequest& request, unsigned long pointsVersion) {
  ExtrasInputs inputs = CurveInputsOf(request, pointsVersion);
  inputs.offsets = request.offsets;
  inputs.formerBase = request.formerBase;
  inputs.divisions = request.divisions;
  return inputs;
}

// Order counts: 10, 20 and 20, 10 are different lists and lead to a new drawing.
bool SameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameDouble(a[i], b[i])) return false;
  return true;
}

// Compared field by field with the request, so that a redraw copies nothing.
bool SameExtrasInputs(const ExtrasInputs& kept, const CurveRequest& request,
                      unsigned long pointsVersion) {
  // Built by the same function as the kept inputs, so both sides leave the same fields at their
  // defaults for a curve read from points.
  const ExtrasInputs curve = CurveInputsOf(request, pointsVersion);
  return kept.kind == curve.kind && SameDouble(kept.sizeA, curve.sizeA) &&
         SameDouble(kept.sizeB, curve.sizeB) && kept.unitIsMm == curve.unitIsMm &&
         kept.percent == curve.percent && SameDouble(kept.scale.width, curve.scale.width) &&
         SameDouble(kept.scale.height, curve.scale.height) && kept.points == curve.points &&
         kept.count == curve.count && kept.pointsVersion == curve.pointsVersion &&
         kept.smooth == curve.smooth && SameDoubles(kept.offsets, request.offsets) &&
         SameDouble(kept.formerBase, request.formerBase) && kept.divisions == request.divisions;
}

// A piece of another role is neither drawn nor counted in the frame, so it can't shrink the curve
// in its box.
bool Shown(Role role) {
  return role == Role::Curve || role == Role::Offset || role == Role::Former || role == Role::Mark;
}

// The kept drawing of the request; no pieces when it is refused.
void MakeDrawing(const CurveRequest& request, ExtrasPreviewCache* cache) {
  cache->drawing = Drawing();
  // Whatever a refused call has put into the drawing is dropped. The empty drawing is then kept
  // like any other, so the refusal is not worked out again at each redraw.
  if (!DrawingOf(request, kDrawingRule, &cache->drawing).empty()) cache->drawing = Drawing();
}

}  // namespace

// The frame must have taken in each shown piece before the first is fitted, since all share one
// fit and so keep their places relative to each other.
void FitDrawingLines(const Drawing& drawing, int bx, int by, int bw, int bh,
                     std::vector<PreviewLine>* lines) {
  const std::vector<DrawingPiece>& pieces = drawing.pieces;
  std::size_t count = 0;
  for (const DrawingPiece& piece : pieces) count += Shown(piece.role) ? 1 : 0;
  // Sized once from the count; lines that remain keep their point storage for reuse.
  lines->resize(count);
  PreviewFrame frame = EmptyPreviewFrame();
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Skipped pieces leave gaps in the indices: of four pieces with the second not shown, the
    // lines refer to 0, 2 and 3. An index holds only for the drawing it was made from.
    if (!Shown(pieces[i].role)) continue;
    (*lines)[at].role = pieces[i].role;
    (*lines)[at++].piece = i;
    frame = WidenedPreviewFrame(frame, pieces[i].points);
  }
  PreviewFit fit;
  const bool fits = FitFrameToBox(frame, bx, by, bw, bh, &fit);
  for (PreviewLine& line : *lines) {
    if (fits) {
      MergedPreview(pieces[line.piece].points, fit, &line.screen);
    } else {
      // A line kept from an earlier call may still hold points of the former box.
      line.screen.count = 0;
    }
  }
}

const std::vector<PreviewLine>& CachedExtrasPreview(const CurveRequest& request,
                                                    unsigned long pointsVersion, int bx, int by,
                                                    int bw, int bh, ExtrasPreviewCache* cache) {
  if (!AsksForExtras(request) || !RangeRefusal(request).empty()) return kNoLines;
  // Until a drawing has been made, the cache's default inputs must not pass for a match.
  const bool sameDrawing = cache->made && SameExtrasInputs(cache->inputs, request, pointsVersion);
  if (!sameDrawing) {
    cache->inputs = ExtrasInputsOf(request, pointsVersion);
    cache->made = true;
    MakeDrawing(request, cache);
  }
  // A new drawing is fitted even in an unchanged box. With the same request, a box going from 400
  // to 500 wide refits the lines and leaves the drawing alone.
  if (!sameDrawing || bx != cache->bx || by != cache->by || bw != cache->bw || bh != cache->bh) {
    cache->bx = bx;
    cache->by = by;
    cache->bw = bw;
    cache->bh = bh;
    FitDrawingLines(cache->drawing, bx, by, bw, bh, &cache->lines);
  }
  return cache->lines;
}
