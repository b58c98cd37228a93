// Reading a batch file's lines, and splitting a line into words as a POSIX
// shell does, without a shell.
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The lines of bytes as "N:text" or "N!refusal", one per line.
std::string LinesOf(const std::string& bytes) {
  // The length goes in separately, so a NUL inside the bytes reaches the reader instead of ending
  // the input. The const_cast is sound because "rb" only reads the buffer.
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) return "no stream";
  std::vector<BatchLine> lines;
  const bool read = ReadBatchLines(file, &lines);
  std::fclose(file);
  // A failed read puts its own line first and still shows the lines gathered before it; no case
  // below expects that text, so such a failure shows up as a mismatch.
  std::string shown = read ? "" : "read error\n";
  for (const BatchLine& line : lines)
    shown += std::to_string(line.number) +
             (line.refusal.empty() ? ":" + line.text : "!" + line.refusal) + "\n";
  return shown;
}

TEST(Batch, ReadsEveryLineEndAndRefusesWhatCutsALine) {
  // One byte over the limit: 65537 x's are refused, while the case of 65536 y's is taken whole.
  const std::string longLine(kMostBatchLineBytes + 1, 'x');
  const struct {
    const char* what;
    // A std::string, since a plain literal would stop at the NUL: the length 6 keeps a, NUL, b,
    // LF, c, LF. The byte-order mark is a literal apart from the "a" after it, because \xBF would
    // otherwise take the a as another hex digit.
    std::string bytes;
    // In "\n\r\r\n" the LF, the first CR and the CR LF end one line each, giving three. A last
    // line without an end still counts, but an end at the very end opens no further line.
    std::string lines;
  } cases[] = {
      {"LF, CR LF and CR each end a line", "a\nb\r\nc\rd", "1:a\n2:b\n3:c\n4:d\n"},
      {"empty lines count, CR CR is two", "\n\r\r\n", "1:\n2:\n3:\n"},
      {"a byte-order mark at the start is skipped", "\xEF\xBB\xBF" "a\n\xEF\xBB\xBF",
       "1:a\n2:\xEF\xBB\xBF\n"},
      {"a NUL refuses its line only", std::string("a\0b\nc\n", 6),
       "1!the line holds a NUL byte\n2:c\n"},
      {"an over-long line is refused, the next read", longLine + "\nc",
       "1!the line is longer than 65536 bytes\n2:c\n"},
      {"a line of the longest length is taken", std::string(kMostBatchLineBytes, 'y'),
       "1:" + std::string(kMostBatchLineBytes, 'y') + "\n"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.what;
}

TEST(Batch, SplitsLikeAShell) {
  const struct {
    const char* what;
    std::string line;
    std::vector<std::string> words;
  } cases[] = {
      {"plain words, runs of blanks and tabs", "catenary  --length\t1200 ", {"catenary", "--length", "1200"}},
      {"single quotes keep blanks and backslashes", "--title 'Kiln \\ arch'", {"--title", "Kiln \\ arch"}},
      {"double quotes keep single quotes; \\\" and \\\\ escape", "--title \"it's \\\"A\\\" \\\\ \\n\"",
       {"--title", "it's \"A\" \\ \\n"}},
      {"quotes join with the text around them", "-o a'b c'\"d\"e", {"-o", "ab cde"}},
      {"a backslash keeps the next character", "--title Kiln\\ arch\\'s", {"--title", "Kiln arch's"}},
      {"an empty quoted word is a word", "--title ''", {"--title", ""}},
      {"a comment ends the line", "cycloid # the start values", {"cycloid"}},
      {"a # inside a word is text", "--title a#b", {"--title", "a#b"}},
      {"nothing but a comment", "  # cycloid", {}},
      {"blank", " \t ", {}},
      {"no variables, globs or commands", "$HOME * `ls` $(ls)", {"$HOME", "*", "`ls`", "$(ls)"}},
  };
  for (const auto& c : cases) {
    // Starts non-empty to show that the split replaces old contents; the blank and comment-only
    // lines must leave it empty.
    std::vector<std::string> words{"left over"};
    EXPECT_EQ(SplitJobLine(c.line, &words), "") << c.what;
    EXPECT_EQ(words, c.words) << c.what;
  }
}

// In the third case the \" is an escaped quote, so the string it sits in is still open at the end
// of the line.
TEST(Batch, RefusesUnfinishedQuotesAndEscapes) {
  const struct {
    std::string line;
    const char* error;
  } cases[] = {
      {"--title 'Kiln arch", "unterminated single quote"},
      {"--title \"Kiln arch", "unterminated double quote"},
      {"--title \"Kiln \\\"", "unterminated double quote"},
      {"--title Kiln\\", "backslash at the end of the line"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    // Only the message is compared; what a refused line leaves in words is not pinned down.
    EXPECT_EQ(SplitJobLine(c.line, &words), c.error) << c.line;
  }
}

}  // namespace
