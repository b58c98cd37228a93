#include "files/pdf_text.h"

#include "files/file_text.h"

namespace {

// Unicode code points of the MacRoman codes 128 to 255 as PDF's
// MacRomanEncoding defines them; 0 where it has no character (the
// mathematical symbols and the Apple logo of the Mac character set).
constexpr unsigned short kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 128
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 136
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 144
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 152
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // 160
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0,      0x00C6, 0x00D8,  // 168
    0,      0x00B1, 0,      0,      0x00A5, 0x00B5, 0,      0,       // 176
    0,      0,      0,      0x00AA, 0x00BA, 0,      0x00E6, 0x00F8,  // 184
    0x00BF, 0x00A1, 0x00AC, 0,      0x0192, 0,      0,      0x00AB,  // 192
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // 200
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0,       // 208
    0x00FF, 0x0178, 0x2044, 0x00A4, 0x2039, 0x203A, 0xFB01, 0xFB02,  // 216
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // 224
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // 232
    0,      0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // 240
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // 248
};

// MacRoman code of a non-ASCII code point, or 0 when the encoding lacks it.
int MacRomanCode(unsigned long code) {
  for (int i = 0; i < 128; ++i) {
    if (kMacRomanHigh[i] == code) return 128 + i;
  }
  return 0;
}

// Length of the valid UTF-8 character at text[at] (2 to 4 bytes: shortest
// form, no surrogate, at most U+10FFFF) and its code point; 0 when the bytes
// there are not one.
std::size_t DecodeUtf8(const std::string& text, std::size_t at, unsigned long* code) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  unsigned long value = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

}  // namespace

PDFStringText MacRomanPDFString(const std::string& utf8) {
  PDFStringText text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    ++text.characters;
    const char c = utf8[at];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (c == '\\' || c == '(' || c == ')') text.body += '\\';
      text.body += c;
      ++at;
      continue;
    }
    unsigned long code = 0;
    const std::size_t length = DecodeUtf8(utf8, at, &code);
    const int macRoman = length == 0 ? 0 : MacRomanCode(code);
    text.body += macRoman == 0 ? std::string("?") : FormatText("\\%03o", macRoman);
    at += length == 0 ? 1 : length;
  }
  return text;
}
