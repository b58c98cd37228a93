// What the workshop shows of a request, made from the request alone on any
// thread (no FLTK, no setting of the window read): its drawing in mm with
// its page plan, and why "Create Curve" would refuse it beyond the fields'
// ranges, which the window checks itself.
#pragma once

#include <memory>
#include <string>

#include "curves/curve_shape.h"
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

struct JobPicture {
  PreviewPicture picture;
  // RefusalBeyondRanges (job_refusal.h) of a whole picture; "" for the
  // curve alone.
  std::string refusal;
  // False: the curve alone, its extras and plan still to come.
  bool whole = false;
};
using SharedPicture = std::shared_ptr<const JobPicture>;

// Whether the request draws anything beside its curve or has a station
// table, which take the longer.
bool HasExtras(const CurveRequest& request);

// The picture of the request's curve without its extras, and no plan.
JobPicture CurveAlonePicture(const CurveRequest& request);

// The whole picture of the request with its refusal; a cancelled request
// (CancelAsked) may stop part way and give anything.
JobPicture WholePicture(const CurveRequest& request);
