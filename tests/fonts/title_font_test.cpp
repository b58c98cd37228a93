// The title font's subset read back by fontTools (python3-fonttools), a
// reader of its own: checksums, outlines and advances as in the source font;
// and the font files that are refused, with their reasons.
#include "fonts/title_font.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Each character's glyph in the subset drawn as the source's glyph of that
// character is drawn (composites taken apart), with the same advance; the
// checksums checked on reading. Prints "ok" or what differs.
const char kCompareOutlines[] = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.recordingPen import DecomposingRecordingPen
source, subset = TTFont(sys.argv[1]), TTFont(sys.argv[2], checkChecksums=2)
cmap, order = source.getBestCmap(), subset.getGlyphOrder()
faults = []
for pair in sys.argv[3:]:
    code, glyph = (int(n) for n in pair.split(':'))
    drawn = []
    for font, name in ((source, cmap[code]), (subset, order[glyph])):
        pen = DecomposingRecordingPen(font.getGlyphSet())
        font.getGlyphSet()[name].draw(pen)
        drawn.append((pen.value, font['hmtx'][name][0]))
    if drawn[0] != drawn[1]:
        faults.append(hex(code))
print('ok' if not faults else 'differ: ' + ' '.join(faults))
)";

TEST(TitleFont, TheSubsetDrawsEveryCharacterAsTheSourceDoes) {
  // Simple and composite glyphs (the accented letters, Cyrillic А on Latin A),
  // a space, and a character beyond U+FFFF.
  const std::string title = "Łuk ąę źdźbło – Αψίδα ≥ 5° Арка ёЙ 𐌀";
  const TitleFontLoad load = LoadTitleFont("", {title, "(page 2 of 3)"});
  ASSERT_NE(load.font, nullptr) << load.refusal;
  const TitleFont& font = *load.font;
  EXPECT_EQ(font.name.size(), 6 + std::string("+DejaVuSans").size());
  EXPECT_EQ(font.name.substr(6), "+DejaVuSans");
  std::string pairs;
  for (unsigned long code : TitleCodePoints(title + "(page 2 of 3)")) {
    const ShownGlyph* glyph = ShownGlyphOf(font, code);
    ASSERT_NE(glyph, nullptr) << code;
    pairs += " " + std::to_string(code) + ":" + std::to_string(glyph->glyph);
  }
  // Far below the 6253 glyphs of the source: the texts' glyphs and their parts.
  EXPECT_LT(font.program.oldGlyph.size(), 60u);
  TempDir dir;
  WriteWholeFile(dir.File("subset.ttf"), font.program.bytes);
  WriteWholeFile(dir.File("compare.py"), kCompareOutlines);
  const auto compared =
      RunCommand("/usr/bin/python3 " + ShellQuote(dir.File("compare.py")) + " " +
                 ShellQuote(DefaultTitleFontPath()) + " " + ShellQuote(dir.File("subset.ttf")) + pairs);
  EXPECT_EQ(compared.output, "ok\n");
}

TEST(TitleFont, WidthsAreTheAdvancesOfTheGlyphs) {
  const TitleFontLoad load = LoadTitleFont("", {"Ww Ш"});
  ASSERT_NE(load.font, nullptr);
  const TitleFont& font = *load.font;
  const int w = ShownGlyphOf(font, 'W')->advance, space = ShownGlyphOf(font, ' ')->advance;
  const int sha = ShownGlyphOf(font, 0x428)->advance;
  EXPECT_GT(w, space);
  EXPECT_DOUBLE_EQ(TitleTextWidth(font, "W Ш", 12), (w + space + sha) * 12.0 / font.unitsPerEm);
  // A tab shows as a space, a byte that is no UTF-8 as "?".
  EXPECT_EQ(TitleCodePoints("a\tb\xFF"), (std::vector<unsigned long>{'a', ' ', 'b', '?'}));
}

// The source font's bytes with `change` made to them, in a file of dir.
std::string ChangedFont(const TempDir& dir, const std::string& name,
                        void (*change)(std::string& bytes, const TrueTypeFont& font)) {
  std::string bytes = ReadWholeFile(DefaultTitleFontPath());
  TrueTypeFont font;
  EXPECT_EQ(ReadTrueTypeFont(bytes, &font), "");
  change(bytes, font);
  WriteWholeFile(dir.File(name), bytes);
  return dir.File(name);
}

TEST(TitleFont, FontFilesThatCannotServeAreRefused) {
  TempDir dir;
  WriteWholeFile(dir.File("text.ttf"), "not a font at all, but long enough to have a header\n");
  mkdir(dir.File("folder.ttf").c_str(), 0755);
  const struct {
    const char* what;
    std::string path;
    std::string refusal;  // PATH stands for the path
  } cases[] = {
      {"no such file", dir.File("missing.ttf"),
       "the title needs the template font, which can't be read from 'PATH'"},
      {"a folder", dir.File("folder.ttf"),
       "the title needs the template font, which can't be read from 'PATH'"},
      {"text", dir.File("text.ttf"), "the template font 'PATH' is not a TrueType font"},
      {"cut short inside its tables",
       ChangedFont(dir, "short.ttf", [](std::string& b, const TrueTypeFont&) { b.resize(30000); }),
       "the template font 'PATH' is not a TrueType font"},
      {"CFF outlines, not TrueType",
       ChangedFont(dir, "cff.otf", [](std::string& b, const TrueTypeFont&) { b.replace(0, 4, "OTTO"); }),
       "the template font 'PATH' is not a TrueType font"},
      {"a restricted licence",
       ChangedFont(dir, "restricted.ttf",
                   [](std::string& b, const TrueTypeFont& f) { b[f.os2.offset + 9] = 2; }),
       "the template font 'PATH' does not allow embedding"},
      {"an outline outside 'glyf'",
       ChangedFont(dir, "damaged.ttf",
                   [](std::string& b, const TrueTypeFont& f) {
                     // The long offset after the glyph of "L", past the table's end.
                     const std::size_t at = f.loca.offset + 4 * (GlyphOfCodePoint(f, 'L') + 1);
                     b.replace(at, 4, "\x7F\xFF\xFF\xFF", 4);
                   }),
       "the template font 'PATH' has damaged outlines"},
      {"a character it lacks", "", "the title's U+4E2D has no glyph in the template font"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> texts =
        c.path.empty() ? std::vector<std::string>{"Łuk", "L 中"} : std::vector<std::string>{"Łuk", "L"};
    const TitleFontLoad load = LoadTitleFont(c.path, texts);
    std::string expected = c.refusal;
    const std::string path = c.path.empty() ? DefaultTitleFontPath() : c.path;
    if (expected.find("PATH") != std::string::npos) expected.replace(expected.find("PATH"), 4, path);
    EXPECT_EQ(load.font, nullptr) << c.what;
    EXPECT_EQ(load.refusal, expected) << c.what;
  }
}

}  // namespace
