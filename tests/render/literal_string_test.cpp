/*
 * Passes UTF-8 texts and a small encoding function to EncodeLiteralString and compares the escaped
 * body and the character count it returns with a table.
 */
#include "render/literal_string.h"

#include <gtest/gtest.h>

namespace {

// An encoding returns a character's byte, or 0 when it has none, which comes out as a question
// mark.
int Latin1(unsigned long code) { return code <= 0xFF ? static_cast<int>(code) : 0; }
int NoCharacters(unsigned long) { return 0; }

TEST(LiteralString, EscapesAndEncodings) {
  const struct {
    const char* what;
    std::string text;
    FontEncoding encoding;
    std::string body;
    // Counts characters, not bytes of the body: \374 counts as one. The valid three-byte euro sign
    // gives one question mark, while the three bytes of a surrogate, being malformed, give one
    // each.
    int characters;
  } cases[] = {
      {"plain ASCII stays", "Arch 1", Latin1, "Arch 1", 6},
      {"string delimiters and backslash", "a(b)\\c", Latin1, "a\\(b\\)\\\\c", 6},
      {"pasted tab and line ends", "a\tb\r\nc", Latin1, "a\\011b\\015\\012c", 6},
      {"DEL", "x\x7F", Latin1, "x\\177", 2},
      {"u umlaut in Latin-1", "T\xC3\xBCr", Latin1, "T\\374r", 3},
      {"euro sign lacking in Latin-1", "\xE2\x82\xAC" "5", Latin1, "?5", 2},
      {"an encoding without the character", "\xC3\xA9", NoCharacters, "?", 1},
      {"a lone continuation byte", "a\x80" "b", Latin1, "a?b", 3},
      {"a cut-off two-byte character", "a\xC3", Latin1, "a?", 2},
      {"an overlong encoding of /", "\xC0\xAF", Latin1, "??", 2},
      {"a surrogate", "\xED\xA0\x80", Latin1, "???", 3},
  };
  for (const auto& c : cases) {
    const LiteralString encoded = EncodeLiteralString(c.text, c.encoding);
    EXPECT_EQ(encoded.body, c.body) << c.what;
    EXPECT_EQ(encoded.characters, c.characters) << c.what;
  }
}

}  // namespace
