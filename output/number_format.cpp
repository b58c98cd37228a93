#include "output/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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
  if (shift < 64) {
    // Every value from 2^-11 up: the shift's quotient and remainder in 64
    // bits each, rounded without a branch (the rounding of the files'
    // numbers is as good as random).
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
    const std::uint64_t low = static_cast<std::uint64_t>(product);
    if ((high >> shift) != 0) return false;
    const std::uint64_t quotient = (low >> shift) | (high << (64 - shift));
    const std::uint64_t remainder = low & ((1ULL << shift) - 1);
    const std::uint64_t half = 1ULL << (shift - 1);
    const std::uint64_t up = static_cast<std::uint64_t>(remainder > half) |
                             (static_cast<std::uint64_t>(remainder == half) & quotient & 1);
    if (quotient == ~0ULL && up != 0) return false;
    scaled = quotient + up;
    return true;
  }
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

// "000" to "999": digits are written three at a time.
struct DigitTriples {
  char text[3000];
};
constexpr DigitTriples MakeDigitTriples() {
  DigitTriples triples{};
  for (int i = 0; i < 1000; ++i) {
    triples.text[3 * i] = static_cast<char>('0' + i / 100);
    triples.text[3 * i + 1] = static_cast<char>('0' + i / 10 % 10);
    triples.text[3 * i + 2] = static_cast<char>('0' + i % 10);
  }
  return triples;
}
constexpr DigitTriples kDigitTriples = MakeDigitTriples();

// Writes the last `count` (1 to 3) digits of triple < 1000, all of them with
// its leading zeros, so that they end before `end`. The count is a constant
// wherever it can be, so that each copy is a fixed move.
char* PutDigits(char* end, std::uint64_t triple, int count) {
  const char* digits = kDigitTriples.text + 3 * triple;
  switch (count) {
    case 3:
      std::memcpy(end - 3, digits, 3);
      return end - 3;
    case 2:
      std::memcpy(end - 2, digits + 1, 2);
      return end - 2;
    default:
      end[-1] = digits[2];
      return end - 1;
  }
}

// Widths up to this are padded by writing this many blanks at once; the
// digits then overwrite those past the padding.
constexpr int kBlankRun = 16;
static_assert(kMaxNumberChars >= static_cast<std::size_t>(kBlankRun), "room for the blanks");

// Writes the fixed number scaled / 10^P with its sign, padded with spaces to
// width: at least one digit before the point, exactly P after it. With P a
// constant, splitting off the fraction is a multiplication and its digits
// are a fixed sequence; digits are written last first, straight into place.
template <int P>
char* WriteScaled(char* out, bool negative, std::uint64_t scaled, int width) {
  constexpr std::uint64_t kUnit = kPowersOfTen[P];
  std::uint64_t whole = scaled / kUnit;
  std::uint64_t fraction = scaled % kUnit;
  const int wholeDigits = std::max(DecimalDigits(whole), 1);
  const int length = (negative ? 1 : 0) + wholeDigits + (P > 0 ? 1 + P : 0);
  const int pad = std::max(width - length, 0);
  if (width <= kBlankRun) {
    std::memset(out, ' ', kBlankRun);
  } else {
    std::memset(out, ' ', static_cast<std::size_t>(pad));
  }
  char* const end = out + pad + length;
  char* next = end;
  for (int i = 0; i + 3 <= P; i += 3) {
    next = PutDigits(next, fraction % 1000, 3);
    fraction /= 1000;
  }
  if (P % 3 != 0) next = PutDigits(next, fraction, P % 3);
  if (P > 0) *--next = '.';
  int digitsLeft = wholeDigits;
  for (; digitsLeft > 3; digitsLeft -= 3) {
    next = PutDigits(next, whole % 1000, 3);
    whole /= 1000;
  }
  next = PutDigits(next, whole, digitsLeft);
  if (negative) *--next = '-';
  return end;
}

// WriteScaled for each precision the exact path covers.
using ScaledWriter = char* (*)(char*, bool, std::uint64_t, int);
template <std::size_t... P>
constexpr std::array<ScaledWriter, sizeof...(P)> ScaledWriters(std::index_sequence<P...>) {
  return {&WriteScaled<static_cast<int>(P)>...};
}
constexpr auto kScaledWriters = ScaledWriters(std::make_index_sequence<kMaxScaledPrecision + 1>());

// The "%g" numbers of the drawings are a handful of type sizes, line widths
// and greys, written again on every sheet: the last ones converted are kept
// by their bits, in each thread, so that each is converted once.
struct GeneralMemo {
  std::uint64_t bits;
  unsigned char length;  // 0: empty
  char text[16];         // "-1.23457e-308" is the longest
};
constexpr int kGeneralMemoBits = 4;
thread_local GeneralMemo generalMemo[1 << kGeneralMemoBits] = {};

// |value| * 10^P rounded as ScaledInteger rounds, for a P whose power of
// ten is below 2^11: the 53-bit mantissa times 10^P then fits 64 bits, and
// so does every step. Values below 2^-11 give 0 (their scaled value is under
// half a unit); false for 2^52 and beyond, NaN and infinity.
template <int P>
bool SmallScaled(double value, std::uint64_t& scaled) {
  static_assert(kPowersOfTen[P] < (1ULL << 11), "the product fits 64 bits");
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased >= 1075) return false;
  if (biased < 1012) {
    scaled = 0;
    return true;
  }
  const std::uint64_t mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int shift = 1075 - biased;  // 1 to 63
  const std::uint64_t product = mantissa * kPowersOfTen[P];
  const std::uint64_t quotient = product >> shift;
  const std::uint64_t remainder = product & ((1ULL << shift) - 1);
  const std::uint64_t half = 1ULL << (shift - 1);
  scaled = quotient + (static_cast<std::uint64_t>(remainder > half) |
                       (static_cast<std::uint64_t>(remainder == half) & quotient & 1));
  return true;
}

// Every fixed number but the common case below. Kept out of AppendFixed, so
// that the common case pays for none of its registers.
// to_chars cannot run out of room within kMaxNumberChars; were it ever to,
// it returns the end of the room and the padding then adds nothing, so no
// byte beyond the room is touched either way.
[[gnu::noinline]] char* AppendAnyFixed(char* out, double value, int columns, int places) {
  std::uint64_t scaled;
  if (ScaledInteger(value, places, scaled))
    return kScaledWriters[static_cast<std::size_t>(places)](out, std::signbit(value), scaled, columns);
  char* end = std::to_chars(out, out + kMaxNumberChars, value, std::chars_format::fixed, places).ptr;
  return PadLeft(out, end, columns, ' ');
}

// The precision of the drawings' lengths, nearly every number of a
// template: its numbers below 2^52 take a short path of their own.
constexpr int kCommonPrecision = 3;

}  // namespace

char* AppendFixed(char* out, double value, int width, int precision) {
  const int columns = std::clamp(width, 0, kMaxNumberWidth);
  const int places = std::clamp(precision, 0, kMaxFixedPrecision);
  std::uint64_t scaled;
  if (places == kCommonPrecision && SmallScaled<kCommonPrecision>(value, scaled))
    return WriteScaled<kCommonPrecision>(out, std::signbit(value), scaled, columns);
  return AppendAnyFixed(out, value, columns, places);
}

double SignlessWhenZero(double value, int precision) {
  // Only a negative above -1 can round to a zero that shows its sign.
  if (!std::signbit(value) || !(value > -1)) return value;
  char text[kMaxNumberChars];
  const char* const end = AppendFixed(text, value, 0, precision);
  for (const char* c = text; c != end; ++c)
    if (*c >= '1' && *c <= '9') return value;
  return 0.0;
}

char* AppendInt(char* out, long long value, int width, bool zeroPad) {
  const int columns = std::clamp(width, 0, kMaxNumberWidth);
  char* end = std::to_chars(out, out + kMaxNumberChars, value).ptr;
  if (!zeroPad) return PadLeft(out, end, columns, ' ');
  const int sign = value < 0 ? 1 : 0;
  return PadLeft(out + sign, end, columns - sign, '0');
}

char* AppendGeneral(char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  GeneralMemo& memo = generalMemo[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kGeneralMemoBits)];
  if (memo.length > 0 && memo.bits == bits) {
    std::memcpy(out, memo.text, memo.length);
    return out + memo.length;
  }
  char* const end = std::to_chars(out, out + kMaxNumberChars, value, std::chars_format::general,
                                  kGeneralPrecision)
                        .ptr;
  const std::size_t length = static_cast<std::size_t>(end - out);
  if (length <= sizeof memo.text) {
    memo.bits = bits;
    memo.length = static_cast<unsigned char>(length);
    std::memcpy(memo.text, out, length);
  }
  return end;
}
