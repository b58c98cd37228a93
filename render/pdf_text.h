// Text for the PDF pages' Helvetica font, whose encoding is MacRoman: the
// title arrives as UTF-8 from the window and has to become MacRoman codes.
#pragma once

#include <string>

struct PDFStringText {
  std::string body;    // what goes between "(" and ")" of a PDF literal string
  int characters = 0;  // characters shown, for centring estimates
};

// The body of a PDF literal string that shows `utf8` in a MacRoman font.
// ASCII bytes stay as they are, with a backslash before each "\", "(" and
// ")". Other characters become their MacRoman code as an octal escape (u
// with diaeresis is \237); a character that the encoding lacks, and each byte
// that is not part of valid UTF-8, becomes "?". Every character and every
// such byte counts as one character.
PDFStringText MacRomanPDFString(const std::string& utf8);

// True when MacRomanPDFString shows every character of utf8 (a byte that is
// not valid UTF-8 aside).
bool MacRomanPrints(const std::string& utf8);
