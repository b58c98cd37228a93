// The point file's rules as the reader applied them before it read numbers
// with from_chars: the bytes split into lines one at a time, each number read
// by strtod in the C locale. The reader's tests and its fuzzer hold the
// reader to this, status and doubles alike, on whatever bytes they make.
#pragma once

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "input/csv_reader.h"

namespace testing_support {

struct StrtodReading {
  long long badLine = 0;  // the first line that is no point, from 1; 0: none
  long long points = 0;   // point lines before it, beyond the limit too
  std::vector<double> x, y;
};

// The reader's status for that reading of the file at path.
inline std::string StatusOf(const StrtodReading& r, const std::string& path) {
  if (r.badLine > 0)
    return "Line " + std::to_string(r.badLine) + " of '" + path + "' is not an x,y point";
  if (r.points == 0) return "No points in '" + path + "'";
  if (r.points > kMostCsvPoints)
    return "'" + path + "' holds " + std::to_string(r.points) + " points; at most " +
           std::to_string(kMostCsvPoints) + " are read";
  return "Read " + std::to_string(r.points) + " points from '" + path + "'";
}

namespace strtod_reading {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// One finite number after optional blanks, as strtod reads it; *p moves
// past it. The line is NUL-terminated.
inline bool Number(const char** p, const char* end, double* value) {
  while (*p < end && IsBlank(**p)) ++*p;
  char* stop = nullptr;
  const double read = std::strtod(*p, &stop);
  if (stop == *p || !std::isfinite(read)) return false;
  *value = read;
  *p = stop;
  return true;
}

inline bool Point(const std::string& line, double* x, double* y) {
  const char* p = line.c_str();
  const char* end = p + line.size();
  if (!Number(&p, end, x)) return false;
  while (p < end && IsBlank(*p)) ++p;
  if (p == end || *p != ',') return false;
  ++p;
  if (!Number(&p, end, y)) return false;
  while (p < end && IsBlank(*p)) ++p;
  return p == end;
}

}  // namespace strtod_reading

// The reading of the file's bytes (the process's locale must be "C").
inline StrtodReading ReadWithStrtod(const std::string& bytes) {
  using namespace strtod_reading;
  StrtodReading r;
  std::size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < bytes.size()) {
    std::size_t stop = at;
    while (stop < bytes.size() && bytes[stop] != '\n' && bytes[stop] != '\r') ++stop;
    const std::string line = bytes.substr(at, stop - at);
    at = stop + 1;
    if (stop + 1 < bytes.size() && bytes[stop] == '\r' && bytes[stop + 1] == '\n') ++at;
    ++r.badLine;
    bool blank = true, digit = false;
    for (char c : line) {
      blank = blank && IsBlank(c);
      digit = digit || (c >= '0' && c <= '9');
    }
    const bool tooLong = line.size() > static_cast<std::size_t>(kLongestCsvLine);
    if (!tooLong && (blank || (r.points == 0 && !digit))) continue;
    double x = 0, y = 0;
    if (tooLong || !Point(line, &x, &y)) return r;
    ++r.points;
    if (r.points > kMostCsvPoints) continue;
    r.x.push_back(x);
    r.y.push_back(y);
  }
  r.badLine = 0;
  return r;
}

}  // namespace testing_support
