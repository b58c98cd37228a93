/*
 * Tells a number typed with a decimal comma from other text by rereading it with points, and words
 * the refusal.
 */
#include "request/typed_number.h"

#include <algorithm>
#include <charconv>

#include "output/file_text.h"

bool TypedWithDecimalComma(const std::string& typed) {
  if (typed.find(',') == std::string::npos) return false;
  std::string pointed = typed;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const char* start = pointed.data();
  const char* end = start + pointed.size();
  while (start < end && blank(*start)) ++start;
  while (end > start && blank(end[-1])) --end;
  // from_chars takes a leading minus but no plus.
  if (start < end && *start == '+') ++start;
  double value = 0;
  const auto [stop, error] = std::from_chars(start, end, value);
  // The whole text must be consumed: "1,2,3" stops at its second point and fails, while "1,5e999",
  // merely out of range, still counts.
  return start < end && stop == end && error != std::errc::invalid_argument;
}

std::string DecimalCommaRefusal(const std::string& label, const std::string& typed) {
  return FormatText("%s: '%s' is not a number: type a decimal point", label.c_str(), typed.c_str());
}
