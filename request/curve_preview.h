// The preview of a request: its curve fitted into a box (curves/preview_fit.h).
#pragma once

#include <cstddef>
#include <vector>

#include "curves/curve_points.h"
#include "drawing/drawing.h"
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

// Whether the request asks for a line beside its curve: an offset, a former
// or joint marks.
bool AsksForExtras(const CurveRequest& request);

// One line of a request's drawing on the screen.
struct PreviewLine {
  Role role = Role::Curve;
  std::size_t piece = 0;  // its piece in the drawing
  CurvePoints screen;
};

// What the drawing of a request with extras reads, beside its curve's fit.
struct ExtrasInputs {
  CurveKind kind = Cycloid;
  double sizeA = 0, sizeB = 0;
  bool unitIsMm = true;
  int percent = 0;
  Scale scale{0, 0};
  const CurvePoints* points = nullptr;
  int count = 0;
  unsigned long pointsVersion = 0;
  bool smooth = false;
  std::vector<double> offsets;
  double formerBase = 0;
  int divisions = 0;
};

// The drawing of a request with extras and its lines' fit, kept from one
// redraw to the next, owned by the caller.
struct ExtrasPreviewCache {
  bool made = false;  // whether drawing and lines belong to `inputs`
  ExtrasInputs inputs;
  Drawing drawing;  // no pieces: the request's drawing is refused
  std::vector<PreviewLine> lines;
  int bx = 0, by = 0, bw = 0, bh = 0;  // the box the lines are fitted to
};

// The lines of a drawing on the screen, into *lines (their buffers kept
// from the last call where there are as many): its curve, offsets, former
// and joint marks in the drawing's order, fitted into the box with one
// scale for all of them (the frame of all their points, as FitFrameToBox
// fits it; none drawn where it does not fit) and each pixel column's run
// merged (curves/preview_fit.h MergedPreview). The fit takes any unit, so
// a drawing in mm shows as the same drawing in inches does.
void FitDrawingLines(const Drawing& drawing, int bx, int by, int bw, int bh,
                     std::vector<PreviewLine>* lines);

// FitDrawingLines of the request's drawing (request/request_drawing.h, the
// drawing files' rule, so in the request's unit). None when the request
// asks for no extra, a value lies outside its range or the drawing is
// refused. The drawing is made again only when the curve or the extras
// change (points as CachedPreview tells them), the lines when the box
// changes too.
const std::vector<PreviewLine>& CachedExtrasPreview(const CurveRequest& request,
                                                    unsigned long pointsVersion, int bx, int by,
                                                    int bw, int bh, ExtrasPreviewCache* cache);
