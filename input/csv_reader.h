// Reading a CSV point file, the input of CSV curve mode: one "x,y" point per
// line, the numbers taken as they are (the program's callers take them as mm).
//
// The file is read when it is a regular file: that is checked before it is
// opened and again on the open file, which is opened without blocking, so a
// FIFO, a terminal or /dev/stdin is refused instead of waiting for input.
// Lines end in LF, CR LF or CR; a UTF-8 byte order mark at the start of the
// file is skipped. Each line is one of:
//   - blank: nothing but spaces, tabs, vertical tabs and form feeds, anywhere;
//   - before the first point only, a header or comment: text without a digit
//     ("x,y", "# arch", a byte order mark of UTF-16);
//   - a point: a number, a comma, a number, with blanks allowed around each.
//     The numbers are read as strtod reads them in the C locale, whatever the
//     process's locale ("12.5", "-.5", "+2", "1e3", "0x1p3"), to the same
//     double bit for bit, and must be finite ("nan", "inf" and "1e999" are
//     not; "1e-400" is 0).
// No line may be longer than kLongestCsvLine bytes, its line end and the byte
// order mark not counted; reading stops at the first byte beyond that.
#pragma once

#include <functional>
#include <string>
#include <vector>

constexpr int kMostCsvPoints = 1000000;
constexpr int kLongestCsvLine = 999;

// How far a read has come: handed to the caller's progress function after
// each block of the file (a megabyte), from the thread that reads.
struct CsvReadProgress {
  long long points = 0;     // the point lines read so far
  long long bytesRead = 0;  // bytes of the file read so far
  long long fileBytes = 0;  // the file's size when it was opened
};
using CsvProgressFunction = std::function<void(const CsvReadProgress&)>;

// Reads the points of the file at path into x and y (file order) and returns
// the status text, naming path as given:
//   "Read N points from 'PATH'"                  the points were read
//   "'PATH' is not a regular file"               a folder, FIFO, device, socket
//   "Can't open file 'PATH': REASON"             missing, not permitted; REASON
//                                                is strerror's text of the
//                                                failing call ("No such file
//                                                or directory")
//   "Can't read file 'PATH'"                     a read error
//   "Line N of 'PATH' is not an x,y point"       N: the first line, from 1, that
//                                                is neither blank, nor a header
//                                                before the points, nor a point
//                                                (an over-long line included)
//   "No points in 'PATH'"                        only blank and header lines
//   "'PATH' holds N points; at most 1000000 are read"
// A bad line is reported before a count over the limit. x and y are replaced
// only when the points were read; on every other status they are as they were.
// progress, when set, is called after each block read.
std::string ReadCsvPointFile(const std::string& path, std::vector<double>* x,
                             std::vector<double>* y);
std::string ReadCsvPointFile(const std::string& path, std::vector<double>* x,
                             std::vector<double>* y, const CsvProgressFunction& progress);
