/*
 * Checks cycloid arch templates written as PostScript, from the text of the file up to the size on
 * the rendered page. Most tests go through one helper that writes the file in a temporary
 * directory and hands back the result, the status, the console text and the lines to compare. The
 * caption and console height tests build the template object directly and write no file. The last
 * test rasterises the pages with Ghostscript and measures the base line there, so an error that
 * the text comparisons miss can still show.
 */
#include "pages/cycloid_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pages/ps_page.h"
#include "tests/pages/template_text.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using template_text::Capture;
using template_text::Contains;
using template_text::CountEnding;
using template_text::CountEqual;
using template_text::CurveBlocks;
using template_text::Lines;
using testing_support::TempDir;

using template_text::Written;
using template_text::WriteCaptured;

// The file name is fixed, so a second call with the same directory writes to the same path. Tests
// that check the status or render the page build the path from this name again.
Written WriteCycloid(const TempDir& dir, double W, double h, double p,
                     const PageSettings& settings = PageSettings()) {
  const std::string path = dir.File("cycloid.ps");
  return WriteCaptured(path, [&] { return WriteCycloidPS(path, W, h, p, settings); });
}

// The marker lines at the end of a path: pairs of move and line, one stroke.
std::vector<std::string> Markers(const std::vector<std::string>& path, std::size_t pairs) {
  // Three pairs need 2 * 3 + 1 = 7 lines, the last being the stroke. A shorter path gives an empty
  // list, which keeps the iterator below inside the vector.
  if (path.size() < 2 * pairs + 1) return {};
  return std::vector<std::string>(path.end() - static_cast<long>(2 * pairs + 1), path.end());
}

TEST(CycloidTemplate, Arch200By50) {
  TempDir dir;
  const Written written = WriteCycloid(dir, 200, 50, 1);
  EXPECT_EQ(written.result.outcome, Outcome::Created);
  EXPECT_EQ(written.status, "Created file " + dir.File("cycloid.ps"));
  // R is 200 / (2 pi) = 31.831 and r is half the height, 25.
  EXPECT_EQ(written.console, "R 31.831, r 25\nh = 50\nGraph W=200, h=50 plotted\n");
  const std::vector<std::string> guides = {"-100.000 0 moveto 200.000 0 rlineto stroke",
                                           "-100.000 25.000 moveto 200.000 0 rlineto stroke",
                                           "-100.000 50.000 moveto 200.000 0 rlineto stroke"};
  const int at = template_text::IndexOf(written.lines, guides[0]);
  // The index feeds the iterator arithmetic below, so the test has to stop here when it is not
  // positive.
  ASSERT_GT(at, 0);
  EXPECT_EQ(std::vector<std::string>(written.lines.begin() + at, written.lines.begin() + at + 3),
            guides);
  EXPECT_TRUE(Contains(written.lines,
                       "0 -8 moveto (W=200.00,  h=50.00  scale=1.000 1.000) dup stringwidth pop 2 "
                       "div neg 0 rmoveto show "));
  const auto blocks = CurveBlocks(written.lines);
  ASSERT_EQ(blocks.size(), 1u);
  // One segment per millimetre of width, and each marker adds one more lineto.
  EXPECT_EQ(CountEnding(blocks[0], " lineto"), 200 + 3) << "200 segments and three markers";
  EXPECT_EQ(blocks[0].front(), "-100.000  0.000 moveto");
  // The markers come in the order middle, left, right and reach 10 mm above the 50 mm arch.
  EXPECT_EQ(Markers(blocks[0], 3),
            (std::vector<std::string>{" 0.000  0.000 moveto", " 0.000 60.000 lineto",
                                      "-100.000  0.000 moveto", "-100.000 60.000 lineto",
                                      "100.000  0.000 moveto", "100.000 60.000 lineto", "stroke"}));
}

TEST(CycloidTemplate, TwoArchesOnA3AndSplitOnLetter) {
  TempDir dir;
  PageSettings settings;
  settings.paper = A3;
  const Written a3 = WriteCycloid(dir, 200, 50, 2, settings);
  EXPECT_EQ(CountEqual(a3.lines, "%%Pages: 1"), 1);
  EXPECT_TRUE(Contains(a3.lines, "-200.000 0 moveto 400.000 0 rlineto stroke"));
  const auto one = CurveBlocks(a3.lines);
  ASSERT_EQ(one.size(), 1u);
  // The width falls just short of 400 mm and the segment count is cut to whole millimetres, hence
  // 399.
  EXPECT_EQ(CountEnding(one[0], " lineto"), 399 + 3) << "399.9999996 mm wide";
  EXPECT_EQ(one[0].front(), "-200.000 50.000 moveto") << "t = -2 pi is the top of an arch";
  EXPECT_EQ(Markers(one[0], 3)[2], "-100.000  0.000 moveto") << "markers stay at t = -pi";

  settings.paper = Letter;
  const Written letter = WriteCycloid(dir, 200, 50, 2, settings);
  EXPECT_EQ(CountEqual(letter.lines, "%%Pages: 2"), 1);
  const auto halves = CurveBlocks(letter.lines);
  ASSERT_EQ(halves.size(), 2u);
  // Half the width is again just under a whole number, which gives 199 segments. The middle marker
  // is drawn on both halves and the outer one only on its own side, so a half has two.
  EXPECT_EQ(CountEnding(halves[0], " lineto"), 199 + 2);
  EXPECT_EQ(CountEnding(halves[1], " lineto"), 199 + 2);
  EXPECT_EQ(halves[0].front(), "-200.000 50.000 moveto");
  EXPECT_EQ(halves[1].front(), " 0.000 50.000 moveto") << "the right half starts at the top";
  EXPECT_EQ(Markers(halves[0], 2),
            (std::vector<std::string>{" 0.000  0.000 moveto", " 0.000 60.000 lineto",
                                      "-100.000  0.000 moveto", "-100.000 60.000 lineto",
                                      "stroke"}));
  EXPECT_EQ(Markers(halves[1], 2),
            (std::vector<std::string>{" 0.000  0.000 moveto", " 0.000 60.000 lineto",
                                      "100.000  0.000 moveto", "100.000 60.000 lineto",
                                      "stroke"}));
}

TEST(CycloidTemplate, Captions) {
  const std::string tail = ") dup stringwidth pop 2 div neg 0 rmoveto show ";
  const struct {
    const char* label;
    bool unitIsMm, captionOn;
    double W, h;
    std::vector<std::string> lines;
  } cases[] = {
      {"inches", false, true, 254, 50.8,
       {"/Times-Roman findfont 5 scalefont setfont",
        "0 -8 moveto (W=10.00,  h=2.00  scale=1.500 1.000" + tail}},
      {"zero height shows the radii", true, true, 200, 0,
       {"/Times-Roman findfont 5 scalefont setfont", "0 -8 moveto (R=31.83,  r=0.00" + tail}},
      {"negative width, in inches", false, true, -254, 50.8,
       {"/Times-Roman findfont 5 scalefont setfont", "0 -8 moveto (R=-1.59,  r=1.00" + tail}},
      {"caption off", true, false, 200, 50, {}},
  };
  for (const auto& c : cases) {
    PageSettings settings;
    settings.unitIsMm = c.unitIsMm;
    settings.captionOn = c.captionOn;
    settings.scale.width = 1.5;
    const CycloidTemplate curve(c.W, c.h, 1, settings);
    EXPECT_EQ(Lines(Capture(PsDialect, [&](PlotStream& s) { WritePSCaptionOf(s, curve); })),
              c.lines)
        << c.label;
  }
}

TEST(CycloidTemplate, CaptionOffLeavesOnlyTheTitleFont) {
  PageSettings settings;
  settings.captionOn = false;
  TempDir dir;
  const Written written = WriteCycloid(dir, 400, 50, 1, settings);
  EXPECT_EQ(CountEqual(written.lines, "%%Pages: 2"), 1);
  EXPECT_EQ(CountEqual(written.lines, "/Times-Roman findfont 5 scalefont setfont"), 2)
      << "one per page header";
  // The trailing space tells the lines apart: captions end in "show " and titles in "show".
  EXPECT_EQ(CountEnding(written.lines, "rmoveto show "), 0);
  EXPECT_EQ(CountEnding(written.lines, "rmoveto show"), 2) << "the titles stay";
}

TEST(CycloidTemplate, HeightTruncatedOnTheConsole) {
  const struct {
    double h;
    const char* line;
  } cases[] = {{20.7, "h = 20\n"}, {-0.5, "h = 0\n"}, {-3.9, "h = -3\n"}, {1e30, nullptr}};
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    CycloidTemplate(200, c.h, 1, PageSettings()).Trace();
    const std::string console = testing::internal::GetCapturedStderr();
    if (c.line != nullptr) {
      EXPECT_NE(console.find(c.line), std::string::npos) << console;
    } else {
      EXPECT_NE(console.find("h = 1000000000000000019884624838656\n"), std::string::npos)
          << "a height beyond int is printed, not converted: " << console;
    }
  }
}

// Ghostscript draws the base line of a 200 mm arch 200 mm long, along the long
// side of the chosen paper and centred on it; the split arch on two pages.
TEST(CycloidTemplate, GhostscriptTrueSize) {
  PageSettings settings;
  // The umlauts are UTF-8 bytes, and parentheses delimit strings in PostScript, so this title also
  // tests how text is encoded and escaped.
  settings.title = "Bogen f\xc3\xbcr T\xc3\xbcr (1:1)";
  const int dpi = 254;
  const struct {
    PaperSize paper;
    double W, p;
    std::size_t pages;
  } cases[] = {{Letter, 200, 1, 1}, {Legal, 200, 1, 1}, {Letter, 200, 2, 2}};
  for (const auto& c : cases) {
    settings.paper = c.paper;
    TempDir dir;
    WriteCycloid(dir, c.W, 20, c.p, settings);
    const auto rendering = ps_check::RenderPostScript(dir.File("cycloid.ps"), c.paper, dpi, dir.path());
    EXPECT_TRUE(rendering.Clean()) << rendering.messages;
    ASSERT_EQ(rendering.pages.size(), c.pages);
    // The split arch is checked only for its page count and for a run without messages.
    if (c.pages != 1) continue;
    const auto& page = rendering.pages[0];
    // Height on the landscape page runs across the raster's columns, so only the column is used.
    // It lies 0.12 mm, or 1.2 pixels, below the base line's height of 20 mm.
    const auto under = ps_check::LandscapeToRaster(page, dpi, 0, 20 - 0.12);
    const auto run = ps_check::LongestInkRunInColumn(page, static_cast<int>(under.column));
    const double pixelsPerMm = dpi / 25.4;
    EXPECT_NEAR(run.length / pixelsPerMm, 200, 0.2) << "base line, mm";
    // Rows count from the top, so this is the middle of the run measured from the bottom edge. On
    // Letter, 2794 pixels high, a 2000 pixel run starting at row 397 gives 1397 pixels, or 139.7
    // mm, half the long side.
    const double middleMm = (page.height - run.start - run.length / 2.0) / pixelsPerMm;
    EXPECT_NEAR(middleMm, kPageSizes[c.paper].height / 2 / (72 / 25.4), 0.2) << "centre, mm";
  }
}

}  // namespace
