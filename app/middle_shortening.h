// Text too wide for its field, shortened in the middle: its head and its end
// stay, so that a path still reads as a path and its file name shows.
#pragma once

#include <FL/Fl_Input_.H>

#include <cstddef>
#include <string>

// text itself when it is no wider than room pixels at the current font
// (fl_font), else its first `head` bytes, "..." and the longest end of it
// that fits; the head and "..." alone when no end fits. The end never starts
// inside a UTF-8 character. Measuring needs the display.
std::string ShortenedInMiddle(const std::string& text, std::size_t head, int room);

// The pixels a text field has for its text: its width less its box's edges
// and the 3 pixels Fl_Input_ keeps free on either side.
int FieldTextRoom(const Fl_Input_& field);
