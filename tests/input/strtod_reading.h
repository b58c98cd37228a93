// The point file's rules spelt out the slow way: the bytes split into lines
// one at a time, each line split into fields at its separator outside double
// quotes, each field trimmed and unquoted, a decimal comma turned into a
// point, each number read by strtod in the C locale. The reader's tests and
// its fuzzer hold the reader to this, status and doubles alike, on whatever
// bytes they make.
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

// A point line's separator and decimal mark; mark 0: none shown yet.
struct Form {
  char separator = 0;
  char mark = 0;
};

inline std::string Trimmed(const std::string& text, char separator) {
  const auto blank = [separator](char c) { return IsBlank(c) && !(c == '\t' && separator == '\t'); };
  std::size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The field's number: trimmed, out of its quotes and trimmed again, its
// mark agreeing with form's (and then form's), the whole of it one finite
// number as strtod reads it.
inline bool FieldNumber(std::string field, char separator, Form* form, double* value) {
  field = Trimmed(field, separator);
  if (!field.empty() && field[0] == '"') {
    if (field.size() < 2 || field.back() != '"') return false;
    field = Trimmed(field.substr(1, field.size() - 2), separator);
  }
  if (field.find('"') != std::string::npos) return false;
  const bool point = field.find('.') != std::string::npos;
  const bool comma = field.find(',') != std::string::npos;
  if (point && comma) return false;
  const char mark = point ? '.' : comma ? ',' : 0;
  if (mark != 0 && form->mark != 0 && mark != form->mark) return false;
  if (mark == ',' && separator == ',') return false;
  for (char& c : field) if (c == ',') c = '.';
  char* stop = nullptr;
  const double read = std::strtod(field.c_str(), &stop);
  if (field.empty() || IsBlank(field[0]) || stop != field.c_str() + field.size() ||
      !std::isfinite(read))
    return false;
  if (mark != 0) form->mark = mark;
  *value = read;
  return true;
}

// The line as a point in form, the fields split at the separator where no
// double quote is open.
inline bool PointIn(const std::string& line, Form* form, double* x, double* y) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == form->separator && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  Form tried = *form;
  if (fields.size() != 2 || !FieldNumber(fields[0], form->separator, &tried, x) ||
      !FieldNumber(fields[1], form->separator, &tried, y))
    return false;
  *form = tried;
  return true;
}

// The first point line decides the form: the first of a comma with points,
// a semicolon and a tab that reads it.
inline bool Point(const std::string& line, Form* form, double* x, double* y) {
  if (form->separator != 0) return PointIn(line, form, x, y);
  for (const Form tried : {Form{',', '.'}, Form{';', 0}, Form{'\t', 0}}) {
    Form candidate = tried;
    if (PointIn(line, &candidate, x, y)) {
      *form = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace strtod_reading

// The reading of the file's bytes (the process's locale must be "C").
inline StrtodReading ReadWithStrtod(const std::string& bytes) {
  using namespace strtod_reading;
  StrtodReading r;
  Form form;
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
    if (tooLong || !Point(line, &form, &x, &y)) return r;
    ++r.points;
    if (r.points > kMostCsvPoints) continue;
    r.x.push_back(x);
    r.y.push_back(y);
  }
  r.badLine = 0;
  return r;
}

}  // namespace testing_support
