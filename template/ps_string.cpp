/*
 * Makes the body of a PostScript string from UTF-8 text. Pure ASCII is only escaped; other text is
 * decoded character by character into Latin-1 octal escapes, with '?' for what Latin-1 cannot
 * hold, and the result is flagged latin1.
 */
#include "template/ps_string.h"

#include <cstdio>

namespace {

bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// An unescaped parenthesis or backslash could end the string early or change its meaning.
void AppendEscapedAscii(std::string& body, char c) {
  if (c == '\\' || c == '(' || c == ')') body += '\\';
  body += c;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one UTF-8 character at text[at]. Returns its length in bytes and the
// code point, or 0 when the bytes there are not a valid (shortest-form,
// non-surrogate) encoding.
std::size_t DecodeUtf8(const std::string& text, std::size_t at, unsigned long* code) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  unsigned long value;
  unsigned long least;
  // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(c)) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  // The lead byte alone does not rule out overlong three- and four-byte forms, surrogates or
  // values past 0x10FFFF.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

std::string Latin1Body(const std::string& text) {
  std::string body;
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      AppendEscapedAscii(body, text[at]);
      ++at;
      continue;
    }
    unsigned long code = 0;
    const std::size_t length = DecodeUtf8(text, at, &code);
    if (length == 0 || code > 0xFF) {
      body += '?';
    } else {
      char octal[5];
      // Three digits are always written, so a digit that follows in the text is not read as part
      // of the escape: C3 A9 decodes to 0xE9 and becomes \351.
      std::snprintf(octal, sizeof octal, "\\%03lo", code);
      body += octal;
    }
    // An invalid byte is skipped alone, so decoding can resume at the next one.
    at += length == 0 ? 1 : length;
  }
  return body;
}

}  // namespace

PSStringText EncodePSString(const std::string& text) {
  PSStringText result;
  if (IsAscii(text)) {
    for (char c : text) AppendEscapedAscii(result.body, c);
  } else {
    result.body = Latin1Body(text);
    result.latin1 = true;
  }
  return result;
}
