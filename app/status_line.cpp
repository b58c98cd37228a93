#include "app/status_line.h"

#include <FL/Fl.H>

#include "app/middle_shortening.h"

// Xlib's macros, reached through fl_draw.H, clash with names in other
// headers: last.
#include <FL/fl_draw.H>

std::string StatusHead(const std::string& status) {
  const std::size_t slash = status.find('/');
  return slash == std::string::npos ? std::string() : status.substr(0, slash);
}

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
  fl_font(textfont(), textsize());
  const std::string shown = ShortenedInMiddle(status, StatusHead(status).size(), FieldTextRoom(*this));
  if (shown == status) {
    Fl_Output::draw();
    return;
  }
  // Shown for the drawing only: readers of value() keep the whole status.
  value(shown.c_str());
  Fl_Output::draw();
  value(status.c_str());
}
