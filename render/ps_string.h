// Text placed inside a PostScript string literal "( ... )".
#pragma once

#include <string>

struct PSStringText {
  std::string body;     // what goes between the parentheses
  bool latin1 = false;  // body holds Latin-1 codes: show it in a Latin-1 font
};

// Escapes text so that it always forms exactly one PostScript string: each
// backslash, "(" and ")" gets a backslash in front. All-ASCII text is kept
// byte for byte otherwise. Text with other bytes is read as UTF-8 and written
// as Latin-1 with octal escapes (\374 for u-umlaut); a character outside
// Latin-1 and each byte that is not valid UTF-8 become "?".
PSStringText EncodePSString(const std::string& text);

// True when EncodePSString shows every character of text (a byte that is not
// valid UTF-8 aside).
bool Latin1Prints(const std::string& text);
