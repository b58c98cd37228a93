// Checked conversion of a double to an int: a NaN, infinite or out-of-range
// value must never reach a cast (that is undefined behaviour).
#pragma once

#include <climits>

// True when value truncates toward zero into an int. The open range
// (INT_MIN - 1, INT_MAX + 1) is exactly that set, and both ends are exact
// doubles; NaN fails both comparisons.
inline bool TruncatesToInt(double value) {
  constexpr double kBelow = static_cast<double>(INT_MIN) - 1.0;
  constexpr double kAbove = static_cast<double>(INT_MAX) + 1.0;
  return value > kBelow && value < kAbove;
}

// value truncated toward zero into *result; false, with *result untouched,
// when value is not finite or lies outside the range of int.
inline bool TruncateToInt(double value, int* result) {
  if (!TruncatesToInt(value)) return false;
  *result = static_cast<int>(value);
  return true;
}
