/*
 * Collects appended bytes in a buffer, writes them to a C file as it fills, and lets bytes already
 * appended be replaced later. Offsets count from where the sink started, across flushed and
 * waiting bytes, so a caller can note SinkOffset, go on appending and then pass that offset to
 * ReplaceAppended. That call edits the buffer if the range and its growth fit there, and otherwise
 * drains it and rewrites the file. StartTextSink comes first and FlushSink last; a failure in
 * between sets a flag that stays set.
 */
#include "output/text_sink.h"

#include <algorithm>
#include <cstring>

#include "output/number_format.h"

namespace {

using text_sink_detail::Drain;

std::size_t FreeRoom(const TextSink& sink) { return kTextSinkBufferSize - sink.used; }

// Ends on a failed sink too, since Drain empties the buffer whether or not the write worked.
void PutBytes(TextSink& sink, const char* bytes, std::size_t size) {
  while (size > 0) {
    if (FreeRoom(sink) == 0) Drain(sink);
    const std::size_t part = std::min(size, FreeRoom(sink));
    std::memcpy(sink.buffer + sink.used, bytes, part);
    sink.used += part;
    bytes += part;
    size -= part;
  }
}

char* End(TextSink& sink) { return sink.buffer + sink.used; }

bool Fail(TextSink& sink) {
  sink.failed = true;
  return false;
}

bool SeekTo(TextSink& sink, long long offset) {
  return std::fseek(sink.file, sink.fileStart + static_cast<long>(offset), SEEK_SET) == 0;
}

// Moves the file's bytes [from, end) forward by `by`, last chunk first so
// that nothing is overwritten before it has been read. The buffer is empty
// here and serves as the chunk.
bool MoveFileBytesForward(TextSink& sink, long long from, long long end, long long by) {
  long long position = end;
  while (position > from) {
    const std::size_t size = static_cast<std::size_t>(
        std::min(static_cast<long long>(kTextSinkBufferSize), position - from));
    position -= static_cast<long long>(size);
    if (!SeekTo(sink, position) || std::fread(sink.buffer, 1, size, sink.file) != size) return false;
    // C also requires a seek between reading and writing one stream. Moving bytes 0 to 69999 by 1
    // takes 4464 to 69999 first, then 0 to 4463.
    if (!SeekTo(sink, position + by) || std::fwrite(sink.buffer, 1, size, sink.file) != size)
      return false;
  }
  return true;
}

void ReplaceInBuffer(TextSink& sink, long long offset, std::size_t length, std::string_view bytes) {
  char* start = sink.buffer + (offset - sink.flushed);
  const std::size_t tail = static_cast<std::size_t>(End(sink) - (start + length));
  // The tail moves before the copy, which would otherwise overwrite its first bytes; memmove,
  // because its old and new places may overlap. The caller has checked that the growth fits.
  std::memmove(start + bytes.size(), start + length, tail);
  std::memcpy(start, bytes.data(), bytes.size());
  sink.used += bytes.size() - length;
}

bool ReplaceInFile(TextSink& sink, long long offset, std::size_t length, std::string_view bytes) {
  // Once drained, the whole range is in the file, so a range that starts there and ends in the
  // buffer needs no case of its own.
  Drain(sink);
  if (sink.failed || sink.fileStart < 0) return Fail(sink);
  const long long growth = static_cast<long long>(bytes.size() - length);
  // A replacement of equal size skips the move. The last seek returns to the file's end, where the
  // next Drain has to write.
  const bool replaced =
      (growth == 0 ||
       MoveFileBytesForward(sink, offset + static_cast<long long>(length), sink.flushed, growth)) &&
      SeekTo(sink, offset) && std::fwrite(bytes.data(), 1, bytes.size(), sink.file) == bytes.size() &&
      std::fseek(sink.file, 0, SEEK_END) == 0;
  if (!replaced) return Fail(sink);
  sink.flushed += growth;
  return true;
}

}  // namespace

namespace text_sink_detail {

// Hands the buffer to the file. After a failure the bytes are dropped but
// still counted, so that offsets stay consistent.
void Drain(TextSink& sink) {
  if (sink.used == 0) return;
  if (!sink.failed &&
      (sink.file == nullptr || std::fwrite(sink.buffer, 1, sink.used, sink.file) != sink.used))
    sink.failed = true;
  sink.flushed += static_cast<long long>(sink.used);
  sink.used = 0;
}

// Line by line, draining the buffer where it fills up.
void AppendAcrossBuffers(TextSink& sink, std::string_view text) {
  const char* next = text.data();
  const char* const end = next + text.size();
  while (next < end) {
    const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
    const char* lineEnd = found == nullptr ? end : static_cast<const char*>(found);
    PutBytes(sink, next, static_cast<std::size_t>(lineEnd - next));
    if (lineEnd == end) return;
    PutBytes(sink, "\r\n", 2);
    next = lineEnd + 1;
  }
}

}  // namespace text_sink_detail

void StartTextSink(TextSink& sink, std::FILE* file) {
  sink.file = file;
  sink.used = 0;
  sink.flushed = 0;
  // On a pipe ftell gives -1: appends still work, and only a replacement that must go through the
  // file fails.
  sink.fileStart = file == nullptr ? -1 : std::ftell(file);
  sink.failed = file == nullptr;
}

std::unique_ptr<TextSink> NewTextSink(std::FILE* file) {
  // Default-initialized: the buffer is not cleared, only ever written first.
  std::unique_ptr<TextSink> sink(new TextSink);
  StartTextSink(*sink, file);
  return sink;
}

void AppendRaw(TextSink& sink, std::string_view bytes) { PutBytes(sink, bytes.data(), bytes.size()); }

void AppendInt(TextSink& sink, long long value, int width, bool zeroPad) {
  EndInPlace(sink, AppendInt(BeginInPlace(sink, kMaxNumberChars), value, width, zeroPad));
}

void AppendGeneral(TextSink& sink, double value) {
  // + 0.0: "%g" of -0 would be "-0".
  EndInPlace(sink, AppendGeneral(BeginInPlace(sink, kMaxNumberChars), value + 0.0));
}

long long SinkOffset(const TextSink& sink) {
  return sink.flushed + static_cast<long long>(sink.used);
}

std::string_view AppendedSince(const TextSink& sink, long long offset) {
  // With 65536 bytes flushed and 100 in the buffer, offset 65600 gives the last 36 bytes and
  // offset 65000 an empty view.
  if (offset < sink.flushed || offset > SinkOffset(sink)) return {};
  const std::size_t start = static_cast<std::size_t>(offset - sink.flushed);
  return std::string_view(sink.buffer + start, sink.used - start);
}

bool FlushSink(TextSink& sink) {
  // Drain reaches only the C library's buffer; the fflush below passes the bytes on and may be the
  // first to report a full disk.
  Drain(sink);
  if (!sink.failed &&
      (sink.file == nullptr || std::fflush(sink.file) != 0 || std::ferror(sink.file) != 0))
    sink.failed = true;
  return !sink.failed;
}

bool ReplaceAppended(TextSink& sink, long long offset, std::size_t length, std::string_view bytes) {
  if (sink.failed) return false;
  const long long end = SinkOffset(sink);
  if (offset < 0 || bytes.size() < length || offset > end ||
      static_cast<long long>(length) > end - offset)
    return Fail(sink);
  if (bytes.empty()) return true;  // length is 0 too: nothing changes
  // Cannot wrap, as shorter bytes were refused above. Growth beyond the free room goes through the
  // file even when the range is still in the buffer.
  const std::size_t growth = bytes.size() - length;
  if (offset >= sink.flushed && growth <= FreeRoom(sink)) {
    ReplaceInBuffer(sink, offset, length, bytes);
    return true;
  }
  return ReplaceInFile(sink, offset, length, bytes);
}
