// Which template documents embed the title font: none where the dialect's
// own encoding prints every text that shows the title (Latin-1 in
// PostScript, MacRoman in PDF, which differ: MacRoman has the en dash,
// Latin-1 the ½), the subset where it cannot; and a PostScript title of
// more characters than a Type 42 font's one-byte codes is refused where
// the PDF of it is written.
#include "pages/document_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 273 different letters, each with a glyph in DejaVu Sans: Latin
// Extended-A, the Cyrillic of U+0400 to U+045F and the Greek capitals and
// small letters.
std::string ManyLetters() {
  std::string text;
  const auto add = [&text](unsigned long first, unsigned long last) {
    // Two bytes of UTF-8 each: all lie below U+0800.
    for (unsigned long c = first; c <= last; ++c) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  add(0x100, 0x17F);
  add(0x400, 0x45F);
  add(0x391, 0x3A1);
  add(0x3A3, 0x3A9);
  add(0x3B1, 0x3C9);
  return text;
}

TEST(DocumentFont, EachDialectEmbedsTheFontOnlyWhereItsEncodingCannotPrint) {
  const struct {
    const char* what;
    std::string title;
    PlotDialect dialect;
    bool font;
    std::string refusal;
  } cases[] = {
      {"Latin-1 prints in PostScript", "Bögen à l'arc", PsDialect, false, ""},
      {"MacRoman prints in PDF", "Bögen à l'arc", PdfDialect, false, ""},
      {"the en dash is MacRoman's", "Arch – 3", PdfDialect, false, ""},
      {"but not Latin-1's", "Arch – 3", PsDialect, true, ""},
      {"the half is Latin-1's", "Arch ½", PsDialect, false, ""},
      {"but not MacRoman's", "Arch ½", PdfDialect, true, ""},
      {"Polish in PostScript", "Łuk pieca", PsDialect, true, ""},
      {"273 letters in PDF", ManyLetters(), PdfDialect, true, ""},
      {"273 letters in PostScript", ManyLetters(), PsDialect, false,
       "the title shows more than 255 different characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PageSettings settings;
    settings.title = c.title;
    const TitleFontLoad load = DocumentTitleFont(c.dialect, settings, {});
    EXPECT_EQ(load.font != nullptr, c.font);
    EXPECT_EQ(load.refusal, c.refusal);
  }
}

}  // namespace
