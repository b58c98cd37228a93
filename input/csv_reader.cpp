#include "input/csv_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "output/file_text.h"
#include "output/output_file.h"

namespace {

constexpr std::size_t kLongestLine = kLongestCsvLine;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = sizeof kByteOrderMark - 1;

ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// The first line end in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end) {
  while (p < end && *p != '\n' && *p != '\r') ++p;
  return p;
}

// The lines of an open file, split at LF, CR LF and CR, without their line
// ends; a leading UTF-8 byte order mark is dropped. The file is read a block
// at a time; a line is handed out where it lies in the block, and only a
// line that runs across two blocks is copied.
class LineSplitter {
 public:
  explicit LineSplitter(int fd) : fd_(fd), buffer_(kBlockSize) {
    carry_.reserve(kLongestLine + 1);
    SkipByteOrderMark();
  }

  // The next line as [*line, *line + *size), valid until the next call; false
  // at the end of the file or on a read error (failed() then says which). A
  // line longer than kLongestLine comes back as its first kLongestLine + 1
  // bytes, as soon as they are read: the caller refuses it, and nothing of
  // the file beyond them is read.
  bool Next(const char** line, std::size_t* size) {
    carry_.clear();
    for (;;) {
      if (position_ == size_ && !Fill()) return !carry_.empty() && Carried(line, size);
      if (afterCr_) {
        afterCr_ = false;
        if (buffer_[position_] == '\n') {  // the LF of a CR LF
          ++position_;
          continue;
        }
      }
      const char* start = buffer_.data() + position_;
      const std::size_t span = std::min(size_ - position_, kLongestLine + 1 - carry_.size());
      const char* stop = FindLineEnd(start, start + span);
      const std::size_t length = static_cast<std::size_t>(stop - start);
      if (length < span) {
        position_ += length + 1;
        afterCr_ = *stop == '\r';
        if (!carry_.empty()) {
          carry_.append(start, length);
          return Carried(line, size);
        }
        *line = start;
        *size = length;
        return true;
      }
      carry_.append(start, length);
      position_ += length;
      if (carry_.size() > kLongestLine) return Carried(line, size);
    }
  }

  bool failed() const { return failed_; }
  long long bytesRead() const { return bytesRead_; }

 private:
  bool Carried(const char** line, std::size_t* size) const {
    *line = carry_.data();
    *size = carry_.size();
    return true;
  }

  bool Fill() {
    if (failed_) return false;
    const ssize_t got = ReadSome(fd_, buffer_.data(), buffer_.size());
    if (got < 0) failed_ = true;
    position_ = 0;
    size_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    bytesRead_ += static_cast<long long>(size_);
    return size_ > 0;
  }

  // A read may return fewer bytes than asked: gather the first three.
  void SkipByteOrderMark() {
    while (size_ < kByteOrderMarkSize) {
      const ssize_t got = ReadSome(fd_, buffer_.data() + size_, buffer_.size() - size_);
      if (got < 0) failed_ = true;
      if (got <= 0) break;
      size_ += static_cast<std::size_t>(got);
    }
    bytesRead_ = static_cast<long long>(size_);
    if (size_ >= kByteOrderMarkSize &&
        std::memcmp(buffer_.data(), kByteOrderMark, kByteOrderMarkSize) == 0)
      position_ = kByteOrderMarkSize;
  }

  int fd_;
  std::vector<char> buffer_;
  std::string carry_;  // a line that runs across blocks
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  long long bytesRead_ = 0;
  bool afterCr_ = false;
  bool failed_ = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool IsBlankLine(const char* p, const char* end) {
  for (; p < end; ++p)
    if (!IsBlank(*p)) return false;
  return true;
}

bool HasDigit(const char* p, const char* end) {
  for (; p < end; ++p)
    if (*p >= '0' && *p <= '9') return true;
  return false;
}

// The blanks allowed around a number: spaces, vertical tabs, form feeds and,
// where the tab does not separate the numbers, tabs.
bool IsBlankAround(char c, char separator) {
  return c == ' ' || c == '\v' || c == '\f' || (c == '\t' && separator != '\t');
}

const char* SkipBlanks(const char* p, const char* end, char separator) {
  while (p < end && IsBlankAround(*p, separator)) ++p;
  return p;
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// The end of the number strtod would read from [start, end), its value in
// *value; nullptr when strtod would read none. from_chars reads the same
// numbers to the same doubles, but takes no "+" and no "0x" before a
// hexadecimal number, and takes a minus where strtod would not (after a sign
// or "0x"). A "0x" that no hexadecimal number follows is strtod's "0" before
// an "x", which no line allows after a number, so it is refused here.
const char* ParseNumber(const char* start, const char* end, double* value) {
  const char* digits = start;
  const bool negative = digits < end && *digits == '-';
  if (digits < end && IsSign(*digits)) ++digits;
  if (digits < end && IsSign(*digits)) return nullptr;
  std::chars_format format = std::chars_format::general;
  if (end - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits += 2;
    if (digits < end && IsSign(*digits)) return nullptr;
    format = std::chars_format::hex;
  }
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(digits, end, read, format);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: strtod tells an overflow from an
    // underflow to zero, which it reads as 0 (the caller's locale is POSIX).
    *value = std::strtod(std::string(start, result.ptr).c_str(), nullptr);
    return result.ptr;
  }
  if (result.ec != std::errc()) return nullptr;
  *value = negative ? -read : read;
  return result.ptr;
}

// How a file spells its points, from its first point line on: the
// separator between x and y (',', ';' or a tab) and the decimal mark ('.',
// or ',' where the separator is not one; 0 while no number has shown one).
struct PointForm {
  char separator = 0;
  char decimal = 0;
};

constexpr char kQuote = '"';

// The finite number that fills [start, stop) but for blanks around it, read
// as strtod reads it with a decimal point; false when it is none.
bool ReadWholeNumber(const char* start, const char* stop, char separator, double* value) {
  const char* p = SkipBlanks(start, stop, separator);
  double read = 0.0;
  const char* after = ParseNumber(p, stop, &read);
  if (after == nullptr || !std::isfinite(read) || SkipBlanks(after, stop, separator) != stop)
    return false;
  *value = read;
  return true;
}

// The number of [start, stop) spelt with a decimal comma: read as the same
// text with a point, and it holds no point of its own.
bool ReadCommaNumber(const char* start, const char* stop, char separator, double* value) {
  const std::size_t size = static_cast<std::size_t>(stop - start);
  char spelt[kLongestLine + 1];
  if (size > kLongestLine || std::memchr(start, '.', size) != nullptr ||
      std::memchr(start, ',', size) == nullptr)
    return false;
  std::memcpy(spelt, start, size);
  std::replace(spelt, spelt + size, ',', '.');
  return ReadWholeNumber(spelt, spelt + size, separator, value);
}

// One field at *p: a number, or a number in double quotes as spreadsheets
// write it, blanks allowed around either; *p moves to what follows it (the
// separator or the line's end, which the caller checks). Its decimal mark
// must be form's, and becomes form's where none was shown before.
bool ReadField(const char** p, const char* end, PointForm* form, double* value) {
  const char separator = form->separator;
  const char* start = SkipBlanks(*p, end, separator);
  const char* stop = end;  // where the field's text ends
  const char* after = nullptr;
  if (start < end && *start == kQuote) {
    ++start;
    stop = static_cast<const char*>(std::memchr(start, kQuote, static_cast<std::size_t>(end - start)));
    if (stop == nullptr) return false;
    after = SkipBlanks(stop + 1, end, separator);
    start = SkipBlanks(start, stop, separator);
  }
  // The common spelling: a number with a point, or none, up to the field's end.
  double read = 0.0;
  const char* number = ParseNumber(start, stop, &read);
  const char* rest = number == nullptr ? nullptr : SkipBlanks(number, stop, separator);
  const bool filled = rest != nullptr && (after != nullptr ? rest == stop : rest == end || *rest == separator);
  if (filled && std::isfinite(read)) {
    // Once a point is the mark, as in every comma-separated file, there is
    // nothing more to learn from the number's spelling.
    if (form->decimal != '.' &&
        std::memchr(start, '.', static_cast<std::size_t>(number - start)) != nullptr) {
      if (form->decimal == ',') return false;
      form->decimal = '.';
    }
    *value = read;
    *p = after != nullptr ? after : rest;
    return true;
  }
  if (separator == ',' || form->decimal == '.') return false;
  if (after == nullptr) {
    stop = static_cast<const char*>(std::memchr(start, separator, static_cast<std::size_t>(end - start)));
    if (stop == nullptr) stop = end;
  }
  if (!ReadCommaNumber(start, stop, separator, value)) return false;
  form->decimal = ',';
  *p = after != nullptr ? after : stop;
  return true;
}

// The point of a line in the form given, which the line may complete.
bool ReadPointIn(const char* p, const char* end, PointForm* form, double* x, double* y) {
  if (!ReadField(&p, end, form, x) || p == end || *p != form->separator) return false;
  ++p;
  return ReadField(&p, end, form, y) && p == end;
}

// "x,y" with decimal points and no quotes, as nearly every line of a
// comma-separated file is: the reader's fast path.
bool ReadPlainPoint(const char* p, const char* end, double* x, double* y) {
  const auto number = [end](const char** at, double* value) {
    const char* start = SkipBlanks(*at, end, ',');
    double read = 0.0;
    const char* stop = ParseNumber(start, end, &read);
    if (stop == nullptr || !std::isfinite(read)) return false;
    *value = read;
    *at = SkipBlanks(stop, end, ',');
    return true;
  };
  if (!number(&p, x) || p == end || *p != ',') return false;
  ++p;
  return number(&p, y) && p == end;
}

// The point of a line; the file's first point line fixes the form: the
// first of a comma (with decimal points), a semicolon and a tab that reads
// the line as a point.
bool ReadPoint(const char* p, const char* end, PointForm* form, double* x, double* y) {
  if (form->separator == ',' && ReadPlainPoint(p, end, x, y)) return true;
  if (form->separator != 0) return ReadPointIn(p, end, form, x, y);
  for (const PointForm tried : {PointForm{',', '.'}, PointForm{';', 0}, PointForm{'\t', 0}}) {
    PointForm candidate = tried;
    if (ReadPointIn(p, end, &candidate, x, y)) {
      *form = candidate;
      return true;
    }
  }
  return false;
}

struct Reading {
  std::string status;
  bool read = false;  // the points were read: status is "Read N points..."
  std::vector<double> x;
  std::vector<double> y;
};

Reading Refused(std::string status) {
  Reading reading;
  reading.status = std::move(status);
  return reading;
}

// The points of the lines of fd, or the reason why there are none.
Reading ReadLines(int fd, const std::string& path, long long fileBytes,
                  const CsvProgressFunction& progress) {
  PosixNumbers posix;
  Reading reading;
  LineSplitter lines(fd);
  const char* line = nullptr;
  std::size_t size = 0;
  long long lineNumber = 0;
  long long points = 0;
  long long reported = 0;
  PointForm form;
  while (lines.Next(&line, &size)) {
    if (progress && lines.bytesRead() != reported) {
      reported = lines.bytesRead();
      progress(CsvReadProgress{points, reported, fileBytes});
    }
    ++lineNumber;
    const char* end = line + size;
    if (size <= kLongestLine && IsBlankLine(line, end)) continue;
    if (size <= kLongestLine && points == 0 && !HasDigit(line, end)) continue;
    double x = 0.0;
    double y = 0.0;
    if (size > kLongestLine || !ReadPoint(line, end, &form, &x, &y))
      return Refused(FormatText("Line %lld of '%s' is not an x,y point", lineNumber, path.c_str()));
    ++points;
    // Beyond the limit the points are only counted, for the status text.
    if (points > kMostCsvPoints) continue;
    reading.x.push_back(x);
    reading.y.push_back(y);
  }
  if (lines.failed()) return Refused(FormatText("Can't read file '%s'", path.c_str()));
  if (points == 0) return Refused(FormatText("No points in '%s'", path.c_str()));
  if (points > kMostCsvPoints) {
    return Refused(FormatText("'%s' holds %lld points; at most %d are read", path.c_str(), points,
                              kMostCsvPoints));
  }
  reading.status = FormatText("Read %lld points from '%s'", points, path.c_str());
  reading.read = true;
  return reading;
}

// "Can't open file 'PATH': " and the system's reason for error.
std::string CantOpenBecause(const std::string& path, int error) {
  char text[256];
  return CantOpenStatus(path) + ": " + strerror_r(error, text, sizeof text);
}

}  // namespace

std::string ReadCsvPointFile(const std::string& path, std::vector<double>* x,
                             std::vector<double>* y) {
  return ReadCsvPointFile(path, x, y, CsvProgressFunction());
}

std::string ReadCsvPointFile(const std::string& path, std::vector<double>* x,
                             std::vector<double>* y, const CsvProgressFunction& progress) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return CantOpenBecause(path, errno);
  if (!S_ISREG(info.st_mode)) return NotRegularFileStatus(path);
  // Without O_NONBLOCK a FIFO put in the file's place since the check
  // would block the open until a writer came.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CantOpenBecause(path, errno);
  Reading reading;
  if (fstat(fd, &info) != 0) {
    reading = Refused(CantOpenBecause(path, errno));
  } else if (!S_ISREG(info.st_mode)) {
    reading = Refused(NotRegularFileStatus(path));
  } else {
    reading = ReadLines(fd, path, static_cast<long long>(info.st_size), progress);
  }
  close(fd);
  if (reading.read) {
    x->swap(reading.x);
    y->swap(reading.y);
  }
  return reading.status;
}
