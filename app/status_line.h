// The main window's status line: a read-only field that shows a status too
// wide for it shortened in the middle, and the whole status as its tooltip.
#pragma once

#include <FL/Fl_Output.H>

#include <string>

// The part of a status kept before "...": everything before its first "/",
// so that "Created file /home/.../naca2412.pdf: 3 sheets ..." keeps its verb
// and the end of the path; nothing for a status without a path.
std::string StatusHead(const std::string& status);

// value() is always the whole status; only the drawing is shortened. The
// field takes no keyboard focus: Tab passes over it.
class StatusLine : public Fl_Output {
 public:
  StatusLine(int x, int y, int w, int h, const char* label);

 protected:
  // Shows the status as ShortenedInMiddle (middle_shortening.h) gives it for
  // the field's room, and keeps the tooltip the whole status (none when it
  // is empty).
  void draw() override;
};
