#include "output/file_text.h"

#include <clocale>
#include <cstdarg>
#include <locale.h>
#include <vector>

namespace {

locale_t PosixLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

std::string VFormat(const char* format, va_list args) {
  PosixNumbers posix;
  char small[512];
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (length < 0) return std::string();
  if (static_cast<std::size_t>(length) < sizeof small) return std::string(small, length);
  std::vector<char> large(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(large.data(), large.size(), format, args);
  return std::string(large.data(), length);
}

void WriteWithCrLf(std::FILE* file, const char* text, std::size_t length) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] != '\n') continue;
    std::fwrite(text + start, 1, i - start, file);
    std::fwrite("\r\n", 1, 2, file);
    start = i + 1;
  }
  std::fwrite(text + start, 1, length - start, file);
}

}  // namespace

PosixNumbers::PosixNumbers() : previous_(uselocale(PosixLocale())) {}
PosixNumbers::~PosixNumbers() { uselocale(static_cast<locale_t>(previous_)); }

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VFormat(format, args);
  va_end(args);
  return text;
}

void FilePrintf(std::FILE* file, const char* format, ...) {
  // Lines are short: format on the stack and fall back to the heap only for
  // the rare long text (a long title).
  va_list args;
  va_start(args, format);
  char small[512];
  int length;
  {
    PosixNumbers posix;
    va_list copy;
    va_copy(copy, args);
    length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
  }
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
    WriteWithCrLf(file, small, static_cast<std::size_t>(length));
  } else if (length >= 0) {
    const std::string text = VFormat(format, args);
    WriteWithCrLf(file, text.data(), text.size());
  }
  va_end(args);
}

void FileWrite(std::FILE* file, const char* text) {
  WriteWithCrLf(file, text, std::char_traits<char>::length(text));
}

void FileWrite(std::FILE* file, const std::string& text) {
  WriteWithCrLf(file, text.data(), text.size());
}
