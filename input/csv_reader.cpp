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

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && IsBlank(*p)) ++p;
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

// One finite number at *p after optional blanks; *p moves past it.
bool ReadNumber(const char** p, const char* end, double* value) {
  const char* start = SkipBlanks(*p, end);
  double read = 0.0;
  const char* stop = ParseNumber(start, end, &read);
  if (stop == nullptr || !std::isfinite(read)) return false;
  *value = read;
  *p = stop;
  return true;
}

bool ReadPoint(const char* p, const char* end, double* x, double* y) {
  if (!ReadNumber(&p, end, x)) return false;
  p = SkipBlanks(p, end);
  if (p == end || *p != ',') return false;
  ++p;
  if (!ReadNumber(&p, end, y)) return false;
  return SkipBlanks(p, end) == end;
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
    if (size > kLongestLine || !ReadPoint(line, end, &x, &y))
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
