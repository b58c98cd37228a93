// The text sink under every writer. Bytes are appended to a 64 KiB buffer of
// the sink's own and reach the file only in whole-buffer writes, so a line
// costs no call into the C library. Append turns each "\n" into CR LF, the
// line end of every file this program writes, as it copies the text; numbers
// are formatted straight into the buffer (output/number_format.h), with no
// locale involved.
//
// Errors are sticky: after the first failed write, seek or read nothing more
// reaches the file, appends still count in SinkOffset, and FlushSink returns
// false. The sink does not own the file: the caller opens it (for example an
// OutputFile, whose safe save then closes and renames it) and calls
// FlushSink before closing it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

#include "output/number_format.h"

constexpr std::size_t kTextSinkBufferSize = 64 * 1024;

// The record holds its buffer: about 64 KiB, so writers keep it in static
// storage or on the heap rather than in a deep stack.
struct TextSink {
  std::FILE* file = nullptr;  // null: every write fails
  char buffer[kTextSinkBufferSize];
  std::size_t used = 0;    // bytes at the start of buffer not yet in the file
  long long flushed = 0;   // bytes handed to the file since the start
  long fileStart = -1;     // file position of the sink's first byte; -1: not seekable
  bool failed = false;
};

// Starts the sink on an open file at its current position: empty buffer,
// offset 0, no error. A null file gives a sink that has failed.
void StartTextSink(TextSink& sink, std::FILE* file);
// A sink on the heap, started on file: the one a writer holds for a file.
std::unique_ptr<TextSink> NewTextSink(std::FILE* file);

// Appends text, each "\n" written as "\r\n" (so "\r\n" becomes "\r\r\n", as
// with FileWrite). Inline, below.
void Append(TextSink& sink, std::string_view text);
// Appends bytes unchanged.
void AppendRaw(TextSink& sink, std::string_view bytes);

// Append the bytes of the output/number_format.h functions: printf's
// "%<width>.<precision>f" (inline, below), "%<width>lld" / "%0<width>lld",
// "%g"; a number that rounds to zero written without a minus sign, as every
// file writes it (SignlessWhenZero).
void AppendFixed(TextSink& sink, double value, int width, int precision);
void AppendInt(TextSink& sink, long long value, int width, bool zeroPad);
void AppendGeneral(TextSink& sink, double value);

// A line built in place, for the lines that make up nearly all of a file:
// BeginInPlace gives room for `size` bytes (at most kTextSinkBufferSize)
// after the bytes appended, draining the buffer first where it has less;
// the writer puts bytes there unchanged (line ends as CR LF already) and
// then calls EndInPlace with the end of what it put. Bytes of the room past
// that end are not appended. Inline, below.
char* BeginInPlace(TextSink& sink, std::size_t size);
void EndInPlace(TextSink& sink, const char* end);

// Bytes appended since the start (CR LF counts two), i.e. the offset the next
// byte will have in the file relative to where the sink started; PDF object
// offsets are taken from it.
long long SinkOffset(const TextSink& sink);

// The bytes appended from `offset` on (as SinkOffset gave it), when all of
// them are still in the buffer; an empty view when part of them has reached
// the file already, or `offset` is not one of those bytes. The view lasts
// until the next append. A drawing that repeats takes its bytes from here.
std::string_view AppendedSince(const TextSink& sink, long long offset);

// Writes the buffer to the file and flushes the file's own buffer. Returns
// true when every byte so far reached the operating system without error.
bool FlushSink(TextSink& sink);

// Replaces the `length` bytes appended at `offset` by `bytes` (unchanged, no
// CR LF conversion); when `bytes` is longer, everything appended after the
// replaced range moves forward and the offset grows by the difference. This
// is how a PDF stream's /Length is filled in, and widened, once the stream's
// size is known. Bytes still in the buffer are changed in place; bytes
// already in the file are rewritten there (seek, read, write, then back to
// the end), which needs a seekable file opened for reading and writing.
// Returns false, and the sink has failed, when the range lies outside what
// was appended, `bytes` is shorter than `length`, or the file cannot be
// rewritten.
bool ReplaceAppended(TextSink& sink, long long offset, std::size_t length, std::string_view bytes);

// Append, AppendFixed and the line in place are inline: the lines that make up nearly all of a
// file are a few short pieces each, and a call per piece costs more than
// its copy.
namespace text_sink_detail {
// Hands the buffer to the file (see the error rule above).
void Drain(TextSink& sink);
// Append for a text that may not fit the buffer's free room.
void AppendAcrossBuffers(TextSink& sink, std::string_view text);
}  // namespace text_sink_detail

inline void Append(TextSink& sink, std::string_view text) {
  // Room for twice the text holds it whatever its line ends.
  if (2 * text.size() > kTextSinkBufferSize - sink.used) {
    text_sink_detail::AppendAcrossBuffers(sink, text);
    return;
  }
  char* out = sink.buffer + sink.used;
  for (const char c : text) {
    if (c == '\n') *out++ = '\r';
    *out++ = c;
  }
  sink.used = static_cast<std::size_t>(out - sink.buffer);
}

inline char* BeginInPlace(TextSink& sink, std::size_t size) {
  if (kTextSinkBufferSize - sink.used < size) text_sink_detail::Drain(sink);
  return sink.buffer + sink.used;
}

inline void EndInPlace(TextSink& sink, const char* end) {
  sink.used = static_cast<std::size_t>(end - sink.buffer);
}

inline void AppendFixed(TextSink& sink, double value, int width, int precision) {
  static_assert(kTextSinkBufferSize >= kMaxNumberChars, "a number always fits an empty buffer");
  EndInPlace(sink, AppendFileFixed(BeginInPlace(sink, kMaxNumberChars), value, width, precision));
}
