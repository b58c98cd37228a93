// Text formatting for output files and status texts. Numbers always use the
// POSIX "." whatever locale the process has set, and every "\n" written to a
// file becomes CR LF, the line end of every file this program writes.
#pragma once

#include <cstddef>
#include <string>

struct TextSink;

// printf-style formatting into a string, in the POSIX locale.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A word of the user's as a message shows it: whole when it has at most
// `most` bytes, else its first bytes (never cutting a UTF-8 character) and
// "...".
constexpr std::size_t kMostWordBytesShown = 80;
std::string CutForMessage(const std::string& word, std::size_t most = kMostWordBytesShown);

// printf-style formatting into a text sink (output/text_sink.h, not null), in
// the POSIX locale, each "\n" written as CR LF; FileWrite writes text
// unchanged but for the same CR LF. For the rare lines of a file: the lines
// that make up nearly all of a file append their numbers to the sink
// directly. Write errors are the sink's.
void FilePrintf(TextSink* sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
void FileWrite(TextSink* sink, const char* text);
void FileWrite(TextSink* sink, const std::string& text);

// While alive, the calling thread formats and scans numbers in the POSIX
// locale ("." as decimal point), e.g. around sscanf.
class PosixNumbers {
 public:
  PosixNumbers();
  ~PosixNumbers();
  PosixNumbers(const PosixNumbers&) = delete;
  PosixNumbers& operator=(const PosixNumbers&) = delete;

 private:
  void* previous_;
};
