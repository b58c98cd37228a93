/*
 * Checks the PostScript templates of a catenary, first as text and then as a rendered page. A span
 * and a depth become the curve's parameter and half span, the template's output is captured and
 * split into lines or curve blocks, and those are compared with exact strings, so number widths
 * and padding count. Some tests write a whole file; others build the curve object and capture only
 * its guides, path or caption. The last one lets Ghostscript draw the file and measures the base
 * line in pixels.
 */
#include "pages/catenary_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "output/file_text.h"
#include "curves/catenary.h"
#include "pages/ps_page.h"
#include "tests/pages/template_text.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using template_text::Contains;
using template_text::CountEnding;
using template_text::CountEqual;
using template_text::CurveBlocks;
using template_text::Lines;
using testing_support::TempDir;

using template_text::Written;
using template_text::WriteCaptured;

// A catenary of span L and depth D, written as a template into dir.
Written WriteCatenary(const TempDir& dir, double L, double D, double p,
                      const PageSettings& settings = PageSettings()) {
  const std::string path = dir.File("catenary.ps");
  // The writer takes half the span, not L: a span of 200 goes in as 100, which is why the console
  // line shows w 100.
  return WriteCaptured(path, [&] { return WriteCatenaryPS(path, CatenaryParameter(L / 2, D), L / 2, D, p, settings); });
}

// Searches from the end because stroke lines follow the last lineto. A block without any lineto
// gives "", which fails the caller's comparison instead of reading out of range.
std::string LastLineTo(const std::vector<std::string>& path) {
  for (auto line = path.rbegin(); line != path.rend(); ++line) {
    if (template_text::EndsWith(*line, " lineto")) return *line;
  }
  return "";
}

// The guide from the base line straight up to the given height. %6.3f pads to six characters, so
// 20 gives "20.000" but 0 gives " 0.000" with a leading space.
std::string Upright(double x, double height) {
  return FormatText("%6.3f 0 moveto %6.3f %6.3f lineto stroke", x, x, height);
}

TEST(CatenaryTemplate, SpanOf200OnOnePage) {
  TempDir dir;
  const Written written = WriteCatenary(dir, 200, 20, 1.15);
  EXPECT_EQ(written.result.outcome, Outcome::Created);
  EXPECT_EQ(written.status, "Created file " + dir.File("catenary.ps"));
  EXPECT_EQ(written.console, "a 253.265, w 100\nGraph a=253.265, w=100 plotted\n");
  EXPECT_EQ(CountEqual(written.lines, "%%Pages: 1"), 1);
  EXPECT_TRUE(Contains(written.lines,
                       "0 -8 moveto (L=200.00,  D=20.00  scale=1.000 1.000) dup stringwidth pop 2 "
                       "div neg 0 rmoveto show "));
  const auto blocks = CurveBlocks(written.lines);
  ASSERT_EQ(blocks.size(), 1u);
  const auto& path = blocks[0];
  // 200 × 1.15 falls just under 230 in floating point, so the segment count is cut to 229. The
  // curve itself still runs from -100 to 100.
  EXPECT_EQ(CountEnding(path, " lineto"), 229) << "the extent is 229.99999999999997 mm";
  EXPECT_EQ(path.front(), "-100.000 20.000 moveto") << "drawn over the span only";
  // Must stay fatal: with fewer than three lines the unsigned size() - 3 below would wrap round.
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path[path.size() - 3], "100.000 20.000 lineto");
  EXPECT_EQ(path[path.size() - 2], "stroke");
  EXPECT_EQ(path[path.size() - 1], "stroke") << "the extra stroke";
}

TEST(CatenaryTemplate, ExtentAndGuidesFollowPercent) {
  const double a = CatenaryParameter(100, 20);
  const struct {
    const char* label;
    double p;
    // Half span times p, but never less than the half span: 100 × 1.5 is 150, while 0.8 stays at
    // 100.
    double reach;  // half the extent, in mm
    int segments;
  } cases[] = {
      {"p = 1.5 widens the guides", 1.5, 150, 300},
      {"p = 1 is the span", 1, 100, 200},
      {"p below 1 is still the span", 0.8, 100, 200},
  };
  for (const auto& c : cases) {
    const CatenaryTemplate curve(a, 100, 20, c.p, PageSettings());
    double xLeft = 0, xRight = 0;
    curve.Extents(&xLeft, &xRight);
    EXPECT_DOUBLE_EQ(xLeft, -c.reach) << c.label;
    EXPECT_DOUBLE_EQ(xRight, c.reach) << c.label;
    double end[2];
    // The curve's height at the guides' ends, not at the span's: about 45.7 mm at 150, against 20
    // at 100. The centre line and both uprights rise to it.
    CatenaryPoint(a, c.reach, Scale(), end);
    const auto guides = Lines(template_text::Capture(
        PsDialect, [&](PlotStream& s) { curve.WriteGuides(s, xLeft, xRight); }));
    const std::vector<std::string> expected = {
        FormatText("%6.3f 0 moveto %6.3f 0 lineto stroke", -c.reach, c.reach),
        FormatText("0 0 moveto 0 %6.3f lineto stroke", end[1]), Upright(-c.reach, end[1]),
        Upright(c.reach, end[1])};
    EXPECT_EQ(guides, expected) << c.label;
    if (c.p <= 1) {
      EXPECT_EQ(Upright(c.reach, end[1]), Upright(100, 20)) << "meets the curve's end";
    }
    const auto path = Lines(template_text::Capture(
        PsDialect, [&](PlotStream& s) { curve.WritePath(s, xRight - xLeft, Whole); }));
    // The wider extent is passed in, yet the path starts at the span's end for p = 1.5 too; only
    // the guides reach further.
    EXPECT_EQ(path.front(), "-100.000 20.000 moveto") << c.label;
  }
}

TEST(CatenaryTemplate, CaptionInInchesAndScales) {
  PageSettings settings;
  settings.unitIsMm = false;
  settings.scale = {1.25, 0.75};
  settings.captionOn = false;  // the catenary's caption does not depend on it
  // The sizes are in mm whatever the unit: a half span of 127 is a span of 254 mm, shown as 10.00
  // inches, and 25.4 as 1.00. The scales are printed beside them and do not change L or D.
  const CatenaryTemplate curve(CatenaryParameter(127, 25.4), 127, 25.4, 1, settings);
  const auto lines = Lines(template_text::Capture(PsDialect, [&](PlotStream& s) {
    WritePSCaptionOf(s, curve);
  }));
  const std::vector<std::string> expected = {
      "/Times-Roman findfont 5 scalefont setfont",
      "0 -8 moveto (L=10.00,  D=1.00  scale=1.250 0.750) dup stringwidth pop 2 div neg 0 rmoveto "
      "show "};
  EXPECT_EQ(lines, expected);
}

// Both pages carry the caption, and the halves meet at the lowest point (0, 0), where the first
// ends and the second begins. With p = 1 the 300 segments divide into 150 a page.
TEST(CatenaryTemplate, WideSpanOnTwoPages) {
  TempDir dir;
  const Written written = WriteCatenary(dir, 300, 30, 1);
  EXPECT_EQ(CountEqual(written.lines, "%%Pages: 2"), 1);
  EXPECT_EQ(CountEnding(written.lines, "(L=300.00,  D=30.00  scale=1.000 1.000) dup stringwidth "
                                       "pop 2 div neg 0 rmoveto show "),
            2);
  const auto blocks = CurveBlocks(written.lines);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].front(), "-150.000 30.000 moveto");
  EXPECT_EQ(LastLineTo(blocks[0]), " 0.000  0.000 lineto");
  EXPECT_EQ(blocks[1].front(), " 0.000  0.000 moveto");
  EXPECT_EQ(LastLineTo(blocks[1]), "150.000 30.000 lineto");
  for (const auto& half : blocks) EXPECT_EQ(CountEnding(half, " lineto"), 150);
}

// Ghostscript draws the base line of a 200 mm catenary 200 mm long, along the
// long side of the chosen paper and centred on it.
TEST(CatenaryTemplate, GhostscriptTrueSize) {
  PageSettings settings;
  settings.title = "Catenary (200 mm)";
  // Ten pixels to the mm, so the 0.2 mm tolerances below are two pixels.
  const int dpi = 254;
  const struct {
    PaperSize paper;
    double L;
    std::size_t pages;
  } cases[] = {{A4, 200, 1}, {Letter, 300, 2}};
  for (const auto& c : cases) {
    settings.paper = c.paper;
    TempDir dir;
    WriteCatenary(dir, c.L, 20, 1, settings);
    const auto rendering = ps_check::RenderPostScript(dir.File("catenary.ps"), c.paper, dpi, dir.path());
    EXPECT_TRUE(rendering.Clean()) << rendering.messages;
    ASSERT_EQ(rendering.pages.size(), c.pages);
    // Only the one-page case has its whole base line on a single page to measure; the other checks
    // the messages and the page count.
    if (c.pages != 1) continue;
    const auto& page = rendering.pages[0];
    // The landscape page lies on upright paper, so its long side is the raster's height, converted
    // from points at 72 to the inch.
    EXPECT_EQ(page.height, std::lround(kPageSizes[c.paper].height * dpi / 72.0));
    // Just under the base line's middle, where no upright reaches.
    const auto under = ps_check::LandscapeToRaster(page, dpi, 0, 20 - 0.12);
    // One raster column is one height on the landscape page, so the longest run of ink in it is
    // the base line.
    const auto run = ps_check::LongestInkRunInColumn(page, static_cast<int>(under.column));
    const double pixelsPerMm = dpi / 25.4;
    EXPECT_NEAR(run.length / pixelsPerMm, 200, 0.2) << "base line, mm";
    // Rows count from the top, so the run's middle is turned into a distance from the bottom edge:
    // with 2970 rows, a run of 2000 from row 485 has its middle at 1485 pixels, or 148.5 mm.
    const double middleMm = (page.height - run.start - run.length / 2.0) / pixelsPerMm;
    EXPECT_NEAR(middleMm, kPageSizes[c.paper].height / 2 / (72 / 25.4), 0.2) << "centre, mm";
  }
}

}  // namespace
