// The extras on the PDF and PostScript templates as the file requests write
// them: measured on their pages rendered at 254 dpi (10 pixels to the mm),
// their station tables read back with pdftotext, and every file accepted by
// qpdf, Ghostscript and pdftoppm. The arch is a circular one 200 by 60 mm
// (radius 113.33 mm): it fits one A4 page, and its exact radius gives the
// offset's true place.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "output/file_text.h"
#include "pages/station_pages.h"
#include "render/points.h"
#include "request/curve_extras.h"
#include "request/page_plan.h"
#include "request/template_extras.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

constexpr int kDpi = 254;  // 10 pixels per mm
constexpr double kSpan = 200, kRise = 60;
// The circle through the arch's ends and crown.
const double kRadius = (kSpan * kSpan / 4 + kRise * kRise) / (2 * kRise);
// Where the curve's (0, 0) lies on the one page, mm from its lower left
// corner: the middle of the long side, the base 50 mm (PDF) or 20 mm
// (PostScript) up.
constexpr double kPdfBase = 50, kPsBase = 20;

CurveRequest ArchRequest(const std::string& path, OutputFormat format) {
  PageSettings settings;
  settings.paper = A4;
  return testing_support::KindRequest(CircularArch, path, kSpan, kRise, 100, format, settings);
}

FileResult Write(const CurveRequest& request) {
  testing::internal::CaptureStderr();
  const FileResult result = testing_support::WriteWithoutRangeCheck(request);
  testing::internal::GetCapturedStderr();
  return result;
}

int PdfPages(const std::string& path) {
  const std::string info = RunCommand("pdfinfo " + ShellQuote(path)).output;
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Ink near a point of the landscape page (mm from its lower left corner),
// within `reach` pixels, on a PDF page or a PostScript page.
class PageInk {
 public:
  // Renders page `page` (from 1) of the file.
  PageInk(const std::string& path, OutputFormat format, int page, const std::string& work)
      : ps_(format == Ps) {
    if (ps_) {
      rendered_ = ps_check::RenderPostScriptPage(path, A4, kDpi, page, work, &psImage_);
    } else {
      rendered_ = pdf_check::RenderPage(path, page, kDpi, work + "/page", &pdfImage_);
    }
  }
  bool rendered() const { return rendered_; }
  bool InkAt(double xMm, double yMm, int reach = 2) const {
    double column = 0, row = 0;
    if (ps_) {
      const ps_check::RasterPoint p = ps_check::LandscapeToRaster(psImage_, kDpi, xMm, yMm);
      column = p.column;
      row = p.row;
    } else {
      // PDF pages are drawn in mm of kPointsPerMm points, rendered at 72 points an inch.
      const double pixelsPerMm = kPointsPerMm * kDpi / 72.0;
      column = xMm * pixelsPerMm;
      row = pdfImage_.height - yMm * pixelsPerMm;
    }
    for (int dr = -reach; dr <= reach; ++dr) {
      for (int dc = -reach; dc <= reach; ++dc) {
        const long c = std::lround(column) + dc, r = std::lround(row) + dr;
        if (c >= 0 && r >= 0 && c < Width() && r < Height() && At(static_cast<int>(c), static_cast<int>(r)) < 128)
          return true;
      }
    }
    return false;
  }
  // The heights (mm) where ink starts in the page's column at xMm, from yFrom
  // up to yTo; ink within 1 mm above the last start (the PostScript page's
  // guide rule at the rise, beside the curve) counts as the same line.
  std::vector<double> InkHeights(double xMm, double yFrom, double yTo) const {
    std::vector<double> heights;
    for (double y = yFrom; y <= yTo; y += 0.05) {
      if (InkAt(xMm, y, 0) && (heights.empty() || y > heights.back() + 1)) heights.push_back(y);
    }
    return heights;
  }

 private:
  int Width() const { return ps_ ? psImage_.width : pdfImage_.width; }
  int Height() const { return ps_ ? psImage_.height : pdfImage_.height; }
  int At(int c, int r) const { return ps_ ? psImage_.At(c, r) : pdfImage_.At(c, r); }
  bool ps_;
  bool rendered_ = false;
  pdf_check::GrayPage pdfImage_;
  ps_check::GrayImage psImage_;
};

std::string FileFaults(const std::string& path, OutputFormat format) {
  if (format == Pdf) return pdf_check::CheckPdf(path);
  const auto run = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " +
                              ShellQuote(path) + " </dev/null");
  return run.exitCode == 0 && run.output.empty() ? "" : "gs: " + run.output;
}

class ExtrasPages : public testing::TestWithParam<OutputFormat> {};

// The offset +18 mm lies 18 mm outside the arch: measured up a column a
// little left of the crown (the middle upright stands at x = 0, the label
// right of it), where two circles 18 mm apart in radius lie
// sqrt((R + 18)² - x²) - sqrt(R² - x²) apart.
TEST_P(ExtrasPages, OffsetIsDrawnAtItsDistanceAtTheCrown) {
  TempDir dir;
  const OutputFormat format = GetParam();
  CurveRequest request = ArchRequest(dir.File(format == Pdf ? "a.pdf" : "a.ps"), format);
  request.offsets = {18};
  const FileResult result = Write(request);
  ASSERT_TRUE(Written(result)) << StatusText(result);
  EXPECT_EQ(result.sheets, 0) << "the arch and its offset fit one page";
  EXPECT_EQ(FileFaults(request.path, format), "");
  const PageInk page(request.path, format, 1, dir.path());
  ASSERT_TRUE(page.rendered());
  const double base = format == Pdf ? kPdfBase : kPsBase;
  const double middle = PageMiddleMm(A4);
  int measured = 0;
  for (double x = -12; x <= -4; x += 0.5) {
    const double curve = std::sqrt(kRadius * kRadius - x * x) - (kRadius - kRise);
    const std::vector<double> ink = page.InkHeights(middle + x, base + curve - 2, base + curve + 25);
    // The dashes leave some columns without the offset.
    if (ink.size() != 2) continue;
    const double gap = std::sqrt((kRadius + 18) * (kRadius + 18) - x * x) -
                       std::sqrt(kRadius * kRadius - x * x);
    EXPECT_NEAR(ink[0], base + curve, 0.3) << "the curve at x " << x;
    EXPECT_NEAR(ink[1] - ink[0], gap, 0.3) << "the offset at x " << x;
    ++measured;
  }
  EXPECT_GE(measured, 5);
}

// Each joint mark is drawn where CurveExtrasOf puts it: ink three quarters of
// the way out along it, where the page without marks is blank.
TEST_P(ExtrasPages, JointMarksAreDrawnWhereTheDivisionsLie) {
  TempDir dir;
  const OutputFormat format = GetParam();
  CurveRequest request = ArchRequest(dir.File(format == Pdf ? "m.pdf" : "m.ps"), format);
  const CurveRequest plain = [&] {
    CurveRequest r = request;
    r.path = dir.File(format == Pdf ? "plain.pdf" : "plain.ps");
    return r;
  }();
  request.divisions = 5;
  ASSERT_TRUE(Written(Write(request)));
  ASSERT_TRUE(Written(Write(plain)));
  EXPECT_EQ(FileFaults(request.path, format), "");
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = KindRow(CircularArch).shape(request, kTemplateRule, &refusal);
  ASSERT_TRUE(shape) << refusal;
  CurveExtras extras;
  ASSERT_EQ(CurveExtrasOf(request, *shape, kTemplateRule, &extras), "");
  ASSERT_EQ(extras.marks.size(), 4u);
  const PageInk marked(request.path, format, 1, dir.path());
  const PageInk blank(plain.path, format, 1, dir.path());
  ASSERT_TRUE(marked.rendered() && blank.rendered());
  const double base = format == Pdf ? kPdfBase : kPsBase;
  for (const JointMark& m : extras.marks) {
    const double x = PageMiddleMm(A4) + m.x0 + 0.75 * (m.x1 - m.x0);
    const double y = base + m.y0 + 0.75 * (m.y1 - m.y0);
    EXPECT_TRUE(marked.InkAt(x, y)) << "mark " << m.number;
    EXPECT_FALSE(blank.InkAt(x, y)) << "mark " << m.number;
  }
  if (format == Pdf) {
    const std::string text = pdf_check::PageText(request.path);
    EXPECT_NE(text.find(FormatText("5 parts of %.1f mm along the curve", extras.partLength)),
              std::string::npos)
        << text;
  }
}

// An offset that leaves the page makes the file tiled where the arch alone
// fits one page; the page plan says so first, and its grid holds the offset.
TEST_P(ExtrasPages, LargeOffsetTilesTheTemplateAndThePlanAgrees) {
  TempDir dir;
  const OutputFormat format = GetParam();
  CurveRequest request = ArchRequest(dir.File(format == Pdf ? "t.pdf" : "t.ps"), format);
  EXPECT_EQ(PlanPages(request).layout, PageLayout::OnePage);
  request.offsets = {120};
  const PagePlan plan = PlanPages(request);
  ASSERT_EQ(plan.refusal, "");
  ASSERT_EQ(plan.layout, PageLayout::Sheets);
  const FileResult result = Write(request);
  ASSERT_TRUE(Written(result)) << StatusText(result);
  EXPECT_EQ(result.sheets, static_cast<int>(plan.count.sheets));
  EXPECT_EQ(FileFaults(request.path, format), "");
  if (format == Pdf) {
    EXPECT_EQ(PdfPages(request.path), result.sheets + 1);
  }
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = KindRow(CircularArch).shape(request, kTemplateRule, &refusal);
  ASSERT_TRUE(shape);
  CurveExtras extras;
  ASSERT_EQ(CurveExtrasOf(request, *shape, kTemplateRule, &extras), "");
  const PointBounds offset = BoundsOf(extras.offsets[0].points);
  const SheetGrid& g = plan.grid;
  EXPECT_LE(g.left, offset.minX);
  EXPECT_LE(g.bottom, offset.minY);
  EXPECT_GE(g.left + g.columns * g.StepX() + g.overlap, offset.maxX);
  EXPECT_GE(g.bottom + g.rows * g.StepY() + g.overlap, offset.maxY);
}

// The station table adds its pages at the end: one for a few stations,
// several for many, in either dialect.
TEST_P(ExtrasPages, StationTableAddsItsPagesAtTheEnd) {
  TempDir dir;
  const OutputFormat format = GetParam();
  const struct {
    const char* what;
    double spacing;
  } cases[] = {{"no table", 0}, {"11 stations", 20}, {"201 stations", 1}};
  for (const auto& c : cases) {
    CurveRequest request = ArchRequest(dir.File(format == Pdf ? "s.pdf" : "s.ps"), format);
    request.stationSpacing = c.spacing;
    ASSERT_TRUE(Written(Write(request))) << c.what;
    EXPECT_EQ(FileFaults(request.path, format), "") << c.what;
    TemplateDrawing extras;
    std::string refusal;
    const std::unique_ptr<CurveShape> shape = KindRow(CircularArch).shape(request, kTemplateRule, &refusal);
    ASSERT_EQ(TemplateDrawingOf(request, *shape, &extras), "");
    const int tablePages = TablePageCount(extras.tables, A4);
    EXPECT_EQ(tablePages, c.spacing == 0 ? 0 : c.spacing == 20 ? 1 : 7) << c.what;
    if (format == Pdf) {
      EXPECT_EQ(PdfPages(request.path), 1 + tablePages) << c.what;
    } else {
      const ps_check::Rendering rendering =
          ps_check::RenderPostScript(request.path, A4, 10, dir.path());
      EXPECT_TRUE(rendering.Clean()) << rendering.messages;
      EXPECT_EQ(static_cast<int>(rendering.pages.size()), 1 + tablePages) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothDialects, ExtrasPages, testing::Values(Pdf, Ps),
                         [](const testing::TestParamInfo<OutputFormat>& info) {
                           return std::string(info.param == Pdf ? "Pdf" : "PostScript");
                         });

// The words of a line, split at runs of spaces.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Every row of StationTableOf is on the table's pages as pdftotext reads
// them, in order: in mm two decimals, in inches four and the sixteenths.
TEST(StationPages, PdftotextReadsEveryRowOfTheTable) {
  TempDir dir;
  const struct {
    const char* what;
    bool mm;
    double spacing;
  } cases[] = {{"mm, 40 rows over two pages", true, 5}, {"inches", false, 0.5}};
  for (const auto& c : cases) {
    CurveRequest request = ArchRequest(dir.File("table.pdf"), Pdf);
    request.unitIsMm = c.mm;
    if (!c.mm) {
      request.sizeA = kSpan / 25.4;
      request.sizeB = kRise / 25.4;
    }
    request.offsets = {c.mm ? 18 : 0.75};
    request.stationSpacing = c.spacing;
    ASSERT_TRUE(Written(Write(request))) << c.what;
    EXPECT_EQ(pdf_check::CheckPdf(request.path), "") << c.what;
    StationTable table;
    ASSERT_EQ(StationTableOf(request, &table), "");
    const std::string text =
        RunCommand("pdftotext -layout -f 2 " + ShellQuote(request.path) + " -").output;
    std::vector<std::vector<std::string>> read;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> words = Words(line);
      if (!words.empty() && (std::isdigit(static_cast<unsigned char>(words[0][0])) ||
                             words[0][0] == '-'))
        read.push_back(words);
    }
    ASSERT_EQ(read.size(), table.rows.size()) << c.what << "\n" << text;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      std::vector<std::string> expected = {FormatText(c.mm ? "%.2f" : "%.4f", table.rows[r].x)};
      if (!c.mm) expected.push_back("(" + SixteenthsText(table.rows[r].x) + ")");
      for (const StationHeight& h : table.rows[r].heights) {
        if (!h.has) {
          expected.push_back("-");
          continue;
        }
        expected.push_back(FormatText(c.mm ? "%.2f" : "%.4f", h.y));
        if (!c.mm) expected.push_back("(" + SixteenthsText(h.y) + ")");
      }
      // The sixteenths split into words at their space.
      std::vector<std::string> split;
      for (const std::string& e : expected)
        for (const std::string& w : Words(e)) split.push_back(w == "-0.00" ? "0.00" : w);
      EXPECT_EQ(read[r], split) << c.what << ", row " << r;
    }
    if (c.mm) {
      EXPECT_GE(PdfPages(request.path), 3) << "two table pages";
    }
  }
}

// Where pdftotext -bbox finds `word` on page `page`, points from the left
// edge; -1 when it is not there.
double WordLeftPt(const std::string& path, int page, const std::string& word) {
  const std::string html = RunCommand(FormatText("pdftotext -bbox -f %d -l %d ", page, page) +
                                      ShellQuote(path) + " -")
                               .output;
  const std::size_t end = html.find(">" + word + "</word>");
  const std::size_t at = html.rfind("xMin=\"", end);
  if (end == std::string::npos || at == std::string::npos) return -1;
  return std::atof(html.c_str() + at + 6);
}

// On paper wider than A3 (A0, a roll cut to a long page) the table's
// columns stand as on A3, not spread a metre apart over the page.
TEST(StationPages, ColumnsStandAsOnA3OnLargerPaper) {
  TempDir dir;
  Paper roll;
  ASSERT_EQ(RollPaper(914, false, &roll), "");
  std::vector<double> heads;
  for (const Paper& paper : {Paper(A3), Paper(A0), roll}) {
    CurveRequest request = ArchRequest(dir.File("table.pdf"), Pdf);
    request.paper = paper;
    request.sizeA = 2000;  // a roll's page 2 m long
    request.sizeB = 300;
    request.offsets = {18};
    request.stationSpacing = 100;
    ASSERT_TRUE(Written(Write(request))) << paper.name;
    const int last = PdfPages(request.path);
    heads.push_back(WordLeftPt(request.path, last, "+18.00"));
    EXPECT_GT(heads.back(), 0) << paper.name;
  }
  EXPECT_NEAR(heads[1], heads[0], 0.1) << "A0";
  EXPECT_NEAR(heads[2], heads[0], 0.1) << "the roll";
}

TEST(StationPages, SixteenthsAreReducedAndRoundedToTheNearest) {
  const struct {
    double inches;
    const char* text;
  } cases[] = {
      {3.4375, "3 7/16"}, {0.5, "1/2"},  {-0.5, "-1/2"},      {12, "12"},
      {0.01, "0"},        {2.97, "3"},   {-1.1, "-1 1/8"},    {0.0625, "1/16"},
      {1.03, "1"},        {NAN, ""},     {1e300, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SixteenthsText(c.inches), c.text) << c.inches;
}

// A refused offset refuses the file, with nothing written, and the plan
// gives the same refusal.
TEST(ExtrasRefusal, AnOffsetThatLeavesNothingRefusesTheFile) {
  TempDir dir;
  for (OutputFormat format : {Pdf, Ps}) {
    CurveRequest request = ArchRequest(dir.File("r.pdf"), format);
    request.offsets = {-500};
    const std::string expected =
        "Offset -500.00 mm leaves nothing of the curve: its smallest radius of curvature on that "
        "side is 113.33 mm";
    const FileResult result = Write(request);
    EXPECT_FALSE(Written(result));
    EXPECT_EQ(StatusText(result), expected);
    EXPECT_FALSE(FileExists(request.path));
    EXPECT_EQ(PlanPages(request).refusal, expected);
  }
}

}  // namespace
