// The main window's status line: a read-only field that shows a status too
// wide for it shortened (ShortenedStatus, middle_shortening.h), and the
// whole status as its tooltip.
#pragma once

#include <FL/Fl_Output.H>

#include <string>

// value() is always the whole status; only the drawing is shortened. The
// field takes no keyboard focus: Tab passes over it. Its frame box paints no
// background, so each drawing paints the whole field first: a shorter status
// leaves nothing of the one before.
class StatusLine : public Fl_Output {
 public:
  StatusLine(int x, int y, int w, int h, const char* label);

 protected:
  // Shows the status as ShortenedStatus gives it for the field's room, and
  // keeps the tooltip the whole status (none when it
  // is empty).
  void draw() override;
};
