#include "app/middle_shortening.h"

#include <FL/Fl.H>

// Xlib's macros, reached through fl_draw.H, clash with names in other
// headers: last.
#include <FL/fl_draw.H>

namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

constexpr int kTextMargins = 6;

}  // namespace

int FieldTextRoom(const Fl_Input_& field) {
  return field.w() - Fl::box_dw(field.box()) - kTextMargins;
}

std::string ShortenedInMiddle(const std::string& text, std::size_t head, int room) {
  if (fl_width(text.c_str()) <= room) return text;
  const std::string kept = text.substr(0, head) + "...";
  for (std::size_t tail = kept.size() - 3; tail < text.size(); ++tail) {
    if (IsContinuationByte(text[tail])) continue;
    const std::string shown = kept + text.substr(tail);
    if (fl_width(shown.c_str()) <= room) return shown;
  }
  return kept;
}
