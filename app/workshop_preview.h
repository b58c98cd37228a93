// The workshop window's large preview: the curve fitted into the widget with
// one scale for both axes, the ends of its span, a scale bar in the window's
// unit, a legend of its colours and, for a template on tiled sheets, the
// grid of sheets, named where the names fit inside them (else each names
// itself in a tooltip under the pointer). The former is drawn under the
// offsets, which stay visible where it follows one, and a joint mark is at
// least 10 pixels long. Callbacks hand it a picture; drawing reads only that.
#pragma once

#include <FL/Fl_Widget.H>

#include <memory>
#include <string>
#include <vector>

#include "app/workshop_picture.h"

// The lengths of the scale bar: 1, 2 or 5 times a power of ten, the largest
// such no longer than `longest` units; 0 when longest is not a positive
// finite number.
double ScaleBarLength(double longest);

// Each line of the picture is drawn as the main window's preview draws a
// CSV curve: the pixel runs of each column merged, a few points a column
// however many vertices the line has. The merged lines, the sheets' names
// and the scale bar are kept from one redraw to the next until the picture
// or the widget's box changes, so that a redraw allocates nothing and a
// pointer's move scans no line. The picture is painted once into an
// offscreen image of the window's size, which a redraw copies.
class WorkshopPreview : public Fl_Widget {
 public:
  WorkshopPreview(int x, int y, int w, int h);
  ~WorkshopPreview() override;
  void Show(SharedPicture picture);
  const PreviewPicture& picture() const;
  // Whether the picture shown is whole, not the curve alone before its
  // extras.
  bool Whole() const;
  // The mapping the drawing uses at the widget's present size.
  PreviewMapping Mapping() const;
  // "Sheet B3" for the sheet at the pixel (window coordinates), "" where no
  // sheet is shown.
  std::string SheetAt(int px, int py) const;
  int handle(int event) override;

 protected:
  void draw() override;

 private:
  // Makes what is kept for the present box, when the box or the picture
  // changed since.
  void Refit();
  // Draws the picture where the widget stands, into what is being drawn.
  void Paint();

  SharedPicture shown_;
  bool fitted_ = false;
  PreviewBox fitBox_;
  PreviewMapping mapping_{0, 0, 0, 0, 0};
  // The merged lines drawn: the picture's own when made for this box, else
  // screen_, whose buffers are kept and reused.
  const std::vector<CurvePoints>* lines_ = &screen_;
  std::vector<CurvePoints> screen_;
  std::vector<std::string> sheetNames_;  // by sheet, where named on the screen
  double barLength_ = 0;
  std::string barLabel_;
  std::string hovered_;  // the tooltip's text: FLTK keeps the pointer
  // The painted picture, valid until the picture or the box changes.
  struct Painted;
  std::unique_ptr<Painted> painted_;
};
