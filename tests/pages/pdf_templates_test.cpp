/*
 * Writes catenary and cycloid PDFs into a temporary folder and compares their raw page streams,
 * console output and status texts with values worked out by hand. Most tests set settings_, call
 * Catenary() or Cycloid(), and get back the whole file as a string, which Pages() cuts into
 * content streams for Count(), Has(), StartsWith() and EndsWith(). The file also stays on disk
 * under its name, so pdf_check can validate it, extract its text or render it until the next call
 * with that name replaces it. The failure tests call the writers directly, because the shared
 * helper expects success.
 */
#include "pages/pdf_templates.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "curves/catenary.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// The content streams of a document, in file order, with CR LF as written.
std::vector<std::string> Pages(const std::string& bytes) {
  // The marker is 12 bytes long (2 + 2 + 6 + 2), hence the 12 added to reach the first content
  // byte. The CR LF before endstream stays in the page, which is why a page can be tested for an
  // ending of Q and CR LF. Without an endstream the rest of the file becomes the page.
  std::vector<std::string> pages;
  for (std::size_t at = bytes.find(">>\r\nstream\r\n"); at != std::string::npos;
       at = bytes.find(">>\r\nstream\r\n", at + 1)) {
    const std::size_t start = at + 12;
    pages.push_back(bytes.substr(start, bytes.find("endstream\r\n", start) - start));
  }
  return pages;
}

// Matches may overlap, since the search resumes one byte further on. The patterns counted here
// cannot overlap themselves, so the result is the number of separate occurrences.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A text shorter than start compares unequal: compare() clamps the length, and position 0 is valid
// even in an empty text.
bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The size test has to come first: for a shorter text the unsigned difference would wrap round and
// compare() would throw std::out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Each document is written on the pages of settings_ (Letter, no title, the
// caption on, mm, scale 1 unless a test changes them); it has two pages when
// the curve is too wide for one.
class PdfTemplates : public testing::Test {
 protected:
  // A catenary of span 2w and depth D in mm, written to name; "" on failure.
  std::string Catenary(const std::string& name, double w, double D, double p) {
    // w is half the span, so w = 100 appears in the caption as L=200.00. settings_ is read when
    // the lambda runs, so a test must change it before calling.
    return Captured(name, [&](const std::string& path) {
      return WriteCatenaryPDF(path, CatenaryParameter(w, D), w, D, p, settings_);
    });
  }

  std::string Cycloid(const std::string& name, double W, double H, double p) {
    return Captured(name, [&](const std::string& path) {
      return WriteCycloidPDF(path, W, H, p, settings_);
    });
  }

  // The bytes that write() puts at name, with stdout and stderr captured;
  // "" when it did not create the file.
  std::string Captured(const std::string& name,
                       const std::function<FileResult(const std::string&)>& write) {
    // GoogleTest allows one capture of each stream at a time, so this must not be called while a
    // test holds a capture of its own. stdout_ and stderr_ keep only the latest call's output.
    const std::string path = dir_.File(name);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const FileResult result = write(path);
    stdout_ = testing::internal::GetCapturedStdout();
    stderr_ = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.outcome, Outcome::Created);
    EXPECT_EQ(StatusText(result), "Created file " + path);
    return Written(result) ? ReadWholeFile(path) : "";
  }

  PageSettings settings_;
  TempDir dir_;
  std::string stderr_, stdout_;
};

TEST_F(PdfTemplates, CatenaryPageOnLetter) {
  const std::string bytes = Catenary("catenary.pdf", 100, 20, 1);
  const std::vector<std::string> pages = Pages(bytes);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages[0];
  EXPECT_TRUE(Has(bytes, "/MediaBox [ 0 0 792 612 ]\r\n"));
  // The origin is the page centre in mm: 792 / 2.8346 / 2 = 139.702. The scale to mm comes before
  // the translation, so the 139.702 and 35 are mm and not points. The empty title still gets its
  // text block, at half the page width, 396.
  EXPECT_TRUE(StartsWith(
      page,
      "BT\r\n/F1 12 Tf\r\n396 552 Td () Tj\r\nET\r\n"
      "BT\r\n/F1 12 Tf\r\n296 60 Td (L=200.00,  D=20.00  scale=1.000 1.000) Tj\r\nET\r\n"
      "2.8346 0 0 2.8346 0 0 cm\r\n1 0 0 1 139.702 35 cm\r\n"
      "q\r\n.35 w\r\n.5 G\r\n"))
      << page.substr(0, 300);
  // Base line, depth line and the two uprights at the ends, then the curve in a thinner pen
  // starting at the left end.
  EXPECT_TRUE(Has(page, "q\r\n.35 w\r\n.5 G\r\n-100.000 0 m 100.000 0 l S\r\n"
                        "0 0 m 0 20.000 l S\r\n-100.000 0 m -100.000 20.000 l S\r\n"
                        "100.000 0 m 100.000 20.000 l S\r\nQ\r\n"
                        "q\r\n.1 w\r\n-100.000 20.000 m\r\n"));
  // Only lines ending directly after the l count. The base line and uprights end in "l S", so they
  // do not add to the 200.
  EXPECT_EQ(Count(page, " l\r\n"), 200u) << "one segment per mm of the span";
  EXPECT_TRUE(EndsWith(page, "100.000 20.000 m\r\nS\r\nS\r\nQ\r\n")) << "two strokes at the end";
  EXPECT_TRUE(Has(stderr_, "PDFSetPageSize: 792 612\n"));
  EXPECT_TRUE(Has(stderr_, ", w=100 plotted\n"));
  EXPECT_EQ(stdout_, "");
  EXPECT_EQ(pdf_check::CheckPdf(dir_.File("catenary.pdf")), "");
  const std::string text = pdf_check::PageText(dir_.File("catenary.pdf"));
  EXPECT_TRUE(Has(text, "L=200.00,")) << text;
  EXPECT_TRUE(Has(text, "scale=1.000 1.000")) << text;
}

TEST_F(PdfTemplates, CycloidPageOnLetter) {
  const std::string bytes = Cycloid("cycloid.pdf", 200, 20, 1);
  const std::vector<std::string> pages = Pages(bytes);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages[0];
  EXPECT_TRUE(Has(page, "296 60 Td (W=200.00,  h=20.00  scale=1.000 1.000) Tj\r\n"));
  EXPECT_TRUE(Has(page, "1 0 0 1 139.702 50 cm\r\nq\r\n.35 w\r\n.5 G\r\n"
                        "-100.000 0 m 100.000 0 l S\r\nQ\r\nq\r\n.1 w\r\n"));
  // The markers put their l at the end of a line, as the curve does, so unlike the base line they
  // are counted.
  EXPECT_EQ(Count(page, " l\r\n"), 200u + 3u) << "200 segments and three markers";
  EXPECT_TRUE(Has(page, " 0.000  0.000 m\r\n 0.000 30.000 l\r\n")) << "middle marker to h + 10";
  // R is the rolling radius W / (2 pi) = 200 / 6.2832 = 31.831, and r is half the height. The
  // whole console text is compared, so an extra message fails the test.
  EXPECT_EQ(stderr_, "R 31.831, r 10\nMakePDFGraph\nGraph W=200, h=20 plotted\n");
  EXPECT_EQ(stdout_, "");
  EXPECT_EQ(pdf_check::CheckPdf(dir_.File("cycloid.pdf")), "");
}

TEST_F(PdfTemplates, EveryPaperOneAndTwoPagesOfBothKinds) {
  // Each centre is half the media box's width in mm, for example 1008 / 2 / 2.8346 = 177.803 for
  // Legal.
  const struct {
    PaperSize paper;
    const char* mediaBox;
    const char* centre;
  } papers[] = {
      {Letter, "[ 0 0 792 612 ]", "139.702"},
      {Legal, "[ 0 0 1008 612 ]", "177.803"},
      {A3, "[ 0 0 1190 842 ]", "209.906"},
      {A4, "[ 0 0 842 595 ]", "148.522"},
  };
  // At 115 %: 230 mm and about 212 mm fit on every paper, 575 mm and about
  // 442 mm on none (A3 holds 409 mm).
  const struct {
    // The catenary is given by its half span and the cycloid by its full width: 2 · 250 · 1.15 =
    // 575 mm, while the cycloid's 400 · 1.15 = 460 mm loses about 18 mm to the sine term, leaving
    // 442 mm.
    bool twoPages;
    double catenaryHalfSpan, cycloidWidth;
  } sizes[] = {{false, 100, 200}, {true, 250, 400}};
  for (const auto& paper : papers) {
    settings_.paper = paper.paper;
    for (const auto& size : sizes) {
      const bool twoPages = size.twoPages;
      const std::string label =
          std::string(paper.mediaBox) + (twoPages ? " two pages" : " one page");
      const std::string catenary = Catenary("c.pdf", size.catenaryHalfSpan, 30, 1.15);
      const std::string cycloid = Cycloid("y.pdf", size.cycloidWidth, 40, 1.15);
      const std::size_t pages = twoPages ? 2 : 1;
      EXPECT_EQ(Pages(catenary).size(), pages) << label;
      EXPECT_EQ(Pages(cycloid).size(), pages) << label;
      // The media box is written once per page, so its count checks the page count a second way
      // and also that both pages have the same paper.
      EXPECT_EQ(Count(catenary, paper.mediaBox), pages) << label;
      EXPECT_EQ(Count(cycloid, paper.mediaBox), pages) << label;
      EXPECT_EQ(Count(catenary, std::string(" 0 0 1 ") + paper.centre + " 35 cm\r\n"), pages)
          << label;
      EXPECT_EQ(Count(cycloid, std::string(" 0 0 1 ") + paper.centre + " 50 cm\r\n"), pages)
          << label;
      EXPECT_EQ(pdf_check::CheckPdf(dir_.File("c.pdf")), "") << label;
      EXPECT_EQ(pdf_check::CheckPdf(dir_.File("y.pdf")), "") << label;
    }
  }
}

TEST_F(PdfTemplates, HalvesAreCentredOnTheirPages) {
  // A span of 300 mm exceeds Letter's 279.4 mm, which forces two pages.
  const std::vector<std::string> pages = Pages(Catenary("halves.pdf", 150, 20, 1));
  ASSERT_EQ(pages.size(), 2u);
  // The left half runs from -150 to 0 with its middle at -75, so a shift of 75 mm brings that
  // middle to the page centre; the right half needs -75. The extra 20 mm raises the base line from
  // 35 to 55 mm.
  EXPECT_TRUE(Has(pages[0], "1 0 0 1 139.702 35 cm\r\n1 0 0 1 75.000 20 cm\r\n"));
  EXPECT_TRUE(Has(pages[0], "-150.000 0 m  0.000 0 l S\r\n"));
  EXPECT_TRUE(Has(pages[1], "1 0 0 1 139.702 35 cm\r\n1 0 0 1 -75.000 20 cm\r\n"));
  EXPECT_TRUE(Has(pages[1], " 0.000 0 m 150.000 0 l S\r\n"));
  for (const std::string& page : pages) {
    EXPECT_EQ(Count(page, " l\r\n"), 150u) << "each half one segment per mm";
    EXPECT_TRUE(Has(page, "296 60 Td (L=300.00,  D=20.00  scale=1.000 1.000) Tj\r\n"));
  }
}

TEST_F(PdfTemplates, VeryWideCurveGetsStreamsAbove100000Bytes) {
  const std::string bytes = Cycloid("wide.pdf", 12000, 300, 1);
  // Taking the longest stream proves that the validity check below really ran on a document with a
  // stream of that length.
  std::size_t longest = 0;
  for (const std::string& page : Pages(bytes)) longest = std::max(longest, page.size());
  EXPECT_GT(longest, 100000u);
  EXPECT_EQ(pdf_check::CheckPdf(dir_.File("wide.pdf")), "");
}

// On Legal, so that 280 mm stay on one page.
TEST_F(PdfTemplates, CycloidReferenceLineFollowsThePercent) {
  settings_.paper = Legal;
  // At 1.5 the end is 1.5 · 200 / 2 - 10 = 140 mm. At 0.8 the curve ends near 80 + 5.9 = 85.9 mm,
  // inside the feet at 100 mm, so the line keeps to the feet.
  const struct {
    double p;
    const char* baseLine;
  } cases[] = {
      {1.5, "-140.000 0 m 140.000 0 l S\r\n"},  // x of t = 1.5 pi: 1.5 W / 2 - r
      {0.8, "-100.000 0 m 100.000 0 l S\r\n"},  // never short of the arch's feet
  };
  for (const auto& c : cases) {
    const std::string bytes = Cycloid("p.pdf", 200, 20, c.p);
    EXPECT_TRUE(Has(bytes, c.baseLine)) << c.p;
  }
}

TEST_F(PdfTemplates, InchSizesAndScaleFactors) {
  // Only the caption changes unit: the arguments remain mm, so 200 mm reads 200 / 25.4 = 7.87. The
  // scale factors are printed beside the sizes and do not multiply them.
  settings_.unitIsMm = false;
  settings_.scale = {1.25, 0.5};
  EXPECT_TRUE(Has(Catenary("inch.pdf", 100, 20, 1),
                  "(L=7.87,  D=0.79  scale=1.250 0.500) Tj\r\n"));
  EXPECT_TRUE(Has(Cycloid("inch.pdf", 254, 25.4, 1),
                  "(W=10.00,  h=1.00  scale=1.250 0.500) Tj\r\n"));
}

TEST_F(PdfTemplates, CaptionOffLeavesOnlyTheTitle) {
  settings_.captionOn = false;
  settings_.title = "Arch";
  // One page and two of each kind.
  for (const std::string& bytes :
       {Catenary("off.pdf", 100, 20, 1), Catenary("off.pdf", 150, 20, 1),
        Cycloid("off.pdf", 200, 20, 1), Cycloid("off.pdf", 300, 20, 1)}) {
    // All four documents are written before the loop body first runs. Reusing one file name is
    // harmless because the strings already hold the bytes.
    for (const std::string& page : Pages(bytes)) {
      EXPECT_EQ(Count(page, "BT\r\n"), 1u);
      EXPECT_TRUE(StartsWith(page, "BT\r\n/F1 12 Tf\r\n386 552 Td (Arch) Tj\r\nET\r\n2.8346 "))
          << page.substr(0, 60);
    }
  }
}

TEST_F(PdfTemplates, TitlesInMacRoman) {
  // The title's x is 396 less half of 5 points per character, the half truncated. "a(b)c\d" has 7
  // characters, 35 / 2 gives 17, so x is 379; the backslashes added as escapes are not counted.
  // The invalid byte counts as one character and is written as a question mark.
  const struct {
    const char* title;
    const char* written;
    const char* shown;  // by pdftotext
  } cases[] = {
      {"abc", "389 552 Td (abc) Tj", "abc"},  // 396 less 15 / 2 truncated
      {"a(b)c\\d", "379 552 Td (a\\(b\\)c\\\\d) Tj", "a(b)c\\d"},
      // 13 characters in 15 bytes: centred by characters
      {"Bogen für Tür", "364 552 Td (Bogen f\\237r T\\237r) Tj", "Bogen für Tür"},
      {"Ærø — été", "374 552 Td (\\256r\\277 \\321 \\216t\\216) Tj", "Ærø — été"},
      // \xFF is no UTF-8 (characters MacRoman lacks take the title font)
      {"5 \xFF!", "386 552 Td (5 ?!) Tj", "5 ?!"},
  };
  for (const auto& c : cases) {
    settings_.title = c.title;
    const std::string path = dir_.File("title.pdf");
    EXPECT_TRUE(Has(Cycloid("title.pdf", 200, 20, 1), c.written)) << c.written;
    EXPECT_EQ(pdf_check::CheckPdf(path), "") << c.written;
    EXPECT_TRUE(Has(pdf_check::PageText(path), c.shown)) << c.written;
  }
}

TEST_F(PdfTemplates, SameBytesInAGermanLocale) {
  settings_.title = "Maß 1,5";
  // Two pages of the catenary (345.8 mm), one of the cycloid.
  const std::string plain = Catenary("c.pdf", 150.35, 20.5, 1.15);
  // Both reference documents must be written before the locale changes. The German locale uses a
  // decimal comma, which in a PDF number would break the page's operators.
  const std::string cycloidPlain = Cycloid("y.pdf", 200.5, 20.25, 1.15);
  // A failed setlocale() leaves the locale as it was, so skipping here needs no restoring.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::string german = Catenary("c.pdf", 150.35, 20.5, 1.15);
  const std::string cycloidGerman = Cycloid("y.pdf", 200.5, 20.25, 1.15);
  // Restored before the comparisons, so the locale is back for later tests whatever they find.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(Pages(plain).size(), 2u);
  EXPECT_EQ(Pages(cycloidPlain).size(), 1u);
  EXPECT_EQ(german, plain);
  EXPECT_EQ(cycloidGerman, cycloidPlain);
}

// The lowest row of the 0.35 mm base line lies under the uprights and the
// curve, so its dark run is the base line alone.
struct BaseLine {
  // Measured from the left and bottom edges of the page; heightMm is the lower edge of the line,
  // not its middle.
  double lengthMm = 0, centreMm = 0, heightMm = 0;
};
bool MeasureBaseLine(const pdf_check::GrayPage& page, double pixelsPerMm, BaseLine* line) {
  // Scans upwards from the bottom row. The threshold of 200 takes in the base line's 50 % grey,
  // and rows dark over less than half the page width, such as the caption's, are passed over.
  for (int y = page.height - 1; y >= 0; --y) {
    int first = -1, last = -1, dark = 0;
    for (int x = 0; x < page.width; ++x) {
      if (page.At(x, y) > 200) continue;
      if (first < 0) first = x;
      last = x;
      ++dark;
    }
    if (dark < page.width / 2) continue;
    if (dark != last - first + 1) return false;  // not one solid line
    line->lengthMm = dark / pixelsPerMm;
    // The 1 added makes this the middle between the outer pixel edges: dark pixels 397 to 2396 at
    // 10 per mm give 2794 / 2 / 10 = 139.7 mm.
    line->centreMm = (first + last + 1) / 2.0 / pixelsPerMm;
    line->heightMm = (page.height - 1 - y) / pixelsPerMm;
    return true;
  }
  return false;
}

TEST_F(PdfTemplates, RenderedBaseLineIsFullSize) {
  settings_.title = "Full size";
  const struct {
    const char* kind;
    double baseHeightMm;
  } kinds[] = {{"catenary", 35}, {"cycloid", 50}};
  for (const auto& kind : kinds) {
    const std::string name = std::string(kind.kind) + ".pdf";
    const std::string bytes = kind.baseHeightMm == 35 ? Catenary(name, 100, 20, 1)
                                                      : Cycloid(name, 200, 20, 1);
    ASSERT_FALSE(bytes.empty());
    pdf_check::GrayPage page;
    // 254 dots per inch are exactly 10 pixels per mm, the factor passed to MeasureBaseLine()
    // below.
    ASSERT_TRUE(pdf_check::RenderPage(dir_.File(name), 1, 254, dir_.File(kind.kind), &page));
    EXPECT_GT(page.width, page.height) << "landscape";
    EXPECT_NEAR(page.width, 2794, 1) << "279.4 mm at 10 px per mm";
    BaseLine line;
    ASSERT_TRUE(MeasureBaseLine(page, 10, &line)) << kind.kind;
    EXPECT_NEAR(line.lengthMm, 200, 0.2) << kind.kind;
    EXPECT_NEAR(line.centreMm, 139.7, 0.2) << kind.kind;
    // The 0.35 mm pen reaches 0.175 mm below the line's coordinate, and the lowest row is what
    // gets measured.
    EXPECT_NEAR(line.heightMm, kind.baseHeightMm - 0.175, 0.2) << kind.kind;
  }
}

// An object the writer refuses while a page is written fails the document:
// the status says so and the file at the path stays as it was.
TEST_F(PdfTemplates, RefusedObjectFailsTheDocument) {
  const std::string path = dir_.File("refused.pdf");
  // The earlier content makes it visible whether a failed write touches the target.
  testing_support::WriteWholeFile(path, "old document");
  testing::internal::CaptureStderr();
  // The drawing callback begins object 1, a number already taken by then, to provoke the refusal
  // in the middle of a page.
  const FileResult result = WritePdfFile(path, [](PdfWriter* writer) {
    WritePDFPages(
        writer, PageSettings(), false, [&](PlotStream&, PathMode) { PDFBeginObj(writer, 1); },
        "done\n");
  });
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result.outcome, Outcome::Failed);
  // No system reason follows the path, unlike the failures below where the operating system
  // refused the open or the write.
  EXPECT_EQ(StatusText(result), "Can't write file '" + path + "'");
  EXPECT_TRUE(Has(console, "PDFBeginObj: object 1 already defined!\n")) << console;
  EXPECT_EQ(ReadWholeFile(path), "old document");
  // The folder belongs to this test's own fixture, so its one entry can only be the old document.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left";
}

TEST_F(PdfTemplates, FailuresAreReported) {
  const std::string missing = dir_.File("no-such-folder/x.pdf");
  testing::internal::CaptureStderr();
  const FileResult refused =
      WriteCatenaryPDF(missing, CatenaryParameter(100, 20), 100, 20, 1, settings_);
  EXPECT_EQ(refused.outcome, Outcome::Failed);
  EXPECT_EQ(StatusText(refused), "Can't open file '" + missing + "': No such file or directory");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "PDFOpen: can't open '" + missing + "'\n");

  // A file-size limit makes the writes fail as a full disk would.
  const std::string path = dir_.File("limited.pdf");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, whose default action ends the process. With it ignored,
  // the write returns the error "File too large" instead.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Only the soft limit is lowered, so the process may raise it again without privileges. The
  // curve's 200 segments alone need more than 2000 bytes.
  limited.rlim_cur = 2000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const FileResult result = WriteCycloidPDF(path, 200, 20, 1, settings_);
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  // Limit and signal handler are put back before the expectations, since both apply to the whole
  // process and would affect later writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(StatusText(result), "Can't write file '" + path + "': File too large");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << "no file and no temporary file left";
}

}  // namespace
