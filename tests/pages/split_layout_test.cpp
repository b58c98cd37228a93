/*
 * Lays a wide curve out over two PostScript pages and compares the text with what each page must
 * hold. LayOut runs the layout on a captured stream and returns its lines, its stderr output and
 * the state of the stream. MarkingTemplate writes a mark instead of a real path, so the lines show
 * which half was asked for on which page and with what count. One test fixes both pages line by
 * line, and the other varies the extent around the rounding and the width warning.
 */
#include "pages/split_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/file_text.h"
#include "tests/pages/template_text.h"

namespace {

using template_text::Capture;
using template_text::IndexOf;
using template_text::Lines;

// Stands for a curve kind: its caption reads "caption", and it marks where
// the layout asks for the path, and with what. The guides and the PDF parts
// are marked too, though the split layout must not ask for them.
class MarkingTemplate : public CurveTemplate {
 public:
  // Prints nothing, so the console checks see only the layout's own messages.
  void Trace() const override {}
  // Both ends are 0, because the extent under test reaches the layout as arguments of LayOut.
  void Extents(double* xLeft, double* xRight) const override { *xLeft = *xRight = 0; }
  std::string PsCaption() const override { return "caption"; }
  std::string PdfCaption() const override { return "pdf caption"; }
  void WriteGuides(PlotStream& stream, double, double) const override {
    FileWrite(stream.file, "% guides\n");
  }
  void WritePdfGuides(PlotStream& stream, double, double) const override {
    FileWrite(stream.file, "% pdf guides\n");
  }
  int PdfBaseHeight() const override { return 0; }
  TemplatePath Path() const override {
    return {[](double u, double out[2]) { out[0] = u, out[1] = 0; }, 1};
  }
  void WritePath(PlotStream& stream, double n, PathMode mode) const override {
    // The mark carries the count and the mode as plain numbers: "% path 150 -1" is the left half
    // with 150, and mode 1 is the right half.
    FilePrintf(stream.file, "%% path %g %d\n", n, static_cast<int>(mode));
  }
  std::string PdfOpenTrace() const override { return "pdf open trace\n"; }
  std::string PdfPageTrace() const override { return "pdf page trace\n"; }
  std::string Finished() const override { return "finished\n"; }
};

// The two lines of the marking template's caption.
const char kCaptionFont[] = "/Times-Roman findfont 5 scalefont setfont";
// Centres the caption on x = 0: the string's width is halved and negated, and the pen moves back
// by that much before the text is shown.
const char kCaption[] = "0 -8 moveto (caption) dup stringwidth pop 2 div neg 0 rmoveto show ";

struct Split {
  std::vector<std::string> lines;
  std::string console;
  // A copy whose file pointer refers to a sink that is gone once Capture returns, so read only its
  // plain fields, such as pageOpen and pageCount.
  PlotStream after;
};

Split LayOut(double xLeft, double xRight) {
  Split split;
  testing::internal::CaptureStderr();
  split.lines = Lines(Capture(PsDialect, [&](PlotStream& s) {
    LayoutSplitPages(s, MarkingTemplate(), PageSettings(), xLeft, xRight);
    // Copied before the trailer is written, so it shows the state the layout itself left.
    split.after = s;
    WritePSTrailer(s);
  }));
  split.console = testing::internal::GetCapturedStderr();
  return split;
}

TEST(SplitLayout, TwoPagesFromTheMiddle) {
  const Split split = LayOut(-150, 150);
  const auto& lines = split.lines;
  EXPECT_FALSE(split.after.pageOpen);
  EXPECT_EQ(split.after.pageCount, 2);

  const int first = IndexOf(lines, "%%Page: 1 1");
  const int second = IndexOf(lines, "%%Page: 2 2");
  // Both checks must stop the test, since the iterator ranges below need the first header to exist
  // and to come before the second.
  ASSERT_GE(first, 0);
  ASSERT_GT(second, first);
  // Past the seven lines of each page header.
  const std::vector<std::string> page1(lines.begin() + first + 7, lines.begin() + second);
  // Runs to the end of the output, so the expected second page also holds the two trailer lines.
  const std::vector<std::string> page2(lines.begin() + second + 7, lines.end());
  // The origin lies at 170 = 20 + 150, which puts the curve's left end (-150) 20 mm from the edge.
  // On the second page the origin itself is at 20, so the right half starts there.
  const std::vector<std::string> expected1 = {
      "170.000 20 translate",
      kCaptionFont,
      kCaption,
      "gsave",
      "0.35 setlinewidth",
      "0.5 setgray",
      "-150.000 0 moveto 300.000 0 rlineto stroke",
      "-150.000 10 moveto 300.000 0 rlineto stroke",
      "-150.000 20 moveto 300.000 0 rlineto stroke",
      "grestore",
      "gsave",
      "0.1 setlinewidth",
      "% path 150 -1",
      "grestore",
      "grestore",
      "showpage"};
  // The comparison is exact text: this page writes ".35", ".5" and ".1" where the first has a
  // leading zero.
  const std::vector<std::string> expected2 = {
      "20 20 translate",
      kCaptionFont,
      kCaption,
      "gsave",
      ".35 setlinewidth",
      ".5 setgray",
      "-150.000 0 moveto 300.000 0 rlineto stroke",
      "-150.000 10 moveto 300.000 0 rlineto stroke",
      "-150.000 20 moveto 300.000 0 rlineto stroke",
      "grestore",
      "gsave",
      ".1 setlinewidth",
      "% path 150 1",
      "grestore",
      "grestore",
      "showpage",
      "%%Pages: 2",
      "%%EOF"};
  EXPECT_EQ(page1, expected1);
  EXPECT_EQ(page2, expected2);
  EXPECT_EQ(split.console, "");
}

TEST(SplitLayout, HalfCountsAndTheWideWarning) {
  const std::string warning = "Warning!  Graph too large.  Ends may be chopped\n";
  // The count is half the width without its fraction: 134.95 - (-134.95) = 269.9, half of it is
  // 134.95, and 134 is used. Only the width matters, so -100 to 200 gives 300 / 2 = 150.
  const struct {
    const char* label;
    double xLeft, xRight;
    const char* leftPath;
    bool warns;
  } cases[] = {
      {"odd whole width drops the remainder", -134.95, 134.95, "% path 134 -1", false},
      {"500 mm is still quiet", -250, 250, "% path 250 -1", false},
      {"500.01 mm warns", -250.005, 250.005, "% path 250 -1", true},
      {"600 mm warns and still writes both halves", -300, 300, "% path 300 -1", true},
      {"off-centre extent", -100, 200, "% path 150 -1", false},
  };
  for (const auto& c : cases) {
    const Split split = LayOut(c.xLeft, c.xRight);
    EXPECT_EQ(split.console, c.warns ? warning : "") << c.label;
    EXPECT_TRUE(template_text::Contains(split.lines, c.leftPath)) << c.label;
    // Holds for the warned widths too: the warning does not stop either page.
    EXPECT_EQ(template_text::CountEnding(split.lines, "showpage"), 2) << c.label;
  }
}

}  // namespace
