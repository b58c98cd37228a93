// The body of a PostScript or PDF literal string "( ... )" that shows UTF-8
// text (as FLTK gives it) in a font with a one-byte encoding.
#pragma once

#include <cstddef>
#include <string>

struct LiteralString {
  std::string body;    // what goes between "(" and ")"
  int characters = 0;  // characters shown, for centring estimates
};

// Code of a non-ASCII code point in a font encoding, or 0 when it has none.
using FontEncoding = int (*)(unsigned long codePoint);

// ASCII bytes stay as they are, with a backslash before each "\", "(" and ")",
// so any text forms exactly one string; control characters (a pasted tab or
// line end) are written as octal escapes. Other characters become the octal
// escape of their code in `encoding` (\374); a character the encoding lacks,
// and each byte that is not part of valid UTF-8, becomes "?". Each character
// and each such byte counts as one character.
LiteralString EncodeLiteralString(const std::string& utf8, FontEncoding encoding);

// True when `encoding` has a code for every character of utf8 that is not
// ASCII, so that EncodeLiteralString writes no "?" but for the bytes that
// are not valid UTF-8.
bool EncodingPrints(const std::string& utf8, FontEncoding encoding);
