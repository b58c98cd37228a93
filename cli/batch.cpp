#include "cli/batch.h"

#include <cstddef>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Inside double quotes a backslash escapes only these.
bool EscapedInDoubleQuotes(char c) { return std::strchr("\"\\$`", c) != nullptr && c != '\0'; }

}  // namespace

std::string SplitJobLine(const std::string& line, std::vector<std::string>* words) {
  words->clear();
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i >= n || line[i] == '#') break;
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
    words->push_back(word);
  }
  return std::string();
}
