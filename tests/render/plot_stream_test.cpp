/*
 * Checks the text that the plot functions write in the PostScript and PDF dialects. A test hands
 * Capture a dialect and a callable that draws on a PlotStream, then compares the captured text
 * whole or, through Lines, line by line. The curve tests reduce those lines further: Shape keeps
 * only the order of operators and XOf only the first number, so that run lengths and end points
 * can be checked apart. The frame tests cover prolog, page header and trailer one by one, and the
 * last test joins them into a file that Ghostscript renders.
 */
#include "render/plot_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "pages/paper.h"
#include "render/ps_string.h"
#include "tests/pages/template_text.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using template_text::Capture;
using template_text::Lines;

// Each row runs one callable under both dialects, so a row also shows that the numbers agree while
// the operator words differ. Lengths have three decimals and are padded to six characters, which
// is why 1.5 gives " 1.500" with a leading space, while -1234.5678 simply grows wider. Fixed and
// Shortest values are not padded: 0 stays "0" and 139.70225 becomes "139.702".
TEST(PlotOperators, BothDialects) {
  const struct {
    const char* label;
    std::function<void(PlotStream&)> write;
    const char* ps;
    const char* pdf;
  } cases[] = {
      {"move", [](PlotStream& s) { PlotMoveTo(s, 1.5, -2.25); }, " 1.500 -2.250 moveto",
       " 1.500 -2.250 m"},
      {"line, wide numbers", [](PlotStream& s) { PlotLineTo(s, -1234.5678, 10); },
       "-1234.568 10.000 lineto", "-1234.568 10.000 l"},
      {"stroke", [](PlotStream& s) { PlotStroke(s); }, "stroke", "S"},
      {"save", [](PlotStream& s) { PlotSaveState(s); }, "gsave", "q"},
      {"restore", [](PlotStream& s) { PlotRestoreState(s); }, "grestore", "Q"},
      {"guide width", [](PlotStream& s) { PlotLineWidth(s, 0.35f); }, "0.35 setlinewidth",
       "0.35 w"},
      {"curve width", [](PlotStream& s) { PlotLineWidth(s, 0.1f); }, "0.1 setlinewidth", "0.1 w"},
      {"mid grey", [](PlotStream& s) { PlotGray(s, 0.5f); }, "0.5 setgray", "0.5 G"},
      {"segment of lengths and whole numbers",
       [](PlotStream& s) { PlotSegment(s, Mm(-100), Fixed(0), Mm(100), Fixed(0)); },
       "-100.000 0 moveto 100.000 0 lineto stroke", "-100.000 0 m 100.000 0 l S"},
      {"translate in shortest form",
       [](PlotStream& s) { PlotTranslate(s, Shortest(139.70225), Fixed(20)); },
       "139.702 20 translate", "1 0 0 1 139.702 20 cm"},
      {"points to mm", [](PlotStream& s) { PlotScale(s, 2.8346); }, "2.8346 2.8346 scale",
       "2.8346 0 0 2.8346 0 0 cm"},
      {"guide style", PlotGuideStyle, ".35 setlinewidth\r\n.5 setgray", ".35 w\r\n.5 G"},
      {"curve style", PlotCurveStyle, ".1 setlinewidth", ".1 w"},
  };
  for (const auto& c : cases) {
    // Only the final line end is added here; the guide style row carries its own inner one because
    // it writes two operators.
    EXPECT_EQ(Capture(PsDialect, c.write), std::string(c.ps) + "\r\n") << c.label;
    EXPECT_EQ(Capture(PdfDialect, c.write), std::string(c.pdf) + "\r\n") << c.label;
  }
}

// A curve that is not symmetric, so that a half drawn from the wrong end or a
// mirrored parameter shows in the numbers.
void Rising(double u, double out[2]) {
  // The x written is the parameter itself, so an expected x of -5, 0 or 5 tells directly which
  // parameter a path began or ended at.
  out[0] = u;
  out[1] = u + 100;
}

// The path in short form: M move, L<k> k line segments, S stroke.
std::string Shape(const std::vector<std::string>& lines) {
  // Twenty-five segments come out as "M L10 S M L10 S M L5 S". A line that is none of the three
  // operators becomes "?", which matches no expected shape.
  std::string shape;
  int segments = 0;
  // Writes the pending count of segments before the next operator, and nothing when no segment is
  // pending, so that "M S" has no "L0" between.
  auto flush = [&] {
    if (segments > 0) shape += " L" + std::to_string(segments);
    segments = 0;
  };
  for (const auto& line : lines) {
    if (template_text::EndsWith(line, " lineto")) {
      ++segments;
      continue;
    }
    flush();
    shape += template_text::EndsWith(line, " moveto") ? " M" : line == "stroke" ? " S" : " ?";
  }
  // Counts segments that no other operator follows, as in a path whose last stroke is absent.
  flush();
  // Each token starts with a space, and the first one is dropped. With no lines at all substr
  // would throw, so callers check the number of lines first.
  return shape.substr(1);
}

// stod skips the padding and stops after the first number of "-5.000 95.000 moveto". It throws on
// a line without a leading number, such as "stroke".
double XOf(const std::string& line) { return std::stod(line); }

// A path is stroked after every ten segments and restarted where it stopped. With 20 segments the
// second stroke falls on the last point, so an empty "M S" follows; with 25 the final stroke
// closes a run of five.
TEST(PlotCurvePath, SegmentCountsAndRuns) {
  const struct {
    const char* label;
    // A double, so that the table can hold NaN and fractions are not lost before PlotCurvePath
    // sees the count.
    double n;
    PathMode mode;
    const char* shape;
    double firstX, lastX;
  } cases[] = {
      {"9 is raised to 50", 9, Whole, "M L10 S M L10 S M L10 S M L10 S M L10 S M S", -5, 5},
      {"20 stays 20", 20, Whole, "M L10 S M L10 S M S", -5, 5},
      {"25: the last run is stroked at the end", 25, Whole, "M L10 S M L10 S M L5 S", -5, 5},
      {"NaN is treated as a short curve", std::numeric_limits<double>::quiet_NaN(), Whole,
       "M L10 S M L10 S M L10 S M L10 S M L10 S M S", -5, 5},
      {"left half ends at the middle", 25, LeftHalf, "M L10 S M L10 S M L5 S", -5, 0},
      {"right half starts at the middle", 20, RightHalf, "M L10 S M L10 S M S", 0, 5},
  };
  for (const auto& c : cases) {
    const auto lines = Lines(Capture(PsDialect, [&](PlotStream& s) {
      PlotCurvePath(s, Rising, 5, c.n, c.mode);
    }));
    // Stops the test before Shape and the index size() - 2 could meet too few lines.
    ASSERT_GE(lines.size(), 3u) << c.label;
    EXPECT_EQ(Shape(lines), c.shape) << c.label;
    EXPECT_DOUBLE_EQ(XOf(lines.front()), c.firstX) << c.label;
    // The last line is the stroke, so the one before it holds the end point: a lineto after 25
    // segments, a moveto after 20.
    EXPECT_DOUBLE_EQ(XOf(lines[lines.size() - 2]), c.lastX) << c.label;
    // Each restart moves to the point where the stroked run ended.
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (!template_text::EndsWith(lines[i], " moveto")) continue;
      ASSERT_EQ(lines[i - 1], "stroke") << c.label;
      // Fourteen characters hold both numbers without the operator: six for x, a space, and six or
      // seven for y, which runs from 95 to 105.
      EXPECT_EQ(lines[i].substr(0, 14), lines[i - 2].substr(0, 14)) << c.label << " line " << i;
    }
  }
}

TEST(PlotCurvePath, PdfDialectHasTheSameNumbers) {
  auto write = [](PlotStream& s) { PlotCurvePath(s, Rising, 5, 25, Whole); };
  const auto ps = Lines(Capture(PsDialect, write));
  const auto pdf = Lines(Capture(PdfDialect, write));
  // Equal sizes are required before the loop indexes both lists with one counter.
  ASSERT_EQ(ps.size(), pdf.size());
  for (std::size_t i = 0; i < ps.size(); ++i) {
    std::string expected = ps[i];
    for (const auto& [psWord, pdfWord] : {std::pair<std::string, std::string>{"moveto", "m"},
                                          {"lineto", "l"}, {"stroke", "S"}}) {
      if (template_text::EndsWith(expected, psWord)) {
        // Swaps only the word at the end of the line, so the numbers and their padding must match
        // byte for byte.
        expected.replace(expected.size() - psWord.size(), psWord.size(), pdfWord);
      }
    }
    EXPECT_EQ(pdf[i], expected) << "line " << i;
  }
}

TEST(PlotCurvePath, AbsurdCountIsBounded) {
  const auto lines = Lines(Capture(PsDialect, [](PlotStream& s) {
    PlotCurvePath(s, Rising, 5, 1e300, Whole);
  }));
  // The count is capped at the limit, and the next check shows that the curve still reaches 5: the
  // steps become longer and the curve is not cut short.
  EXPECT_EQ(template_text::CountEnding(lines, " lineto"), kMaxPathSegments);
  EXPECT_EQ(XOf(lines[lines.size() - 2]), 5);
}

// The prolog names the paper, upright, in the comments and asks the device
// for it in the setup.
TEST(PostScriptFrame, Prolog) {
  const auto lines = Lines(Capture(PsDialect, [](PlotStream& s) { WritePSProlog(s, 595, 842, "A4"); }));
  // The page count is left as "(at end)" because it is known only when the trailer writes it.
  const std::vector<std::string> expected = {"%!PS-Adobe-2.0",
                                             "%%Title: Didovavuz",
                                             "%%DocumentFonts: Times-Roman",
                                             "%%Orientation: Landscape",
                                             "%%BoundingBox: 0 0 595 842",
                                             "%%DocumentMedia: A4 595 842 0 () ()",
                                             "%%Pages: (at end)",
                                             "%%EndComments",
                                             "%%BeginSetup",
                                             "<< /PageSize [595 842] >> setpagedevice",
                                             "%%EndSetup"};
  EXPECT_EQ(lines, expected);
}

// The clip and the text of the tiled sheets in both dialects; text is
// escaped as one string, in Latin-1 (PostScript) or MacRoman (PDF).
TEST(PlotStream, ClipAndTextInBothDialects) {
  auto write = [](PlotStream& s) {
    // The two dialects state the rectangle differently. PostScript walks its corners, 10 + 259.404
    // = 269.404 and 25 + 180.9 = 205.9, while PDF takes the corner with width and height.
    PlotClipRect(s, 10, 25, 259.404, 180.9);
    // The last two bytes are one UTF-8 letter, a with diaeresis, which is octal 344 in Latin-1 and
    // 212 in MacRoman.
    PlotText(s, 10, 19.5, 3, "B3 (row B) \\ \xc3\xa4");
  };
  EXPECT_EQ(Lines(Capture(PsDialect, write)),
            (std::vector<std::string>{
                "newpath 10.000 25.000 moveto 269.404 25.000 lineto 269.404 205.900 lineto "
                "10.000 205.900 lineto closepath clip newpath",
                "/Times-Roman findfont dup length dict begin",
                "{1 index /FID ne {def} {pop pop} ifelse} forall",
                "/Encoding ISOLatin1Encoding def",
                "currentdict end",
                "/Times-Roman-ISOLatin1 exch definefont pop",
                "/Times-Roman-ISOLatin1 findfont 3 scalefont setfont",
                "10.000 19.500 moveto (B3 \\(row B\\) \\\\ \\344) show"}));
  EXPECT_EQ(Lines(Capture(PdfDialect, write)),
            (std::vector<std::string>{"10.000 25.000 259.404 180.900 re W n", "BT", "/F1 3 Tf",
                                      "10.000 19.500 Td (B3 \\(row B\\) \\\\ \\212) Tj",
                                      "ET"}));
  // Plain ASCII text selects Times-Roman directly, without the lines that re-encode the font.
  EXPECT_EQ(Lines(Capture(PsDialect, [](PlotStream& s) { PlotText(s, 1, 2, 2.5, "A1"); })),
            (std::vector<std::string>{"/Times-Roman findfont 2.5 scalefont setfont",
                                      "1.000 2.000 moveto (A1) show"}));
}

// The header of a landscape page on each paper: its short side and the
// middle of its long side, as the page module gives them.
TEST(PostScriptFrame, PageHeaderPerPaper) {
  // The title's x is half the long side in points divided by the scale: for Letter, 396 / 2.8346 =
  // 139.702. After the quarter turn the y axis points left across the upright sheet, so the
  // translate by minus the short side puts the origin at its lower right corner.
  const struct {
    PaperSize paper;
    const char* translate;
    const char* titleLine;
  } cases[] = {
      {Letter, "0 -612 translate", "139.702 200 moveto"},
      {Legal, "0 -612 translate", "177.803 200 moveto"},
      {A3, "0 -842 translate", "209.906 200 moveto"},
      {A4, "0 -595 translate", "148.522 200 moveto"},
  };
  for (const auto& c : cases) {
    const auto lines = Lines(Capture(PsDialect, [&](PlotStream& s) {
      WritePSPageHeader(s, 2, PageShortPt(c.paper), PageMiddleMm(c.paper), "");
    }));
    // The title is centred by PostScript itself: it measures the string, drops the height, and
    // moves back by half the width before showing it. An empty title still gives a valid empty
    // string.
    const std::vector<std::string> expected = {
        "%%Page: 2 2",
        "gsave",
        "90 rotate",
        c.translate,
        "2.8346 2.8346 scale",
        "/Times-Roman findfont 5 scalefont setfont",
        std::string(c.titleLine) + " () dup stringwidth pop 2 div neg 0 rmoveto show"};
    EXPECT_EQ(lines, expected) << ps_check::GsPaperName(c.paper);
  }
}

TEST(PostScriptFrame, TitleIsAlwaysOneString) {
  const struct {
    const char* label;
    const char* title;
    const char* body;
    // True for every title here with a byte beyond ASCII, even if the body ends up as plain
    // question marks.
    bool latin1;
  } cases[] = {
      {"plain", "Arch 1", "Arch 1", false},
      {"parentheses and backslash", "a(b)c\\", "a\\(b\\)c\\\\", false},
      {"unbalanced parenthesis", ")(", "\\)\\(", false},
      {"Latin-1 letters as octal", "Bogen f\xc3\xbcr T\xc3\xbcr", "Bogen f\\374r T\\374r", true},
      {"octal next to an escape", "\xc3\xa9(", "\\351\\(", true},
      {"last Latin-1 letter", "\xc3\xbf", "\\377", true},
      {"outside Latin-1", "5 \xe2\x82\xac", "5 ?", true},
      {"emoji", "\xf0\x9f\x98\x80!", "?!", true},
      {"stray byte", "a\xff", "a?", true},
      {"cut character", "a\xc3", "a?", true},
      {"overlong slash", "\xc0\xaf", "??", true},
      {"surrogate", "\xed\xa0\x80", "???", true},
  };
  for (const auto& c : cases) {
    const PSStringText text = EncodePSString(c.title);
    EXPECT_EQ(text.body, c.body) << c.label;
    EXPECT_EQ(text.latin1, c.latin1) << c.label;
  }
}

TEST(PostScriptFrame, NonAsciiTitleGetsLatin1FontBeforeIt) {
  const auto lines = Lines(Capture(PsDialect, [](PlotStream& s) {
    WritePSPageHeader(s, 1, PageShortPt(Letter), PageMiddleMm(Letter),
                      "Bogen f\xc3\xbcr T\xc3\xbcr");
  }));
  // The seven lines of a plain header plus six that re-encode and select the font, placed between
  // the first font line and the title.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[5], "/Times-Roman findfont 5 scalefont setfont");
  EXPECT_EQ(lines[8], "/Encoding ISOLatin1Encoding def");
  EXPECT_EQ(lines[11], "/Times-Roman-ISOLatin1 findfont 5 scalefont setfont");
  EXPECT_EQ(lines[12],
            "139.702 200 moveto (Bogen f\\374r T\\374r) dup stringwidth pop 2 div neg 0 rmoveto "
            "show");
}

// An open page is first ended with grestore, which matches the gsave of the page header, and
// showpage. A closed one gets only the page count and the end mark.
TEST(PostScriptFrame, Trailer) {
  const auto open = Lines(Capture(PsDialect, [](PlotStream& s) {
    s.pageOpen = true;
    s.pageCount = 1;
    WritePSTrailer(s);
  }));
  EXPECT_EQ(open, (std::vector<std::string>{"grestore", "showpage", "%%Pages: 1", "%%EOF"}));
  const auto closed = Lines(Capture(PsDialect, [](PlotStream& s) {
    s.pageCount = 2;
    WritePSTrailer(s);
  }));
  EXPECT_EQ(closed, (std::vector<std::string>{"%%Pages: 2", "%%EOF"}));
}

// Ghostscript reads each title back as the text that was typed.
TEST(PostScriptFrame, GhostscriptShowsTitlesAsTyped) {
  testing_support::TempDir dir;
  const struct {
    const char* title;
    const char* shown;
  } cases[] = {
      {"Arch (left) \\ right)(", "Arch (left) \\ right)("},
      {"Bogen f\xc3\xbcr T\xc3\xbcr", "Bogen f\xc3\xbcr T\xc3\xbcr"},
      {"\xc3\x85ngstr\xc3\xb6m \xe2\x82\xac", "\xc3\x85ngstr\xc3\xb6m ?"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File("title.ps");
    testing_support::WriteWholeFile(path, Capture(PsDialect, [&](PlotStream& s) {
      WritePSProlog(s, 612, 792, "Letter");
      // The trailer reads pageCount and pageOpen. Without pageOpen it would write no showpage, and
      // the file would yield no page to render.
      s.pageCount = 1;
      WritePSPageHeader(s, 1, PageShortPt(Letter), PageMiddleMm(Letter), c.title);
      s.pageOpen = true;
      WritePSTrailer(s);
    }));
    const auto rendering = ps_check::RenderPostScript(path, Letter, 30, dir.path());
    EXPECT_TRUE(rendering.Clean()) << c.title << ": " << rendering.messages;
    EXPECT_EQ(rendering.pages.size(), 1u) << c.title;
    EXPECT_NE(ps_check::ExtractText(path, Letter).find(c.shown), std::string::npos) << c.title;
  }
}

}  // namespace
