#include "app/status_line.h"

#include <FL/Fl.H>

#include "app/middle_shortening.h"

// Xlib's macros, reached through fl_draw.H, clash with names in other
// headers: last.
#include <FL/fl_draw.H>

StatusLine::StatusLine(int x, int y, int w, int h, const char* label)
    : Fl_Output(x, y, w, h, label) {
  clear_visible_focus();
}

// Any of the callbacks sets the status with value(): the tooltip follows it
// here, where every status shown passes.
void StatusLine::draw() {
  const std::string status = value() != nullptr ? value() : "";
  const char* tip = tooltip();
  if (status != (tip != nullptr ? tip : "")) copy_tooltip(status.empty() ? nullptr : status.c_str());
  // The window's colour shows through the frame, as it did before any text.
  clear_damage(FL_DAMAGE_ALL);
  fl_color(parent() != nullptr ? parent()->color() : FL_BACKGROUND_COLOR);
  fl_rectf(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
           h() - Fl::box_dh(box()));
  fl_font(textfont(), textsize());
  const std::string shown = ShortenedStatus(status, FieldTextRoom(*this));
  if (shown == status) {
    Fl_Output::draw();
    return;
  }
  // Shown for the drawing only: readers of value() keep the whole status.
  value(shown.c_str());
  Fl_Output::draw();
  value(status.c_str());
}
