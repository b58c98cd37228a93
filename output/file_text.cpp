#include "output/file_text.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <string_view>

#include "output/text_sink.h"

namespace {

// Lines and status texts are short: they are formatted on the stack, and only
// the rare long text (a long title) goes to the heap.
constexpr std::size_t kShortText = 512;

locale_t PosixLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// The printf-style text in the POSIX locale: in `shortText` when it fits,
// else in `longText`. Empty after a format error.
std::string_view FormatInto(char (&shortText)[kShortText], std::string& longText,
                            const char* format, va_list args) {
  PosixNumbers posix;
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(shortText, sizeof shortText, format, copy);
  va_end(copy);
  if (length < 0) return std::string_view();
  const std::size_t size = static_cast<std::size_t>(length);
  if (size < sizeof shortText) return std::string_view(shortText, size);
  longText.resize(size + 1);
  std::vsnprintf(&longText[0], longText.size(), format, args);
  longText.resize(size);
  return longText;
}

}  // namespace

PosixNumbers::PosixNumbers() : previous_(uselocale(PosixLocale())) {}
PosixNumbers::~PosixNumbers() { uselocale(static_cast<locale_t>(previous_)); }

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char shortText[kShortText];
  std::string longText;
  const std::string_view text = FormatInto(shortText, longText, format, args);
  va_end(args);
  return std::string(text);
}

std::string CutForMessage(const std::string& word, std::size_t most) {
  if (word.size() <= most) return word;
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
  return word.substr(0, end) + "...";
}

void FilePrintf(TextSink* sink, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char shortText[kShortText];
  std::string longText;
  Append(*sink, FormatInto(shortText, longText, format, args));
  va_end(args);
}

void FileWrite(TextSink* sink, const char* text) { Append(*sink, text); }

void FileWrite(TextSink* sink, const std::string& text) { Append(*sink, text); }
