#include "output/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

static_assert(kMaxNumberChars >= static_cast<std::size_t>(kMaxNumberWidth), "room for the widest padding");
static_assert(kMaxNumberChars >= 20, "room for every long long");

// The significant digits of printf's "%g".
constexpr int kGeneralPrecision = 6;

constexpr std::uint64_t kPowersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL};
constexpr int kMaxScaledPrecision = 19;

// Pads [start, end) on the left with `fill` up to `width` characters.
char* PadLeft(char* start, char* end, int width, char fill) {
  const std::ptrdiff_t length = end - start;
  if (length >= width) return end;
  const std::ptrdiff_t pad = width - length;
  std::memmove(start + pad, start, static_cast<std::size_t>(length));
  std::memset(start, fill, static_cast<std::size_t>(pad));
  return start + width;
}

// |value| * 10^precision rounded to an integer, exactly as printf rounds:
// from the exact binary value, ties to even. The double is m * 2^-s with
// m < 2^53; m * 10^precision fits 128 bits, so the quotient and the
// remainder of the shift decide the rounding with no error. Covers every
// finite value below 2^52 whose scaled integer fits 64 bits (all the
// numbers the files hold); false for the rest, which to_chars handles.
bool ScaledInteger(double value, int precision, std::uint64_t& scaled) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
  if (precision > kMaxScaledPrecision || biased >= 1075) return false;  // also NaN, infinity
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (1ULL << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;
  using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(mantissa) * kPowersOfTen[precision];
  if (shift >= 128) {  // product < 2^116: below half of one unit
    scaled = 0;
    return true;
  }
  Wide quotient = product >> shift;
  const Wide remainder = product - (quotient << shift);
  const Wide half = static_cast<Wide>(1) << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  if ((quotient >> 64) != 0) return false;
  scaled = static_cast<std::uint64_t>(quotient);
  return true;
}

// Decimal digits of n; 0 for 0.
int DecimalDigits(std::uint64_t n) {
  const int bits = 64 - __builtin_clzll(n | 1);
  const int estimate = (bits * 1233) >> 12;  // 1233 / 4096 is just below log10(2)
  return estimate + (n >= kPowersOfTen[estimate] ? 1 : 0);
}

// Writes the last `count` decimal digits of n so that they end before `end`;
// n loses them. Returns where they start.
char* WriteLowDigits(char* end, std::uint64_t& n, int count) {
  for (int i = 0; i < count; ++i) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return end;
}

// Writes the fixed number scaled / 10^precision with its sign, padded with
// spaces to width: at least one digit before the point, exactly
// `precision` after it. Digits are written last first, straight into place.
char* WriteScaled(char* out, bool negative, std::uint64_t scaled, int width, int precision) {
  const int whole = std::max(DecimalDigits(scaled) - precision, 1);
  const int length = (negative ? 1 : 0) + whole + (precision > 0 ? 1 + precision : 0);
  const int pad = std::max(width - length, 0);
  char* const end = out + pad + length;
  char* next = WriteLowDigits(end, scaled, precision);
  if (precision > 0) *--next = '.';
  next = WriteLowDigits(next, scaled, whole);
  if (negative) *--next = '-';
  std::memset(out, ' ', static_cast<std::size_t>(pad));
  return end;
}

}  // namespace

// to_chars cannot run out of room within kMaxNumberChars; were it ever to,
// it returns the end of the room and the padding then adds nothing, so no
// byte beyond the room is touched either way.
char* AppendFixed(char* out, double value, int width, int precision) {
  const int columns = std::clamp(width, 0, kMaxNumberWidth);
  const int places = std::clamp(precision, 0, kMaxFixedPrecision);
  std::uint64_t scaled;
  if (ScaledInteger(value, places, scaled)) return WriteScaled(out, std::signbit(value), scaled, columns, places);
  char* end = std::to_chars(out, out + kMaxNumberChars, value, std::chars_format::fixed, places).ptr;
  return PadLeft(out, end, columns, ' ');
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
