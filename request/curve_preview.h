// The preview of a request: its curve fitted into a box (curves/preview_fit.h).
#pragma once

#include "curves/curve_points.h"
#include "request/curve_request.h"

// The screen points of the request's curve in the box, sizes taken in the
// request's unit as they are, into the caller's *screen, which is returned;
// count 0 when nothing is to be drawn, also when a value lies outside its
// field's range (request/request_ranges.h).
const CurvePoints& FitPreview(const CurveRequest& request, int bx, int by, int bw, int bh,
                              CurvePoints* screen);

// What a fit reads: two requests with the same inputs in the same box have the
// same screen points. A CSV curve's fit reads its points and the box only,
// not the sizes, percent or scale factors; a computed curve's reads no points.
struct PreviewInputs {
  int kind = -1;  // -1: no fit yet
  double sizeA = 0, sizeB = 0;
  int percent = 0;
  Scale scale{0, 0};
  const CurvePoints* points = nullptr;
  const double* x = nullptr;
  const double* y = nullptr;
  int count = 0;
  unsigned long pointsVersion = 0;
  bool smooth = false;
  int bx = 0, by = 0, bw = 0, bh = 0;
};

// A fit kept from one redraw to the next, owned by the caller.
struct PreviewCache {
  PreviewInputs inputs;
  CurvePoints screen;
};

// FitPreview's screen points, taken from the cache when the request's fit
// reads the same inputs as the one kept, else fitted into it and kept.
// pointsVersion is the caller's count of changes to the points the request
// names: points changed in place, with the same buffers and count, are
// fitted again only when it differs. The range check is made on every call.
const CurvePoints& CachedPreview(const CurveRequest& request, unsigned long pointsVersion, int bx,
                                 int by, int bw, int bh, PreviewCache* cache);
