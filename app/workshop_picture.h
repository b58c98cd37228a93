// What the workshop shows of a request, made from the request alone on any
// thread (no FLTK, no setting of the window read): its drawing in mm with
// its page plan, and why "Create Curve" would refuse it beyond the fields'
// ranges, which the window checks itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "curves/curve_shape.h"
#include "curves/preview_fit.h"
#include "drawing/drawing.h"
#include "request/curve_request.h"
#include "request/page_plan.h"

// What the preview shows, in mm of the drawing with y upward (the curve's
// own coordinates, scale factors applied).
struct PreviewPicture {
  // The request's drawing in mm (request/request_drawing.h); no pieces:
  // nothing to draw.
  Drawing drawing;
  std::string refusal;   // why its drawing is refused, the writers' words
  PagePlan plan;
  bool unitIsMm = true;  // the scale bar's unit
  // The bounds of its curve and its lines but the straight marks (which
  // reach no farther than the offsets), measured once.
  PointBounds lines{0, 0, 0, 0};
};

// The picture of a request: its template's drawing in mm, and its page plan;
// no pieces when the request is refused before any writer or its drawing
// is.
PreviewPicture PictureOf(const CurveRequest& request);

// The workshop preview's box, pixels.
struct PreviewBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PreviewBox& o) const {
    return x == o.x && y == o.y && w == o.w && h == o.h;
  }
};

// The room kept free inside the box on each side, and below for the scale
// bar, pixels.
constexpr int kPictureMargin = 10;
constexpr int kBarRoom = 24;

// The square mapping from drawing mm to the widget's pixels.
struct PreviewMapping {
  double left, bottom;  // drawing mm at the pixel origin below
  double x0, y0;        // pixels of (left, bottom); y grows downward
  double pixelsPerMm;   // 0 when nothing fits
  // The same mapping as the main window's preview takes it, so that its
  // pixel runs merge alike (curves/preview_fit.h).
  PreviewFit Fit() const {
    PreviewFit fit;
    fit.k = pixelsPerMm;
    fit.xmin = left;
    fit.ymin = bottom;
    fit.left = x0 - kPreviewMargin;
    fit.height = 0;
    fit.top = y0 + kPreviewMargin;
    return fit;
  }
  double X(double x) const { return FitX(Fit(), x); }
  double Y(double y) const { return FitY(Fit(), y); }
};

// Whether the picture shows the grid of its template's sheets.
bool ShowsSheets(const PagePlan& plan);

// The region of the picture (its sheets' grid, or the bounds of its lines)
// fitted and centred into the box within kPictureMargin on each side and
// kBarRoom more at the bottom.
PreviewMapping MappingIn(const PreviewPicture& picture, const PreviewBox& box);

// The pieces drawn as lines: the curve, the offsets, the former and the
// voussoirs (the marks are drawn from their ends, the guides and labels not
// at all).
bool DrawnAsLine(Role role);

// The screen lines of the picture's pieces in the box, by piece (count 0 for
// one not drawn as a line), each merged as the main window's preview merges
// a CSV curve (MergedPreview); the buffers of *screen are reused.
void MergeLines(const PreviewPicture& picture, const PreviewBox& box,
                std::vector<CurvePoints>* screen);

struct JobPicture {
  PreviewPicture picture;
  // The lines merged for the box the job was asked with.
  PreviewBox box;
  std::vector<CurvePoints> screen;
  // RefusalBeyondRanges (job_refusal.h) of a whole picture; "" for the
  // curve alone.
  std::string refusal;
  // The ring's line of a whole picture: its voussoirs' and brick mixes'
  // facts, or why there are none; "" for none asked or the curve alone.
  std::string ringLine;
  // False: the curve alone, its extras and plan still to come.
  bool whole = false;
};
using SharedPicture = std::shared_ptr<const JobPicture>;

// Whether the request draws anything beside its curve (voussoirs too) or
// has a station table, which take the longer.
bool HasExtras(const CurveRequest& request);

// The picture of the request's curve without its extras, and no plan, its
// lines merged for the box.
JobPicture CurveAlonePicture(const CurveRequest& request, const PreviewBox& box);

// The whole picture of the request with its refusal, its lines merged for
// the box; a cancelled request (CancelAsked) may stop part way and give
// anything.
JobPicture WholePicture(const CurveRequest& request, const PreviewBox& box);
