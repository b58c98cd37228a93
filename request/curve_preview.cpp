#include "request/curve_preview.h"

#include "curves/preview_fit.h"
#include "request/curve_kinds.h"
#include "request/request_ranges.h"

namespace {

const CurvePoints kNoPoints;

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
  cache->inputs = inputs;
  return FitInRange(request, bx, by, bw, bh, &cache->screen);
}
