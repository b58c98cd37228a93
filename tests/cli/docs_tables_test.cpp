// The docs name the formats of the format table, in its order: the README's
// and the help page's format tables, the manual page's and the usage text's
// --format; and every extension the command line takes from -o.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "request/output_formats.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;

std::string Doc(const std::string& name) {
  return ReadWholeFile(std::string(DIDOVAVUZ_SOURCE_DIR) + "/" + name);
}

std::vector<std::string> Labels() {
  std::vector<std::string> labels;
  for (const FormatRow& row : FormatRows()) labels.push_back(row.label);
  return labels;
}

std::string Names(const char* separator) {
  std::string names;
  for (const FormatRow& row : FormatRows())
    names += (names.empty() ? "" : separator) + std::string(row.name);
  return names;
}

// The first cell of each line of text that matches `row` after `from`, up to
// the first line that does not.
std::vector<std::string> FirstCells(const std::string& text, const std::string& from,
                                    const std::regex& row) {
  std::vector<std::string> cells;
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return cells;
  const std::string rest = text.substr(start);
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), row); it != std::sregex_iterator();
       ++it)
    cells.push_back((*it)[1]);
  return cells;
}

TEST(DocsTables, EveryFormatTableListsTheRowsInOrder) {
  const std::string readme = Doc("README.md");
  EXPECT_EQ(FirstCells(readme, "| Format | Content |", std::regex("\\n\\| ([A-Za-z]+) \\|")),
            Labels());
  const std::string help = Doc("docs/help.html");
  const std::string table = help.substr(help.find("<h2>The formats</h2>"),
                                        help.find("</table>", help.find("<h2>The formats</h2>")) -
                                            help.find("<h2>The formats</h2>"));
  EXPECT_EQ(FirstCells(table, "<tr><th>Format", std::regex("<tr><td>([A-Za-z]+)</td>")), Labels());
}

TEST(DocsTables, TheFormatOptionNamesEveryFormat) {
  const std::string man = Doc("docs/didovavuz-cli.1");
  EXPECT_NE(man.find(".BR \\-\\-format \" " + Names("|") + "\""), std::string::npos);
  EXPECT_NE(std::string(UsageText()).find("  --format " + Names("|") + "\n"), std::string::npos);
  for (const FormatRow& row : FormatRows()) {
    EXPECT_NE(man.find(std::string(".") + row.extension), std::string::npos) << row.extension;
    const ParsedCommandLine parsed = ParseCommandLine({"cycloid", "-o", std::string("arch.") + row.extension});
    EXPECT_EQ(parsed.usageError, "") << row.extension;
    EXPECT_EQ(parsed.job.request.format, row.format) << row.extension;
  }
}

}  // namespace
