#include "request/curve_preview.h"

#include "curves/preview_fit.h"
#include "request/request_ranges.h"

const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh) {
  static const CurvePoints kNoPoints;
  if (!RangeRefusal(request).empty()) return kNoPoints;
  const double p = request.percent / 100.0;
  switch (request.kind) {
    case Cycloid:
      return FitCycloidPreview(request.sizeA, request.sizeB, p, request.scale, bx, by, bw, bh);
    case Catenary:
      return FitCatenaryPreview(request.sizeA, request.sizeB, p, request.scale, bx, by, bw, bh);
    default:
      return FitCsvCurvePreview(request.points ? *request.points : kNoPoints, bx, by, bw, bh);
  }
}
