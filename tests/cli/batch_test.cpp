// Splitting a batch line into words as a POSIX shell does, without a shell.
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    std::vector<std::string> words{"left over"};
    EXPECT_EQ(SplitJobLine(c.line, &words), "") << c.what;
    EXPECT_EQ(words, c.words) << c.what;
  }
}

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
    EXPECT_EQ(SplitJobLine(c.line, &words), c.error) << c.line;
  }
}

}  // namespace
