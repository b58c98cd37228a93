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

// A status no wider than room pixels at the current font: itself when it
// fits; else, for a status that names a path, the words before the path
// and the file's name stay whole: the folder is shortened from its start
// ("Created file .../out/arch.pdf: 6 sheets ..."), and when even the folder
// gone is too wide, what follows the name is cut at its end ("Created file
// .../arch.pdf: 6 sh..."). A status without a path keeps its start (the field
// it names) and is cut at its end with "...". Measuring needs the display.
std::string ShortenedStatus(const std::string& status, int room);

// The pixels a text field has for its text: its width less its box's edges
// and the 3 pixels Fl_Input_ keeps free on either side.
int FieldTextRoom(const Fl_Input_& field);
