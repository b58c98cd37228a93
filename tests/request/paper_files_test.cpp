// Every paper as the consumers read the files back: the page size pdfinfo
// gives each page of a PDF, the medium a PostScript file names and the size
// Ghostscript renders it at (started on Letter, so that the size can only
// come from the file); and a roll's pages, cut as long as the curve needs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "output/file_result.h"
#include "output/file_text.h"
#include "pages/paper.h"
#include "request/curve_requests.h"
#include "request/page_plan.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

Paper Sheet(double a, double b, bool inches) {
  Paper paper;
  EXPECT_EQ(SheetPaper(a, b, inches, &paper), "");
  return paper;
}

Paper Roll(double width, bool inches = false) {
  Paper paper;
  EXPECT_EQ(RollPaper(width, inches, &paper), "");
  return paper;
}

// Each page's size as pdfinfo reads it, "W x H" in points.
std::vector<std::string> PdfPageSizes(const std::string& path) {
  const auto info = RunCommand("pdfinfo -f 1 -l 1000 " + ShellQuote(path));
  std::vector<std::string> sizes;
  std::istringstream lines(info.output);
  for (std::string line; std::getline(lines, line);) {
    int page = 0;
    double w = 0, h = 0;
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf pts", &page, &w, &h) == 3)
      sizes.push_back(std::to_string(std::lround(w)) + " x " + std::to_string(std::lround(h)));
  }
  return sizes;
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The %%DocumentMedia line of a PostScript file, without its line end.
std::string MediaLine(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  const std::size_t at = text.find("%%DocumentMedia: ");
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\r', at) - at);
}

CurveRequest CycloidOn(const Paper& paper, OutputFormat format, const std::string& path) {
  CurveRequest request;
  request.paper = paper;
  request.format = format;
  request.path = path;
  return request;
}

// The start values' cycloid (about 221 mm wide) on every paper: one
// landscape page of it, the paper's height across, its width up.
TEST(PaperFiles, EveryPaperIsThePageSizeItsConsumersRead) {
  TempDir dir;
  const std::pair<Paper, const char*> papers[] = {
      {Letter, "Letter"},     {Legal, "Legal"},
      {A3, "A3"},             {A4, "A4"},
      {Tabloid, "Tabloid"},   {A2, "A2"},
      {A1, "A1"},             {A0, "A0"},
      {AnsiC, "ANSIC"},       {AnsiD, "ANSID"},
      {AnsiE, "ANSIE"},       {ArchC, "ARCHC"},
      {ArchD, "ARCHD"},       {ArchE, "ARCHE"},
      {Sheet(900, 600, false), "600x900mm"},
      {Sheet(24, 36, true), "24x36in"},
      // A roll's page as short as its sheets' margins allow: the curve is short.
      {Roll(914), "914mmroll"},
  };
  for (const auto& [paper, media] : papers) {
    SCOPED_TRACE(paper.name);
    const std::string pdf = dir.File("paper.pdf"), ps = dir.File("paper.ps");
    ASSERT_TRUE(Written(MakeCurveFile(CycloidOn(paper, Pdf, pdf))));
    EXPECT_EQ(pdf_check::CheckPdf(pdf), "");
    const int longPt = paper.roll ? kRollShortestPt : paper.heightPt;
    EXPECT_EQ(PdfPageSizes(pdf), std::vector<std::string>{Size(longPt, paper.widthPt)});

    ASSERT_TRUE(Written(MakeCurveFile(CycloidOn(paper, Ps, ps))));
    EXPECT_EQ(MediaLine(ps), std::string("%%DocumentMedia: ") + media + " " +
                                 std::to_string(paper.widthPt) + " " + std::to_string(longPt) +
                                 " 0 () ()");
    constexpr int kDpi = 9;
    const ps_check::Rendering rendering = ps_check::RenderPostScript(ps, Letter, kDpi, dir.path());
    EXPECT_TRUE(rendering.Clean()) << rendering.messages;
    ASSERT_EQ(rendering.pages.size(), 1u);
    EXPECT_NEAR(rendering.pages[0].width, paper.widthPt * kDpi / 72.0, 1);
    EXPECT_NEAR(rendering.pages[0].height, longPt * kDpi / 72.0, 1);
  }
}

// Points of a ramp `width` mm wide and 5 mm high, or of teeth `height` mm
// high every 10 mm: a curve whose bounds are known to the millimetre.
std::shared_ptr<const CurvePoints> PointsOf(double width, double height) {
  auto points = std::make_shared<CurvePoints>();
  const int count = static_cast<int>(width / 10) + 1;
  points->Reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    points->x[static_cast<std::size_t>(i)] = 10.0 * i;
    points->y[static_cast<std::size_t>(i)] =
        height > 0 ? (i % 2 == 0 ? 0 : height) : 5.0 * i / (count - 1);
  }
  points->count = count;
  return points;
}

// A roll's pages: the curve's region runs 10 mm beyond it on every side and
// a sheet keeps 10 mm margins left and right, so a curve W wide needs a page
// W + 40 mm long; past 5000 mm it takes the fewest pages that hold it, equal
// shares of W + 20 mm with the 10 mm overlap and the margins on each. The
// roll's width holds the region's height less the margins (10 mm at the
// top, 25 mm at the bottom) and the overlap, or takes more rows. Lengths by
// hand: 2000 + 40; 4900 + 40; (6020 - 10) / 2 + 10 + 20 = 3035; (12020 -
// 10) / 3 + 30 = 4033.3; a 100 mm curve still gets Letter's long side for
// the sheet's labels and check bars.
TEST(PaperFiles, ARollIsCutAsLongAsTheCurveNeeds) {
  const struct {
    const char* label;
    double width, height;  // of the points, mm; height 0: a 5 mm ramp
    double roll;           // mm wide
    int sheets;
    double lengthMm;
  } cases[] = {
      {"a short curve on the shortest page", 100, 0, 914, 1, 279.4},
      {"a 2 m curve on one page", 2000, 0, 914, 1, 2040},
      {"a curve just under the longest page", 4900, 0, 914, 1, 4940},
      {"past 5000 mm: two equal pages", 6000, 0, 914, 2, 3035},
      {"three equal pages", 12000, 0, 610, 3, 4033.3},
      {"higher than the roll is wide: tiled across it", 900, 1000, 610, 2, 940},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CurveRequest request;
    request.kind = CsvCurve;
    request.points = PointsOf(c.width, c.height);
    request.paper = Roll(c.roll);
    request.path = dir.File("roll.pdf");
    const PagePlan plan = PlanPages(request);
    const FileResult result = MakeCurveFile(request);
    ASSERT_TRUE(Written(result)) << result.message;
    EXPECT_EQ(result.sheets, c.sheets);
    EXPECT_EQ(plan.count.sheets, c.sheets);
    const int widthPt = std::lround(c.roll * 72 / 25.4);
    const std::vector<std::string> sizes = PdfPageSizes(request.path);
    // An assembly page only where there is more than one sheet to lay out.
    ASSERT_EQ(sizes.size(), static_cast<std::size_t>(c.sheets + (c.sheets > 1 ? 1 : 0)));
    int lengthPt = 0, across = 0;
    ASSERT_EQ(std::sscanf(sizes[0].c_str(), "%d x %d", &lengthPt, &across), 2);
    EXPECT_EQ(across, widthPt);
    // Rounded up to whole points and one more, so that rounding adds no sheet.
    EXPECT_GE(lengthPt / (72 / 25.4), c.lengthMm - 0.05);
    EXPECT_LE(lengthPt / (72 / 25.4), c.lengthMm + 1);
    for (const std::string& size : sizes) EXPECT_EQ(size, sizes[0]) << "every page alike";
    const std::string paper = FormatText("%.0f mm roll, %.0f mm long", c.roll,
                                         lengthPt / 2.8346);
    EXPECT_EQ(PagePlanText(plan),
              SheetsText(c.sheets, paper, c.sheets > 1));
    EXPECT_EQ(StatusText(result), "Created file " + request.path + ": " + PagePlanText(plan));
  }
}

}  // namespace
