#include "output/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

static_assert(kMaxNumberChars >= static_cast<std::size_t>(kMaxNumberWidth), "room for the widest padding");
static_assert(kMaxNumberChars >= 20, "room for every long long");

// The significant digits of printf's "%g".
constexpr int kGeneralPrecision = 6;

// Pads [start, end) on the left with `fill` up to `width` characters.
char* PadLeft(char* start, char* end, int width, char fill) {
  const std::ptrdiff_t length = end - start;
  if (length >= width) return end;
  const std::ptrdiff_t pad = width - length;
  std::memmove(start + pad, start, static_cast<std::size_t>(length));
  std::memset(start, fill, static_cast<std::size_t>(pad));
  return start + width;
}

}  // namespace

// to_chars cannot run out of room within kMaxNumberChars; were it ever to,
// it returns the end of the room and the padding then adds nothing, so no
// byte beyond the room is touched either way.
char* AppendFixed(char* out, double value, int width, int precision) {
  const int places = std::clamp(precision, 0, kMaxFixedPrecision);
  char* end = std::to_chars(out, out + kMaxNumberChars, value, std::chars_format::fixed, places).ptr;
  return PadLeft(out, end, std::clamp(width, 0, kMaxNumberWidth), ' ');
}

char* AppendInt(char* out, long long value, int width, bool zeroPad) {
  const int columns = std::clamp(width, 0, kMaxNumberWidth);
  char* end = std::to_chars(out, out + kMaxNumberChars, value).ptr;
  if (!zeroPad) return PadLeft(out, end, columns, ' ');
  const int sign = value < 0 ? 1 : 0;
  return PadLeft(out + sign, end, columns - sign, '0');
}

char* AppendGeneral(char* out, double value) {
  return std::to_chars(out, out + kMaxNumberChars, value, std::chars_format::general,
                       kGeneralPrecision)
      .ptr;
}
