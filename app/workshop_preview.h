// The workshop window's large preview: the curve fitted into the widget with
// one scale for both axes, the ends of its span, a scale bar in the window's
// unit, a legend of its colours and, for a template on tiled sheets, the
// grid of sheets, named where the names fit inside them (else each names
// itself in a tooltip under the pointer). The former is drawn under the
// offsets, which stay visible where it follows one, and a joint mark is at
// least 10 pixels long. Callbacks hand it a picture; drawing reads only that.
#pragma once

#include <FL/Fl_Widget.H>

#include <string>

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
};

// The picture of a request: its template's drawing in mm, and its page plan;
// no pieces when the request is refused before any writer or its drawing
// is.
PreviewPicture PictureOf(const CurveRequest& request);

// The lengths of the scale bar: 1, 2 or 5 times a power of ten, the largest
// such no longer than `longest` units; 0 when longest is not a positive
// finite number.
double ScaleBarLength(double longest);

// The square mapping from drawing mm to the widget's pixels.
struct PreviewMapping {
  double left, bottom;  // drawing mm at the pixel origin below
  double x0, y0;        // pixels of (left, bottom); y grows downward
  double pixelsPerMm;   // 0 when nothing fits
  double X(double x) const { return x0 + (x - left) * pixelsPerMm; }
  double Y(double y) const { return y0 - (y - bottom) * pixelsPerMm; }
};

// The region of the picture (its sheets' grid, or the curve's bounds) fitted
// and centred into the box within `margin` pixels on each side, with
// `barRoom` more pixels kept free at the bottom for the scale bar.
PreviewMapping MappingOf(const PreviewPicture& picture, int bx, int by, int bw, int bh,
                         int margin, int barRoom);

class WorkshopPreview : public Fl_Widget {
 public:
  WorkshopPreview(int x, int y, int w, int h);
  void Show(PreviewPicture picture);
  const PreviewPicture& picture() const { return picture_; }
  // The mapping the drawing uses at the widget's present size.
  PreviewMapping Mapping() const;
  // "Sheet B3" for the sheet at the pixel (window coordinates), "" where no
  // sheet is shown.
  std::string SheetAt(int px, int py) const;
  int handle(int event) override;

 protected:
  void draw() override;

 private:
  PreviewPicture picture_;
  std::string hovered_;  // the tooltip's text: FLTK keeps the pointer
};
