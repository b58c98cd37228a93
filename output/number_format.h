// Numbers for the output files without printf and without any locale. Each
// function appends at `out` exactly the bytes that snprintf gives in the "C"
// locale for the conversion it names, for every double or integer (negative
// zero, NaN and infinity included), and returns the end of what it appended.
// Nothing is terminated with '\0'. Bytes past the returned end, within the
// room of kMaxNumberChars, may be overwritten (the padding is written as a
// run of blanks that the digits partly overwrite).
//
// Fixed numbers whose digits fit 64 bits (below 1.8e12 at seven decimals,
// far beyond any coordinate the files hold) are rounded with exact integer
// arithmetic on the binary value and written three digits at a time, several
// times faster than printf; the rest, and "%g", go through std::to_chars,
// which the C++ standard defines to give printf's bytes. Each thread keeps
// the "%g" texts of the last few values it wrote, which the drawings write
// again and again.
#pragma once

#include <cmath>
#include <cstddef>

// Widths and precisions beyond these ranges are clamped to them; the
// writers' formats all lie far inside.
constexpr int kMaxNumberWidth = 64;
constexpr int kMaxFixedPrecision = 20;

// Room that every call below may use at `out`: the longest fixed number is
// a sign, the 309 digits of DBL_MAX before the point, the point and
// kMaxFixedPrecision digits; widths and integers need less.
constexpr std::size_t kMaxNumberChars = 1 + 309 + 1 + kMaxFixedPrecision;

// "%<width>.<precision>f": fixed notation rounded from the exact binary value
// (ties to even, as glibc does), padded with spaces on the left to `width`.
// NaN and infinity give "nan", "-nan", "inf", "-inf", padded the same way.
char* AppendFixed(char* out, double value, int width, int precision);

// The one rule of every file for a zero that rounds from a negative: the
// value written at `precision` decimals, 0 for one that rounds to zero there
// (-0.0 and -0.00004 at four decimals), so that no file shows "-0.0000".
// Every other value, NaN and the infinities included, as it is.
double SignlessWhenZero(double value, int precision);
// AppendFixed of SignlessWhenZero(value, precision): what the files write.
// Inline: nearly every number of a file is positive or -1 and below, and
// goes straight to AppendFixed.
inline char* AppendFileFixed(char* out, double value, int width, int precision) {
  if (!std::signbit(value) || !(value > -1)) return AppendFixed(out, value, width, precision);
  return AppendFixed(out, SignlessWhenZero(value, precision), width, precision);
}

// "%<width>lld", or "%0<width>lld" when zeroPad: zeros go between the sign
// and the digits ("%05d" of -42 is "-0042").
char* AppendInt(char* out, long long value, int width, bool zeroPad);

// "%g": six significant digits, fixed or exponent form ("e+NN", at least two
// exponent digits) by printf's rule, trailing zeros and a bare point removed.
char* AppendGeneral(char* out, double value);
