#include "input/csv_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "output/file_text.h"
#include "output/output_file.h"

namespace {

constexpr std::size_t kLongestLine = kLongestCsvLine;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = sizeof kByteOrderMark - 1;

ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// The lines of an open file, split at LF, CR LF and CR, without their line
// ends; a leading UTF-8 byte order mark is dropped. A line longer than
// kLongestLine is cut to kLongestLine + 1 bytes, so that it still shows as
// too long while no line takes more memory than that.
class LineSplitter {
 public:
  explicit LineSplitter(int fd) : fd_(fd) { SkipByteOrderMark(); }

  // The next line into *line; false at the end of the file or on a read
  // error (failed() then says which).
  bool Next(std::string* line) {
    line->clear();
    bool started = false;
    for (;;) {
      if (position_ == size_ && !Fill()) return started;
      const char c = buffer_[position_++];
      if (afterCr_) {
        afterCr_ = false;
        if (c == '\n') continue;  // the LF of a CR LF
      }
      if (c == '\n') return true;
      if (c == '\r') {
        afterCr_ = true;
        return true;
      }
      started = true;
      if (line->size() <= kLongestLine) line->push_back(c);
    }
  }

  bool failed() const { return failed_; }

 private:
  bool Fill() {
    if (failed_) return false;
    const ssize_t got = ReadSome(fd_, buffer_, sizeof buffer_);
    if (got < 0) failed_ = true;
    position_ = 0;
    size_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return size_ > 0;
  }

  // A read may return fewer bytes than asked: gather the first three.
  void SkipByteOrderMark() {
    while (size_ < kByteOrderMarkSize) {
      const ssize_t got = ReadSome(fd_, buffer_ + size_, sizeof buffer_ - size_);
      if (got < 0) failed_ = true;
      if (got <= 0) break;
      size_ += static_cast<std::size_t>(got);
    }
    if (size_ >= kByteOrderMarkSize &&
        std::memcmp(buffer_, kByteOrderMark, kByteOrderMarkSize) == 0)
      position_ = kByteOrderMarkSize;
  }

  int fd_;
  char buffer_[65536];
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  bool afterCr_ = false;
  bool failed_ = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool IsBlankLine(const std::string& line) {
  for (char c : line)
    if (!IsBlank(c)) return false;
  return true;
}

bool HasDigit(const std::string& line) {
  for (char c : line)
    if (c >= '0' && c <= '9') return true;
  return false;
}

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && IsBlank(*p)) ++p;
  return p;
}

// One finite number at *p after optional blanks; *p moves past it. The line
// is NUL-terminated, so strtod stops at its end or at a NUL inside it.
bool ReadNumber(const char** p, const char* end, double* value) {
  const char* start = SkipBlanks(*p, end);
  char* stop = nullptr;
  const double read = std::strtod(start, &stop);
  if (stop == start || !std::isfinite(read)) return false;
  *value = read;
  *p = stop;
  return true;
}

bool ReadPoint(const std::string& line, double* x, double* y) {
  const char* p = line.c_str();
  const char* end = p + line.size();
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
Reading ReadLines(int fd, const std::string& path) {
  PosixNumbers posix;
  Reading reading;
  LineSplitter lines(fd);
  std::string line;
  long long lineNumber = 0;
  long long points = 0;
  while (lines.Next(&line)) {
    ++lineNumber;
    if (line.size() <= kLongestLine && IsBlankLine(line)) continue;
    if (line.size() <= kLongestLine && points == 0 && !HasDigit(line)) continue;
    double x = 0.0;
    double y = 0.0;
    if (line.size() > kLongestLine || !ReadPoint(line, &x, &y))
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

}  // namespace

std::string ReadCsvPointFile(const std::string& path, std::vector<double>* x,
                             std::vector<double>* y) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return CantOpenStatus(path);
  if (!S_ISREG(info.st_mode)) return NotRegularFileStatus(path);
  // Without O_NONBLOCK a FIFO put in the file's place since the check
  // would block the open until a writer came.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CantOpenStatus(path);
  Reading reading;
  if (fstat(fd, &info) != 0) {
    reading = Refused(CantOpenStatus(path));
  } else if (!S_ISREG(info.st_mode)) {
    reading = Refused(NotRegularFileStatus(path));
  } else {
    reading = ReadLines(fd, path);
  }
  close(fd);
  if (reading.read) {
    x->swap(reading.x);
    y->swap(reading.y);
  }
  return reading.status;
}
