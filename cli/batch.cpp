/*
 * Turns a batch file into numbered lines, and one line into argument words. ReadBatchLines passes
 * each byte to AddByte, which keeps the text or sets a refusal. A refused or empty line is still
 * pushed, so numbers match the file. SplitJobLine works on one line's text alone and reports bad
 * quoting as its result.
 */
#include "cli/batch.h"

#include <cstddef>
#include <cstring>

#include "output/file_text.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Inside double quotes a backslash escapes only these.
bool EscapedInDoubleQuotes(char c) { return std::strchr("\"\\$`", c) != nullptr && c != '\0'; }

// Adds one byte to the line being read, or marks it refused.
void AddByte(BatchLine* line, char c, std::size_t* length) {
  ++*length;
  if (!line->refusal.empty()) return;
  if (c == '\0') {
    line->refusal = "the line holds a NUL byte";
  } else if (*length > kMostBatchLineBytes) {
    line->refusal = FormatText("the line is longer than %zu bytes", kMostBatchLineBytes);
  } else {
    line->text += c;
    return;
  }
  line->text.clear();
}

}  // namespace

bool ReadBatchLines(std::FILE* file, std::vector<BatchLine>* lines) {
  lines->clear();
  BatchLine line;
  line.number = 1;
  std::size_t length = 0;  // bytes of the line so far, its end not counted
  const auto endLine = [&] {
    if (line.number == 1 && line.text.rfind(kByteOrderMark, 0) == 0)
      line.text.erase(0, sizeof kByteOrderMark - 1);
    lines->push_back(line);
    line = BatchLine();
    line.number = static_cast<long>(lines->size()) + 1;
    length = 0;
  };
  // Bounded by the file's length.
  for (int c; (c = std::getc(file)) != EOF;) {
    if (c == '\r') {
      // One byte of lookahead makes CR LF a single line end; any other byte goes back for the next
      // turn.
      const int next = std::getc(file);
      if (next != '\n' && next != EOF) std::ungetc(next, file);
      endLine();
    } else if (c == '\n') {
      endLine();
    } else {
      AddByte(&line, static_cast<char>(c), &length);
    }
  }
  // The length decides here, not the text, which is empty for a refused line.
  if (length > 0) endLine();
  return std::ferror(file) == 0;
}

std::string SplitJobLine(const std::string& line, std::vector<std::string>* words) {
  words->clear();
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i >= n || line[i] == '#') break;
    // Quoted and bare pieces that touch join into one word: a'b c'"d" gives "ab cd".
    std::string word;
    while (i < n && !IsBlank(line[i])) {
      const char c = line[i];
      if (c == '\'') {
        const std::size_t close = line.find('\'', i + 1);
        if (close == std::string::npos) return "unterminated single quote";
        word.append(line, i + 1, close - i - 1);
        i = close + 1;
      } else if (c == '"') {
        ++i;
        while (i < n && line[i] != '"') {
          // Before another character the backslash stays: "a\nb" keeps all four bytes, "a\$b"
          // gives a$b.
          if (line[i] == '\\' && i + 1 < n && EscapedInDoubleQuotes(line[i + 1])) ++i;
          word += line[i++];
        }
        if (i >= n) return "unterminated double quote";
        ++i;
      } else if (c == '\\') {
        if (i + 1 >= n) return "backslash at the end of the line";
        word += line[i + 1];
        i += 2;
      } else {
        word += c;
        ++i;
      }
    }
    // A pair of empty quotes arrives here too, as an empty word.
    words->push_back(word);
  }
  return std::string();
}
