/*
 * Checks PostScript templates at three levels: the lines the layout puts on a stream, the file and
 * status the writer leaves, and the pages Ghostscript renders. LineTemplate gives a straight curve
 * of any extent, so page count, centring and segment count follow from its width; the cycloid and
 * catenary writers serve where a real curve is wanted. The templates print to stderr, so calls are
 * wrapped in a capture, which must be ended before another starts. Two tests change settings of
 * the whole process, the file size limit and the locale, and restore them before they finish.
 */
#include "pages/template_document.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "output/file_text.h"
#include "pages/catenary_template.h"
#include "pages/cycloid_template.h"
#include "tests/pages/template_text.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using template_text::Capture;
using template_text::Lines;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// A straight curve at 10 mm over a given extent, with the caption "caption";
// marks its guides (the PDF ones too, which a PostScript page must not ask
// for) and gives its trace on stderr and its completion line, and PDF traces
// that a PostScript document must not print.
class LineTemplate : public CurveTemplate {
 public:
  LineTemplate(double xLeft, double xRight) : xLeft_(xLeft), xRight_(xRight) {}
  void Trace() const override { std::fputs("trace\n", stderr); }
  void Extents(double* xLeft, double* xRight) const override {
    *xLeft = xLeft_;
    *xRight = xRight_;
  }
  std::string PsCaption() const override { return "caption"; }
  std::string PdfCaption() const override { return "pdf caption"; }
  void WriteGuides(PlotStream& stream, double xLeft, double xRight) const override {
    FilePrintf(stream.file, "%% guides %g %g\n", xLeft, xRight);
  }
  void WritePdfGuides(PlotStream& stream, double, double) const override {
    FileWrite(stream.file, "% pdf guides\n");
  }
  int PdfBaseHeight() const override { return 0; }
  TemplatePath Path() const override {
    // Maps u from -1 to 1 onto the extent: for -60 to 40 the middle is -10 and the half 50, so u =
    // -1 gives -60 and u = 1 gives 40. The lambda captures by value because it is used after these
    // locals are gone.
    const double middle = (xLeft_ + xRight_) / 2, half = (xRight_ - xLeft_) / 2;
    return {[=](double u, double out[2]) { out[0] = middle + u * half, out[1] = 10; }, 1};
  }
  void WritePath(PlotStream& stream, double n, PathMode mode) const override {
    const TemplatePath path = Path();
    // Goes through the real path plotter, so the tests can count the lineto lines it writes.
    PlotCurvePath(stream, path.point, path.halfRange, n, mode);
  }
  std::string PdfOpenTrace() const override { return "pdf open trace\n"; }
  std::string PdfPageTrace() const override { return "pdf page trace\n"; }
  std::string Finished() const override { return "finished\n"; }

 private:
  double xLeft_, xRight_;
};

// Despite its name the result can hold two pages, as LayoutSinglePage splits a curve that is too
// wide for the paper. The template's trace goes to stderr, so callers capture that around this
// call.
std::vector<std::string> SinglePage(const CurveTemplate& curve,
                                    const PageSettings& settings = PageSettings()) {
  return Lines(Capture(PsDialect, [&](PlotStream& s) {
    LayoutSinglePage(s, curve, settings);
    WritePSTrailer(s);
  }));
}

TEST(SinglePageLayout, PageInFileOrder) {
  testing::internal::CaptureStderr();
  // The extent is off centre on purpose of the check below: its translation is the same 139.702
  // that centred curves get, so x = 0 sits mid-page, not the middle of the extent.
  const auto lines = SinglePage(LineTemplate(-60, 40));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "trace\n");
  // Stops the test before the fixed offsets below (up to 18 from the start, 6 from the end) could
  // run past a short output.
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[0], "%%Page: 1 1");
  const std::vector<std::string> afterHeader(lines.begin() + 7, lines.begin() + 18);
  const std::vector<std::string> expected = {
      "139.702 20 translate",
      "/Times-Roman findfont 5 scalefont setfont",
      "0 -8 moveto (caption) dup stringwidth pop 2 div neg 0 rmoveto show ",
      "gsave",
      ".35 setlinewidth",
      ".5 setgray",
      "% guides -60 40",
      "grestore",
      "gsave",
      ".1 setlinewidth",
      "-60.000 10.000 moveto"};
  EXPECT_EQ(afterHeader, expected);
  const std::vector<std::string> tail(lines.end() - 6, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"stroke", "grestore", "grestore", "showpage",
                                            "%%Pages: 1", "%%EOF"}));
  // One segment per millimetre of the 100 mm width; the starting moveto is not counted.
  EXPECT_EQ(template_text::CountEnding(lines, " lineto"), 100);
  EXPECT_EQ(template_text::CountEqual(lines, "% pdf guides"), 0);
}

TEST(SinglePageLayout, FitCentringAndSegments) {
  // The pairs of widths lie just either side of the limit for each paper. Segments are the whole
  // millimetres of the width, at least 50: 137.6 gives 137 and 10 gives 50. A split curve rounds
  // each half by itself, so 286.47 gives 143.235, then 143, twice.
  const struct {
    const char* label;
    PaperSize paper;
    double width;
    int pages;
    const char* centring;  // the single page's translation; "" when split
    int segments;
  } cases[] = {
      {"268.8 mm fits Letter", Letter, 268.8, 1, "139.702 20 translate", 268},
      {"268.9 mm is split on Letter", Letter, 268.9, 2, "", 2 * 134},
      {"A4 centre", A4, 200, 1, "148.522 20 translate", 200},
      {"286.46 mm fits A4", A4, 286.46, 1, "148.522 20 translate", 286},
      {"286.47 mm is split on A4", A4, 286.47, 2, "", 2 * 143},
      {"10 mm is drawn with 50 segments", Letter, 10, 1, "139.702 20 translate", 50},
      {"137.6 mm with 137", Letter, 137.6, 1, "139.702 20 translate", 137},
  };
  for (const auto& c : cases) {
    PageSettings settings;
    settings.paper = c.paper;
    testing::internal::CaptureStderr();
    const auto lines = SinglePage(LineTemplate(-c.width / 2, c.width / 2), settings);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(template_text::CountEqual(lines, "%%Pages: " + std::to_string(c.pages)), 1)
        << c.label;
    // Each page has one translation ending in " 20 translate", so their number must match the page
    // count even where the x part is not compared.
    EXPECT_EQ(template_text::CountEnding(lines, " 20 translate"), c.pages) << c.label;
    if (c.pages == 1) {
      EXPECT_TRUE(template_text::Contains(lines, c.centring)) << c.label;
    }
    EXPECT_EQ(template_text::CountEnding(lines, " lineto"), c.segments) << c.label;
  }
}

TEST(TemplateDocument, CreatedWithTheWholePath) {
  TempDir dir;
  const std::string folder = dir.File(std::string(120, 'f'));
  // The folder has to be made here, since the writer does not create missing ones.
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // The folder and file names alone come to 120 + 1 + 103 = 224 characters, so a status text that
  // cut long paths short would fail the comparison below.
  const std::string path = folder + "/" + std::string(100, 'n') + ".ps";
  testing::internal::CaptureStderr();
  const FileResult result = WriteTemplateDocument(path, LineTemplate(-100, 100), PageSettings());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "trace\nfinished\n");
  EXPECT_EQ(result.outcome, Outcome::Created);
  EXPECT_EQ(StatusText(result), "Created file " + path);
  const std::string bytes = ReadWholeFile(path);
  // The 16 bytes are the 14 characters of the header and its CR LF, read from the raw file so that
  // the line end is checked too.
  EXPECT_EQ(bytes.substr(0, 16), "%!PS-Adobe-2.0\r\n");
  EXPECT_TRUE(template_text::EndsWith(bytes, "%%Pages: 1\r\n%%EOF\r\n"));
}

TEST(TemplateDocument, MissingFolderCannotBeOpened) {
  TempDir dir;
  const std::string path = dir.File("no-such-folder/arch.ps");
  testing::internal::CaptureStderr();
  const FileResult result = WriteTemplateDocument(path, LineTemplate(-100, 100), PageSettings());
  // The missing trace shows that the file is opened before the curve prints anything.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open file '" + path + "': No such file or directory\n")
      << "no trace and no completion line";
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(StatusText(result), "Can't open file '" + path + "': No such file or directory");
  EXPECT_FALSE(FileExists(dir.File("no-such-folder")));
}

// A file size limit makes the writes fail the way a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Must come before the limit is set: by default SIGXFSZ ends the process, while with the
    // signal ignored the write fails with EFBIG, "File too large".
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the handler returns, so no write can meet the low limit with the
    // default action in force.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_;
  void (*previousHandler_)(int);
};

TEST(TemplateDocument, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("arch.ps");
  testing_support::WriteWholeFile(path, "old template");
  FileResult result;
  std::string console;
  {
    // The template must exceed 2000 bytes for the write to fail: 200 mm gives 200 lineto lines of
    // some 20 bytes, about 4000. The limit applies to the whole process, so the block ends it
    // before the checks.
    FileSizeLimit limit(2000);
    testing::internal::CaptureStderr();
    result = WriteTemplateDocument(path, LineTemplate(-100, 100), PageSettings());
    console = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(StatusText(result), "Can't write file '" + path + "': File too large");
  // The trace comes first here, so the failure happened while writing and not on opening.
  EXPECT_EQ(console, "trace\nCan't write file '" + path + "': File too large\n") << "no completion line";
  // The old content must survive whole, neither emptied nor partly overwritten.
  EXPECT_EQ(ReadWholeFile(path), "old template");
}

// Numbers keep the POSIX "." when the program runs in a comma-decimal locale.
TEST(TemplateDocument, SameBytesInAGermanLocale) {
  PageSettings settings;
  // Fractional scales, like the fractional sizes below, put decimals into the output, where a
  // comma would show.
  settings.scale = {1.25, 0.75};
  TempDir dir;
  // Writes both templates under names starting with the tag and returns what they printed, so
  // files and console text can be compared between locales.
  auto writeBoth = [&](const std::string& tag) {
    testing::internal::CaptureStderr();
    WriteCycloidPS(dir.File(tag + "-cycloid.ps"), 199.7, 20.35, 1.15, settings);
    WriteCatenaryPS(dir.File(tag + "-catenary.ps"), 253.265, 100.5, 20.5, 1.15, settings);
    return testing::internal::GetCapturedStderr();
  };
  const std::string posixConsole = writeBoth("posix");
  // Copied into a string because a later setlocale call may overwrite the text the pointer refers
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A null result leaves the locale as it was, so the skip has nothing to restore.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  char decimal[16];
  std::snprintf(decimal, sizeof decimal, "%.1f", 0.5);
  const std::string germanConsole = writeBoth("german");
  // Restored before the assertion below, which would otherwise leave the test with the German
  // locale still set for later tests.
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_STREQ(decimal, "0,5") << "the locale took effect";
  for (const char* kind : {"cycloid", "catenary"}) {
    const std::string posix = ReadWholeFile(dir.File(std::string("posix-") + kind + ".ps"));
    // Two missing or empty files would compare equal, so the size is checked first.
    EXPECT_GT(posix.size(), 1000u);
    EXPECT_EQ(ReadWholeFile(dir.File(std::string("german-") + kind + ".ps")), posix) << kind;
  }
  EXPECT_EQ(germanConsole, posixConsole);
}

TEST(TemplateDocument, GhostscriptRendersOneAndTwoPages) {
  PageSettings settings;
  // Parentheses delimit a PostScript string and a backslash escapes the next character: left as it
  // is, the last one would swallow the closing parenthesis and break the file.
  settings.title = "Arch (test) \\";
  TempDir dir;
  const struct {
    double width;
    std::size_t pages;
  } cases[] = {{200, 1}, {300, 2}};
  for (const auto& c : cases) {
    const std::string path = dir.File("line.ps");
    testing::internal::CaptureStderr();
    WriteTemplateDocument(path, LineTemplate(-c.width / 2, c.width / 2), settings);
    testing::internal::GetCapturedStderr();
    const auto rendering = ps_check::RenderPostScript(path, Letter, 20, dir.path());
    EXPECT_TRUE(rendering.Clean()) << rendering.messages;
    EXPECT_EQ(rendering.pages.size(), c.pages) << c.width;
  }
}

// Ghostscript told of another paper still renders each template on the paper
// it declares, with the arch's top where it belongs: 20 mm up plus its height,
// in the middle of the long side. (Undeclared, an A3 template showed only its
// title on A4, and a Letter one sat 6 mm off.)
TEST(TemplateDocument, GhostscriptTakesThePaperFromTheFile) {
  const struct {
    PaperSize paper;
    PaperSize toldGs;
  } cases[] = {{Letter, A4}, {Legal, A4}, {A3, A4}, {A4, Letter}};
  TempDir dir;
  constexpr int kDpi = 50;
  for (const auto& c : cases) {
    PageSettings settings;
    settings.paper = c.paper;
    const std::string path = dir.File("arch.ps");
    testing::internal::CaptureStderr();
    WriteCycloidPS(path, 200, 50, 1, settings);
    testing::internal::GetCapturedStderr();
    const auto rendering = ps_check::RenderPostScript(path, c.toldGs, kDpi, dir.path());
    const std::string label = ps_check::GsPaperName(c.paper);
    ASSERT_TRUE(rendering.Clean()) << label << ": " << rendering.messages;
    ASSERT_EQ(rendering.pages.size(), 1u) << label;
    const ps_check::GrayImage& page = rendering.pages[0];
    // Points become pixels by dpi / 72: the 612 points of Letter's short side give 612 * 50 / 72 =
    // 425. One pixel is allowed for rounding.
    EXPECT_NEAR(page.width, PageShortPt(c.paper) * kDpi / 72.0, 1) << label;
    EXPECT_NEAR(page.height, PageLongPt(c.paper) * kDpi / 72.0, 1) << label;
    const auto top = ps_check::LandscapeToRaster(page, kDpi, PageMiddleMm(c.paper), 20 + 50);
    int ink = 0;
    // At 50 dpi a pixel is 25.4 / 50 = 0.508 mm, so the 5 x 5 window reaches about 1 mm around the
    // expected top. That absorbs rounding, yet a template 6 mm off would miss it. One pixel darker
    // than mid-grey is enough, as the line is thin.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        ink += page.At(static_cast<int>(top.column) + dx, static_cast<int>(top.row) + dy) < 128;
    EXPECT_GT(ink, 0) << label << ": no arch top where it belongs";
  }
}

}  // namespace
