// The docs name the formats of the format table, in its order: the README's
// and the help page's format tables, the manual page's and the usage text's
// --format; and every extension the command line takes from -o. They name
// every kind of the kind table, and each arch shape with its rises.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "request/curve_kinds.h"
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

// The text between each `open` and the `close` after it, after `from` and
// before `until`: the first cells of a table's rows.
std::vector<std::string> FirstCells(const std::string& text, const std::string& from,
                                    const std::string& until, const std::string& open,
                                    const std::string& close) {
  std::vector<std::string> cells;
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return cells;
  const std::size_t stop = text.find(until, start);
  for (std::size_t at = text.find(open, start); at < stop; at = text.find(open, at + 1)) {
    const std::size_t begin = at + open.size(), end = text.find(close, begin);
    if (end == std::string::npos) break;
    cells.push_back(text.substr(begin, end - begin));
  }
  return cells;
}

TEST(DocsTables, EveryFormatTableListsTheRowsInOrder) {
  const std::string readme = Doc("README.md");
  EXPECT_EQ(FirstCells(readme, "| Format | Content |\n|---|---|", "\n\n", "\n| ", " |"),
            Labels());
  const std::string help = Doc("docs/help.html");
  EXPECT_EQ(FirstCells(help, "<h2>The formats</h2>", "</table>", "<tr><td>", "</td>"), Labels());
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

// A word as a manual page writes it: each hyphen escaped.
std::string Roff(const std::string& word) {
  std::string roff;
  for (char c : word) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(DocsTables, EveryKindIsNamedAndEachArchWithItsRises) {
  const std::string man = Doc("docs/didovavuz-cli.1");
  const std::string manKinds = man.substr(man.find("It knows these kinds of curve:"));
  const std::string help = Doc("docs/help.html");
  const std::string helpKinds = Lower(help.substr(0, help.find("</ul>")));
  const std::string usage = UsageText();
  for (const CurveKindRow* kind : KindRows()) {
    SCOPED_TRACE(kind->word);
    EXPECT_NE(manKinds.find(".B " + Roff(kind->word) + "\n"), std::string::npos);
    EXPECT_NE(helpKinds.find(kind->word), std::string::npos);
    EXPECT_NE(usage.find(kind->word), std::string::npos);
    const bool arch = !kind->percentApplies && !kind->sizesFromPoints;
    if (!arch) continue;
    EXPECT_NE(help.find(std::string("(<code>") + kind->word + "</code>)"), std::string::npos)
        << "in the help page's table of arch shapes";
    EXPECT_NE(usage.find(std::string("  ") + kind->word + " "), std::string::npos);
    if (kind->rises == nullptr) continue;
    EXPECT_NE(manKinds.find(kind->rises), std::string::npos);
    EXPECT_NE(usage.find(kind->rises), std::string::npos);
  }
}

}  // namespace
