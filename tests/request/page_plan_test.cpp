// The page plan against the files themselves: for every row the layout the
// plan names is the one MakeCurveFile writes, the sheets it counts are the
// sheets the written file reports, every page it counts (the layout's or the
// sheets with their assembly page, and the station table's) is a page of the
// file as pdfinfo (PDF) or the DSC comments (PostScript) count them, and a
// refusal is the writer's, word for word.
#include "request/page_plan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "output/file_result.h"
#include "request/curve_requests.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// What a case draws beside its curve, in mm.
struct CaseExtras {
  double stationSpacing = 0;
  double offset = 0;  // 0: none
  double formerBase = 0;
  int divisions = 0;
  int voussoirs = 0;
};

struct PlanCase {
  const char* label;
  CurveKind kind;
  double sizeA, sizeB;
  Paper paper;
  OutputFormat format;
  PageLayout layout;
  const char* text;     // PagePlanText
  const char* refusal;  // "" when a file is written
  CaseExtras extras = {};
};

Paper RollOf(double width) {
  Paper roll;
  RollPaper(width, false, &roll);
  return roll;
}

// A wide, low polyline of 1 mm steps from x = 0 to x = width (mm): not
// symmetric, so that a curve drawn from the wrong end would show.
std::shared_ptr<const CurvePoints> RampPoints(double width) {
  auto points = std::make_shared<CurvePoints>();
  const int count = static_cast<int>(width) + 1;
  points->Reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    points->x[static_cast<std::size_t>(i)] = i;
    points->y[static_cast<std::size_t>(i)] = i < count / 3 ? i / 10.0 : 5.0;
  }
  points->count = count;
  return points;
}

// Teeth of `height` mm every 10 mm across `width` mm: a curve that crosses
// every sheet of its grid.
std::shared_ptr<const CurvePoints> ZigzagPoints(double width, double height) {
  auto points = std::make_shared<CurvePoints>();
  const int count = static_cast<int>(width / 10) + 1;
  points->Reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    points->x[static_cast<std::size_t>(i)] = 10.0 * i;
    points->y[static_cast<std::size_t>(i)] = i % 2 == 0 ? 0 : height;
  }
  points->count = count;
  return points;
}

// The CSV curve's points: a ramp sizeA wide, or teeth sizeB high.
CurveRequest RequestOf(const PlanCase& c, const std::string& path) {
  CurveRequest request;
  request.kind = c.kind;
  request.sizeA = c.sizeA;
  request.sizeB = c.sizeB;
  request.paper = c.paper;
  request.format = c.format;
  request.path = path;
  if (c.kind == CsvCurve)
    request.points = c.sizeB > 0 ? ZigzagPoints(c.sizeA, c.sizeB) : RampPoints(c.sizeA);
  request.stationSpacing = c.extras.stationSpacing;
  if (c.extras.offset != 0) request.offsets = {c.extras.offset};
  request.formerBase = c.extras.formerBase;
  request.divisions = c.extras.divisions;
  request.voussoirs = c.extras.voussoirs;
  return request;
}

// The pages of a written template, as its consumer counts them: pdfinfo's
// "Pages:" line, or the PostScript's "%%Pages:" trailer, which must agree
// with the "%%Page:" comments it closes; -1 when they cannot be read.
int PagesOfFile(const std::string& path, OutputFormat format) {
  if (format == Pdf) {
    const auto info = RunCommand("pdfinfo " + ShellQuote(path) + " 2>&1");
    const std::size_t at = info.output.find("\nPages:");
    if (info.exitCode != 0 || at == std::string::npos) return -1;
    return std::atoi(info.output.c_str() + at + 8);
  }
  const std::string text = ReadWholeFile(path);
  int pages = 0;
  for (std::size_t at = text.find("\n%%Page:"); at != std::string::npos;
       at = text.find("\n%%Page:", at + 1))
    ++pages;
  const std::size_t trailer = text.rfind("\n%%Pages: ");
  if (trailer == std::string::npos) return -1;
  return std::atoi(text.c_str() + trailer + 10) == pages ? pages : -1;
}

const PlanCase kCases[] = {
    {"a short arch fits one Letter page", Cycloid, 200, 20, Letter, Pdf, PageLayout::OnePage,
     "one page", ""},
    {"the same arch in PostScript", Cycloid, 200, 20, Letter, Ps, PageLayout::OnePage, "one page",
     ""},
    {"an arch too wide for one page takes two", Cycloid, 300, 20, Letter, Pdf,
     PageLayout::TwoPages, "two pages", ""},
    {"a catenary on two A4 pages", Catenary, 320, 40, A4, Ps, PageLayout::TwoPages, "two pages",
     ""},
    {"a long arch on Letter sheets", Cycloid, 1200, 150, Letter, Pdf, PageLayout::Sheets,
     "6 sheets of Letter and an assembly page", ""},
    {"the same arch on fewer A3 sheets", Cycloid, 1200, 150, A3, Ps, PageLayout::Sheets,
     "4 sheets of A3 and an assembly page", ""},
    {"a deep catenary on Legal sheets", Catenary, 800, 600, Legal, Pdf, PageLayout::Sheets,
     "13 sheets of Legal and an assembly page", ""},
    {"points that fit one page", CsvCurve, 150, 0, A4, Pdf, PageLayout::OnePage, "one page", ""},
    {"points on two pages", CsvCurve, 300, 0, A4, Pdf, PageLayout::TwoPages, "two pages", ""},
    {"points on sheets", CsvCurve, 900, 0, A4, Pdf, PageLayout::Sheets,
     "4 sheets of A4 and an assembly page", ""},
    {"a 1.2 m arch on one A0 page", Cycloid, 1000, 150, A0, Pdf, PageLayout::OnePage,
     "one page", ""},
    {"a 3 m arch on A0 sheets", CircularArch, 3000, 900, A0, Pdf, PageLayout::Sheets,
     "5 sheets of A0 and an assembly page", ""},
    {"the same arch on ANSI E sheets in PostScript", CircularArch, 3000, 900, AnsiE, Ps,
     PageLayout::Sheets, "5 sheets of ANSI E and an assembly page", ""},
    {"a short arch on a roll: one page, no assembly page", Cycloid, 200, 20, RollOf(914), Pdf,
     PageLayout::Sheets, "1 sheet of 914 mm roll, 279 mm long", ""},
    {"an arch higher than the roll: two pages across it", CircularArch, 3000, 900, RollOf(914),
     Ps, PageLayout::Sheets, "2 sheets of 914 mm roll, 3041 mm long and an assembly page", ""},
    {"a drawing has no pages", Cycloid, 1200, 150, Letter, Dxf, PageLayout::Drawing, "", ""},
    {"a width out of range is refused first", Cycloid, 0.5, 20, Letter, Pdf, PageLayout::Unknown,
     "", "Width must be from 1 to 10000 mm"},
    {"points are not written as PostScript", CsvCurve, 150, 0, A4, Ps, PageLayout::Unknown, "",
     "PostScript is not written for a CSV curve: choose PDF, DXF, CSV, SVG or HPGL"},
    {"too many sheets", CsvCurve, 10000, 3000, Letter, Pdf, PageLayout::Sheets, "",
     "This curve needs 738 sheets of Letter; at most 500 are written: choose a larger paper, or "
     "DXF or CSV"},
    {"one page and its station table", Cycloid, 200, 20, Letter, Pdf, PageLayout::OnePage,
     "one page, then a station table page", "", {10}},
    {"a station table of many pages after one page in PostScript", Cycloid, 200, 20, Letter, Ps,
     PageLayout::OnePage, "one page, then 7 station table pages", "", {1}},
    {"two pages with an offset and the table", Catenary, 320, 40, A4, Pdf, PageLayout::TwoPages,
     "two pages, then 3 station table pages", "", {5, 10}},
    {"two PostScript pages with an offset, marks and the table", Cycloid, 300, 20, Letter, Ps,
     PageLayout::TwoPages, "two pages, then 4 station table pages", "", {3, 10, 0, 6}},
    {"a former too deep for two pages takes sheets", Cycloid, 300, 20, Letter, Ps,
     PageLayout::Sheets, "2 sheets of Letter and an assembly page, then 4 station table pages",
     "", {3, 10, 30, 6}},
    {"tiled sheets with an offset, a former and their table", Cycloid, 1200, 150, A4, Pdf,
     PageLayout::Sheets, "10 sheets of A4 and an assembly page, then 5 station table pages", "",
     {10, 18, 40, 9}},
    {"tiled PostScript sheets and their table", Cycloid, 1200, 150, A3, Ps, PageLayout::Sheets,
     "4 sheets of A3 and an assembly page, then 2 station table pages", "", {20}},
    {"points on two pages with their table", CsvCurve, 300, 0, A4, Pdf, PageLayout::TwoPages,
     "two pages, then a station table page", "", {10}},
    {"points on sheets with an offset and their table", CsvCurve, 900, 0, A4, Pdf,
     PageLayout::Sheets, "4 sheets of A4 and an assembly page, then 3 station table pages", "",
     {10, 5}},
    {"a roll's one page and its table, no assembly page", Cycloid, 200, 20, RollOf(914), Pdf,
     PageLayout::Sheets, "1 sheet of 914 mm roll, 279 mm long, then 2 station table pages", "",
     {1}},
    {"an arch ring's voussoirs take a table page", CircularArch, 300, 100, Letter, Pdf,
     PageLayout::TwoPages, "two pages, then a voussoir table page", "", {0, 18, 0, 0, 7}},
    {"the station table's pages, then the voussoirs'", CircularArch, 300, 100, Letter, Ps,
     PageLayout::TwoPages, "two pages, then 11 station table pages and 2 voussoir table pages",
     "", {1, 18, 0, 0, 41}},
    // 20,001 stations, 33 rows to a Letter page.
    {"a station table of too many pages", CsvCurve, 20000, 0, Letter, Pdf, PageLayout::Unknown, "",
     "The station table needs 607 pages; at most 400 are written: choose a wider station spacing",
     {1}},
};

TEST(PagePlanTest, PlanIsWhatTheFileGets) {
  TempDir dir;
  for (const PlanCase& c : kCases) {
    SCOPED_TRACE(c.label);
    const CurveRequest request =
        RequestOf(c, dir.File(std::string("plan.") + (c.format == Ps ? "ps" : "pdf")));
    const PagePlan plan = PlanPages(request);
    EXPECT_EQ(plan.layout, c.layout);
    EXPECT_EQ(PagePlanText(plan), c.text);
    EXPECT_EQ(plan.refusal, c.refusal);
    const FileResult result = MakeCurveFile(request);
    if (!plan.refusal.empty()) {
      EXPECT_EQ(result.outcome, Outcome::Refused);
      EXPECT_EQ(result.message, plan.refusal);
      continue;
    }
    ASSERT_TRUE(Written(result)) << result.message;
    if (c.layout == PageLayout::Drawing) {
      EXPECT_EQ(PlannedPageCount(plan), 0);
      continue;
    }
    EXPECT_EQ(PagesOfFile(request.path, c.format), PlannedPageCount(plan));
    if (c.layout == PageLayout::Sheets) {
      EXPECT_EQ(result.sheets, plan.count.sheets);
      // The status names the sheets as the plan does, the table aside.
      const std::string text = c.text;
      EXPECT_EQ(StatusText(result), "Created file " + request.path + ": " +
                                        text.substr(0, text.find(", then")));
      const int assembly = result.assemblyPage ? 1 : 0;
      EXPECT_EQ(PlannedPageCount(plan), result.sheets + assembly + plan.tablePages);
    } else {
      EXPECT_EQ(result.sheets, 0);
      EXPECT_EQ(PlannedPageCount(plan), (c.layout == PageLayout::OnePage ? 1 : 2) + plan.tablePages);
    }
  }
}

// The sheets the plan names are the grid's, A1 at the top left, and each one
// it counts holds part of the curve.
TEST(PagePlanTest, SheetGridNamesTopLeftFirst) {
  const PlanCase& c = kCases[4];
  const PagePlan plan = PlanPages(RequestOf(c, "/unused"));
  ASSERT_EQ(plan.layout, PageLayout::Sheets);
  EXPECT_EQ(plan.grid.columns * plan.grid.rows, plan.count.holds.size());
  const int top = static_cast<int>(plan.grid.rows) - 1;
  EXPECT_EQ(SheetName(plan.grid, 0, top), "A1");
  int held = 0;
  for (const bool holds : plan.count.holds) held += holds ? 1 : 0;
  EXPECT_EQ(held, plan.count.sheets);
}

// A template's tables count among its pages: the plan names them after the
// layout, and the file has that many pages beyond the layout's.
TEST(PagePlanTest, TablesAddTheirPages) {
  TempDir dir;
  auto nine = std::make_shared<std::vector<MeasuredPoint>>();
  for (int i = 0; i < 9; ++i) nine->push_back({-100.0 + 25 * i, i % 3 * 1.0, 0.25 * i});
  auto many = std::make_shared<std::vector<MeasuredPoint>>(80, MeasuredPoint{0, 10, 0.5});
  const struct {
    const char* label;
    double width, stations;
    std::shared_ptr<const std::vector<MeasuredPoint>> measured;
    const char* text;
    int layoutPages;  // the layout's; 0: the sheets and their assembly page
    int voussoirs = 0;  // in a ring 18 deep
  } cases[] = {
      {"a few stations", 200, 25, nullptr, "one page, then a station table page", 1},
      {"a station every mm", 200, 1, nullptr, "one page, then 7 station table pages", 1},
      {"nine measured points", 200, 0, nine, "one page, then a table page", 1},
      {"stations and points", 300, 25, nine, "two pages, then 2 table pages", 2},
      {"80 points on sheets", 1200, 0, many,
       "8 sheets of Letter and an assembly page, then 3 table pages", 0},
      {"stations, points and voussoirs", 300, 25, nine,
       "two pages, then 2 table pages and a voussoir table page", 2, 7},
      {"80 points and voussoirs", 1200, 0, many,
       "10 sheets of Letter and an assembly page, then 3 table pages and a voussoir table page", 0,
       9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CurveRequest request;
    request.kind = CircularArch;
    request.sizeA = c.width;
    request.sizeB = c.width / 4;
    request.stationSpacing = c.stations;
    request.measured = c.measured;
    if (c.voussoirs > 0) request.offsets = {18};
    request.voussoirs = c.voussoirs;
    request.path = dir.File("tables.pdf");
    const PagePlan plan = PlanPages(request);
    EXPECT_EQ(PagePlanText(plan), c.text);
    ASSERT_TRUE(Written(MakeCurveFile(request)));
    const int layout = c.layoutPages > 0 ? c.layoutPages : 1 + plan.count.sheets;
    EXPECT_EQ(PagesOfFile(request.path, Pdf), layout + plan.tablePages);
  }
}

}  // namespace
