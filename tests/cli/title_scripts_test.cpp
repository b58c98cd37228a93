// Titles in any script, through the command line into every page that shows
// a title, read back by the consumers: pdftotext and pdffonts for PDF,
// Ghostscript's txtwrite for PostScript, and the pages rendered to see the
// title centred.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/paper.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

testing_support::CommandResult Cli(const std::string& arguments, const std::string& title) {
  return RunCommand(ShellQuote(DIDOVAVUZ_CLI) + " " + arguments + " --title " + ShellQuote(title));
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

const char* const kTitles[] = {
    "Łuk pieca – źdźbło Ż",   // Polish
    "Αψίδα καμίνου ≥ 5°",     // Greek
    "Арка печи № 3, ёлка",    // Russian
};

// Every layout that shows the title, with the pages that show it.
struct Job {
  const char* what;
  std::string arguments;
  std::size_t pages;
};
std::vector<Job> Jobs() {
  return {
      {"one page", "cycloid", 1},
      {"two pages", "catenary --length 400 --depth 60", 2},
      {"tiled sheets and their assembly page", "cycloid --width 1000 --height 300", 8},
      {"a station table's pages", "cycloid --stations 20", 2},
  };
}

TEST(TitleScripts, PdfPagesShowTheTitleThroughTheEmbeddedSubset) {
  TempDir dir;
  std::vector<Job> jobs = Jobs();
  jobs.push_back({"the CSV curve's PDF",
                  "csv " + ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/fixtures/csv/three_points.csv"),
                  1});
  std::vector<std::string> titles(std::begin(kTitles), std::end(kTitles));
  // Beyond U+FFFF: a UTF-16 pair in ToUnicode. (Ghostscript's txtwrite
  // reads no glyph name beyond U+FFFF, so PostScript is not asked.)
  titles.push_back("Old Italic 𐌀𐌁");
  for (const std::string& title : titles) {
    for (const Job& job : jobs) {
      SCOPED_TRACE(std::string(job.what) + ": " + title);
      const std::string path = dir.File("title.pdf");
      const auto run = Cli(job.arguments + " --format pdf -o " + ShellQuote(path), title);
      ASSERT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(pdf_check::CheckPdf(path), "");
      EXPECT_EQ(Count(pdf_check::PageText(path), title), job.pages);
      // The tiled sheets' catalog needs 1.6; an embedded font alone 1.3.
      const std::string header = ReadWholeFile(path).substr(0, 8);
      EXPECT_TRUE(header == "%PDF-1.3" || (job.pages == 8 && header == "%PDF-1.6")) << header;
      const std::string fonts = RunCommand("pdffonts " + ShellQuote(path)).output;
      EXPECT_NE(fonts.find("+DejaVuSans                    CID TrueType      Identity-H       yes yes yes"),
                std::string::npos)
          << fonts;
    }
  }
}

TEST(TitleScripts, PostScriptPagesShowTheTitleThroughAType42Font) {
  TempDir dir;
  for (const char* title : kTitles) {
    for (const Job& job : Jobs()) {
      SCOPED_TRACE(std::string(job.what) + ": " + title);
      const std::string path = dir.File("title.ps");
      const auto run = Cli(job.arguments + " --format ps -o " + ShellQuote(path), title);
      ASSERT_EQ(run.exitCode, 0) << run.output;
      const std::string text = ps_check::ExtractText(path, Letter);
      EXPECT_EQ(Count(text, title), job.pages) << text;
      const std::string ps = ReadWholeFile(path);
      EXPECT_NE(ps.find("/FontType 42 def"), std::string::npos);
      // Every sfnts string within the 65535 bytes of a PostScript string.
      for (std::size_t open = ps.find("<\r\n"); open != std::string::npos;
           open = ps.find("<\r\n", open + 1)) {
        const std::size_t close = ps.find('>', open);
        std::size_t digits = 0;
        for (std::size_t k = open + 1; k < close; ++k) digits += ps[k] != '\r' && ps[k] != '\n';
        EXPECT_LE(digits / 2, 65534u);
        EXPECT_EQ(digits % 4, 0u) << "each string whole tables or glyphs, an even length";
      }
    }
  }
}

// The columns of the first and last dark pixel in rows [top, bottom).
std::pair<int, int> InkColumns(const pdf_check::GrayPage& page, int top, int bottom) {
  int first = page.width, last = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.At(x, y) < 128) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

// Centred by the glyphs' advances: the ink's middle within a millimetre of
// the page's (side bearings aside), where 5 points a character missed by
// far more for these titles.
TEST(TitleScripts, TheTitleIsCentredByItsGlyphs) {
  TempDir dir;
  constexpr int kDpi = 100;  // 3.94 pixels a millimetre
  for (const char* title : kTitles) {
    SCOPED_TRACE(title);
    const std::string pdf = dir.File("centred.pdf");
    ASSERT_EQ(Cli("cycloid --no-caption -o " + ShellQuote(pdf), title).exitCode, 0);
    pdf_check::GrayPage page;
    ASSERT_TRUE(pdf_check::RenderPage(pdf, 1, kDpi, dir.File("page"), &page));
    // The title's baseline lies 60 points under the top: 83 pixels.
    const auto [first, last] = InkColumns(page, 50, 95);
    ASSERT_LT(first, last);
    EXPECT_NEAR((first + last) / 2.0, page.width / 2.0, 4);

    const std::string ps = dir.File("centred.ps");
    ASSERT_EQ(Cli("cycloid --no-caption --format ps -o " + ShellQuote(ps), title).exitCode, 0);
    ps_check::GrayImage image;
    ASSERT_TRUE(ps_check::RenderPostScriptPage(ps, Letter, kDpi, 1, dir.path(), &image));
    // The landscape page's x runs up the raster; the title stands 200 mm up.
    const ps_check::RasterPoint base = ps_check::LandscapeToRaster(image, kDpi, 0, 200);
    int low = image.height, high = -1;
    for (int column = static_cast<int>(base.column) - 20; column < base.column; ++column)
      for (int row = 0; row < image.height; ++row)
        if (image.At(column, row) < 128) low = std::min(low, row), high = std::max(high, row);
    ASSERT_LT(low, high);
    EXPECT_NEAR((low + high) / 2.0, image.height / 2.0, 4);
  }
}

// The SVG carries the title as UTF-8 text, its markup characters escaped:
// an XML parser gives back every title as typed, and librsvg renders it.
TEST(TitleScripts, SvgCarriesTheTitleAsXmlText) {
  TempDir dir;
  const std::string path = dir.File("title.svg");
  for (const std::string& title : {std::string(kTitles[0]), std::string(kTitles[1]),
                                  std::string(kTitles[2]) + " <&> \"'", std::string("Arch 中")}) {
    ASSERT_EQ(Cli("cycloid -o " + ShellQuote(path), title).exitCode, 0) << title;
    const auto parsed = RunCommand(
        "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as t; "
        "sys.stdout.write(t.parse(sys.argv[1]).getroot().find(\"{http://www.w3.org/2000/svg}title\").text)' " +
        ShellQuote(path));
    EXPECT_EQ(parsed.output, title);
    EXPECT_EQ(RunCommand("rsvg-convert -o " + ShellQuote(dir.File("title.png")) + " " +
                         ShellQuote(path)).output,
              "")
        << title;
  }
}

TEST(TitleScripts, ACharacterTheFontLacksRefusesTheFile) {
  TempDir dir;
  const struct {
    const char* title;
    const char* status;
  } cases[] = {
      {"Arch 中", "the title's U+4E2D has no glyph in the template font"},
      // The first one the font lacks, past the plane of U+FFFF too.
      {"Łuk 窯のアーチ", "the title's U+7AAF has no glyph in the template font"},
      {"Łuk \xF0\x9F\xA7\xB1 ok", "the title's U+1F9F1 has no glyph in the template font"},
  };
  for (const auto& c : cases) {
    for (const char* format : {"pdf", "ps"}) {
      const std::string path = dir.File(std::string("refused.") + format);
      const auto run = Cli(std::string("cycloid --format ") + format + " -o " + ShellQuote(path),
                           c.title);
      EXPECT_EQ(run.exitCode, 1) << format;
      EXPECT_EQ(run.output, std::string("didovavuz-cli: ") + c.status + "\n") << format;
      EXPECT_FALSE(FileExists(path)) << format;
    }
  }
}

// Each dialect's own encoding keeps its bytes: Latin-1 holds this title for
// PostScript, while MacRoman lacks four of its characters, so the PDF takes
// the font. Its ASCII twin keeps Helvetica and PDF 1.0.
TEST(TitleScripts, EachDialectTakesTheFontOnlyWhereItsEncodingFails) {
  TempDir dir;
  const std::string title = "Arch ½ × 2³ Þór";
  const std::string pdf = dir.File("latin.pdf"), ps = dir.File("latin.ps");
  ASSERT_EQ(Cli("cycloid -o " + ShellQuote(pdf), title).exitCode, 0);
  ASSERT_EQ(Cli("cycloid --format ps -o " + ShellQuote(ps), title).exitCode, 0);
  EXPECT_EQ(ReadWholeFile(pdf).substr(0, 8), "%PDF-1.3");
  EXPECT_NE(pdf_check::PageText(pdf).find(title), std::string::npos);
  const std::string postscript = ReadWholeFile(ps);
  EXPECT_EQ(postscript.find("FontType 42"), std::string::npos);
  EXPECT_NE(postscript.find("(Arch \\275 \\327 2\\263 \\336\\363r)"), std::string::npos);
  EXPECT_NE(ps_check::ExtractText(ps, Letter).find(title), std::string::npos);

  ASSERT_EQ(Cli("cycloid -o " + ShellQuote(pdf), "Arch 1/2").exitCode, 0);
  const std::string ascii = ReadWholeFile(pdf);
  EXPECT_EQ(ascii.substr(0, 8), "%PDF-1.0");
  EXPECT_EQ(ascii.find("/F2"), std::string::npos);
}

}  // namespace
