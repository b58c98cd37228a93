/*
 * Shortens text by measuring one candidate after another with fl_width, longest first, and
 * returning the first that fits. Every cut steps over UTF-8 continuation bytes. The caller must
 * have set the font that will draw the text, since the widths depend on it.
 */
#include "app/middle_shortening.h"

#include <FL/Fl.H>

// Xlib's macros, reached through fl_draw.H, clash with names in other
// headers: last.
#include <FL/fl_draw.H>

namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

constexpr int kTextMargins = 6;

bool Fits(const std::string& text, int room) { return fl_width(text.c_str()) <= room; }

// The longest start of text that fits with "..." after it.
std::string ShortenedAtEnd(const std::string& text, int room) {
  if (Fits(text, room)) return text;
  for (std::size_t end = text.size(); end > 0; --end) {
    // At end == text.size() nothing is cut, so there is no byte to test.
    if (end < text.size() && IsContinuationByte(text[end])) continue;
    const std::string shown = text.substr(0, end) + "...";
    if (Fits(shown, room)) return shown;
  }
  return "...";
}

}  // namespace

std::string ShortenedStatus(const std::string& status, int room) {
  if (Fits(status, room)) return status;
  const std::size_t first = status.find('/');
  if (first == std::string::npos) return ShortenedAtEnd(status, room);
  const std::size_t name = status.rfind('/');
  const std::string head = status.substr(0, first) + "...";
  // For "Created file /a/out/x.pdf" the tries run from "...a/out/x.pdf" down to ".../x.pdf". With
  // a single slash the loop does not run.
  for (std::size_t from = first + 1; from <= name; ++from) {
    if (IsContinuationByte(status[from])) continue;
    const std::string shown = head + status.substr(from);
    if (Fits(shown, room)) return shown;
  }
  return ShortenedAtEnd(head + status.substr(name), room);
}

int FieldTextRoom(const Fl_Input_& field) {
  return field.w() - Fl::box_dw(field.box()) - kTextMargins;
}

std::string ShortenedInMiddle(const std::string& text, std::size_t head, int room) {
  if (fl_width(text.c_str()) <= room) return text;
  const std::string kept = text.substr(0, head) + "...";
  // kept.size() - 3 is head, or the text's length if that is smaller, so the end never repeats
  // bytes of the head.
  for (std::size_t tail = kept.size() - 3; tail < text.size(); ++tail) {
    if (IsContinuationByte(text[tail])) continue;
    const std::string shown = kept + text.substr(tail);
    if (fl_width(shown.c_str()) <= room) return shown;
  }
  return kept;
}
