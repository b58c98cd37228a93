/*
 * Escapes UTF-8 text for use between "(" and ")" in one pass. EncodingPrints walks the string in
 * the same steps without writing, so the two must stay alike.
 */
#include "render/literal_string.h"

#include "output/file_text.h"
#include "output/utf8_text.h"

LiteralString EncodeLiteralString(const std::string& utf8, FontEncoding encoding) {
  LiteralString text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    ++text.characters;
    const char c = utf8[at];
    const unsigned char byte = static_cast<unsigned char>(c);
    // The escape has three octal digits even for small codes, so that a digit after it is not read
    // into it: a tab and then "1" give \0111.
    if (byte < 0x20 || byte == 0x7F) {
      // A pasted tab or line end must not break the file's lines.
      text.body += FormatText("\\%03o", byte);
      ++at;
      continue;
    }
    if (byte < 0x80) {
      if (c == '\\' || c == '(' || c == ')') text.body += '\\';
      text.body += c;
      ++at;
      continue;
    }
    unsigned long code = 0;
    const std::size_t length = DecodeUtf8(utf8, at, &code);
    const int encoded = length == 0 ? 0 : encoding(code);
    text.body += encoded == 0 ? std::string("?") : FormatText("\\%03o", encoded);
    // A length of 0 means a byte that does not decode; stepping over that one byte keeps the loop
    // moving.
    at += length == 0 ? 1 : length;
  }
  return text;
}

bool EncodingPrints(const std::string& utf8, FontEncoding encoding) {
  for (std::size_t at = 0; at < utf8.size();) {
    unsigned long code = 0;
    const std::size_t length =
        static_cast<unsigned char>(utf8[at]) < 0x80 ? 0 : DecodeUtf8(utf8, at, &code);
    if (length > 0 && encoding(code) == 0) return false;
    at += length == 0 ? 1 : length;
  }
  return true;
}
