/*
 * Checks the path from a curve request to its file: which requests are written, to which page
 * count and in which unit, and which are refused with what text. Most tests fill a CurveRequest,
 * let a writer run on a path in the fixture's temporary folder, compare the status text exactly
 * and then read the file back with another tool or the program's own reader. Make goes through
 * MakeCurveFile with its range check, while MakeUnchecked calls the writer alone, so that sizes
 * outside the window's ranges reach the writer's own refusals. A refusal must also leave no file
 * behind.
 */
#include "request/curve_requests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "curves/units.h"
#include "input/csv_reader.h"
#include "output/diagnostics.h"
#include "pages/paper.h"
#include "request/curve_bounds.h"
#include "tests/tools/child_process.h"
#include "tests/tools/dxf_check.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ChildResult;
using testing_support::FileExists;
using testing_support::KindRequest;
using testing_support::RunCommand;
using testing_support::RunInChild;
using testing_support::ShellQuote;
using testing_support::TempDir;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// These texts are compared whole, so a change of wording in the program has to be made here too.
const std::string kNotFinite = "Can't create curve: sizes and scale factors must be finite numbers";
const std::string kNoCatenary = "Can't create catenary: length and depth must be above 0";
const std::string kTooWide = "Can't create curve: wider than 200 m (10000 mm at 1000 % and scale 2)";

// A failed qpdf run gives -1, which no case expects, so a missing or broken file shows up as a
// wrong page count.
int PdfPages(const std::string& path) {
  const auto run = RunCommand("qpdf --show-npages " + ShellQuote(path));
  return run.exitCode == 0 ? std::atoi(run.output.c_str()) : -1;
}

// The pages of a request: Letter, the caption on, mm, unscaled unless told.
PageSettings Settings(PaperSize paper = Letter, Scale scale = Scale()) {
  PageSettings settings;
  settings.paper = paper;
  settings.scale = scale;
  return settings;
}

// The status of a kind's file made by MakeCurveFile.
std::string Make(CurveKind kind, const std::string& path, double A, double B, int percent,
                 OutputFormat format, const PageSettings& settings = Settings()) {
  return testing_support::MadeStatus(KindRequest(kind, path, A, B, percent, format, settings));
}

// The status of the same file from its format's writer alone, for values
// beyond the window's ranges; a refusal writes nothing.
std::string MakeUnchecked(CurveKind kind, const std::string& path, double A, double B,
                          int percent, OutputFormat format,
                          const PageSettings& settings = Settings()) {
  return testing_support::CheckedStatus(
      testing_support::WriteWithoutRangeCheck(
          KindRequest(kind, path, A, B, percent, format, settings)),
      path);
}

// GoogleTest builds a new fixture object for each test, so file names may repeat between tests.
// EveryWriterRefusesWhatIsNotARegularFile counts the folder's entries and therefore needs dir to
// start out empty.
class CurveRequests : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(CurveRequests, CurveTooWideComparesWithTheLongSideLessTheMargin) {
  EXPECT_FALSE(CurveTooWide(Letter, -134, 134)) << "268 mm fit on Letter";
  EXPECT_TRUE(CurveTooWide(Letter, -134.5, 134.5)) << "269 mm do not";
  // Letter is 792 points long; less 30 points that leaves 762, and 762 / 2.8346 is about 268.82
  // mm. So 268 fits and 269 does not, and a curve of exactly the limit still counts as fitting.
  EXPECT_FALSE(CurveTooWide(Letter, 0, 762 / 2.8346)) << "exactly the usable length fits";
  EXPECT_FALSE(CurveTooWide(A3, 0, 409.2));
  EXPECT_TRUE(CurveTooWide(A3, 0, 409.3));
}

// The width that counts is the one after percent and scale. A catenary's width grows in step with
// percent, 250 × 1.15 = 287.5, and with the scale, 150 × 2 = 300. A cycloid's does not follow
// percent that way: 200 at 115 % comes to about 220.9, not 230, and stays on one sheet.
TEST_F(CurveRequests, PdfPagesFollowThePageFit) {
  struct Case {
    const char* what;
    CurveKind kind;
    double A, B;
    int percent;
    double scaleWidth;
    PaperSize paper;
    int pages;
  };
  const Case cases[] = {
      {"catenary 200 on Letter", Catenary, 200, 20, 100, 1, Letter, 1},
      {"catenary 300 on Letter", Catenary, 300, 20, 100, 1, Letter, 2},
      {"catenary 300 on A4", Catenary, 300, 20, 100, 1, A4, 2},
      {"catenary 300 on Legal", Catenary, 300, 20, 100, 1, Legal, 1},
      {"catenary 300 on A3", Catenary, 300, 20, 100, 1, A3, 1},
      {"catenary 250 at 115 % is 287.5 wide, on A4", Catenary, 250, 20, 115, 1, A4, 2},
      {"catenary 250 at 115 % on Legal", Catenary, 250, 20, 115, 1, Legal, 1},
      {"catenary 150 at scale 2 on Letter", Catenary, 150, 20, 100, 2, Letter, 2},
      {"catenary 150 at scale 1 on Letter", Catenary, 150, 20, 100, 1, Letter, 1},
      {"cycloid 268 on Letter", Cycloid, 268, 20, 100, 1, Letter, 1},
      {"cycloid 269 on Letter", Cycloid, 269, 20, 100, 1, Letter, 2},
      {"cycloid 200 at 115 %: about 220.9 wide", Cycloid, 200, 20, 115, 1, Letter, 1},
  };
  for (const Case& c : cases) {
    const PageSettings settings = Settings(c.paper, {c.scaleWidth, 1});
    const std::string path = dir.File("request.pdf");
    const std::string status = Make(c.kind, path, c.A, c.B, c.percent, Pdf, settings);
    // Each case writes over the same path. Stopping here on a failure keeps the page count from
    // being read from the file of the case before.
    ASSERT_EQ(status, "Created file " + path) << c.what;
    EXPECT_EQ(PdfPages(path), c.pages) << c.what;
  }
  EXPECT_EQ(pdf_check::CheckPdf(dir.File("request.pdf")), "") << "the last one, checked in full";
}

TEST_F(CurveRequests, EachFormatReachesItsWriter) {
  const std::string ps = dir.File("c.ps"), dxf = dir.File("c.dxf"), csv = dir.File("c.csv");
  EXPECT_EQ(Make(Cycloid, ps, 200, 20, 115, Ps), "Created file " + ps);
  // rfind with start position 0 can match only at the very beginning, so this reads as "starts
  // with".
  EXPECT_EQ(testing_support::ReadWholeFile(ps).rfind("%!PS", 0), 0u);
  EXPECT_EQ(Make(Catenary, dxf, 200, 20, 115, Dxf), "Created file " + dxf);
  EXPECT_NE(testing_support::ReadWholeFile(dxf).find("POLYLINE"), std::string::npos);
  EXPECT_EQ(Make(Cycloid, csv, 200, 20, 100, Csv), "Created file " + csv);
  // The arch is centred on x = 0, so a width of 200 at 100 % starts at -100.
  EXPECT_EQ(testing_support::ReadWholeFile(csv).rfind("-100.0000,", 0), 0u);
}

// The catenary's CSV rows are its DXF polyline's vertices in mm, in inches
// sampled as the DXF samples them; sizes that give no catenary are refused
// as for every other format. Sizes are in the request's unit, both files'.
TEST_F(CurveRequests, CatenaryInCsvWritesTheDxfVertices) {
  for (const bool mm : {true, false}) {
    SCOPED_TRACE(mm ? "mm" : "inch");
    PageSettings settings = Settings();
    settings.unitIsMm = mm;
    // The number of mm in one unit of the request. Dividing by it asks for the same physical curve
    // in both rounds: 200 mm, or about 7.874 in.
    const double unit = mm ? 1 : kMmPerInch;
    const std::string csv = dir.File("catenary.csv"), dxf = dir.File("catenary.dxf");
    ASSERT_EQ(Make(Catenary, csv, 200 / unit, 20 / unit, 115, Csv, settings), "Created file " + csv);
    ASSERT_EQ(Make(Catenary, dxf, 200 / unit, 20 / unit, 115, Dxf, settings), "Created file " + dxf);
    const testing_support::DxfReadBack vertices = testing_support::ReadDxfWithEzdxf(dxf);
    ASSERT_TRUE(vertices.accepted) << vertices.report;
    const std::string rows = testing_support::ReadWholeFile(csv);
    std::vector<std::pair<double, double>> points;
    double x, y;
    // Reads one "x,y" row at each offset and then moves past its line end. After the last row the
    // offset points at the string's closing null, where sscanf finds no pair and the loop ends. A
    // last row without a line end is still kept, because its point is stored before the break.
    for (std::size_t at = 0; std::sscanf(rows.c_str() + at, "%lf,%lf", &x, &y) == 2;) {
      points.emplace_back(x, y);
      at = rows.find("\r\n", at);
      if (at == std::string::npos) break;
      at += 2;
    }
    // Has to stop the test on a mismatch, as the loop below indexes both lists by the same i.
    ASSERT_EQ(points.size(), vertices.vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      // The DXF holds the request's unit and the CSV holds mm, so the vertex is multiplied by
      // unit. The rows carry four decimals, which alone can move a value by 0.00005; the tolerance
      // leaves room for that.
      ASSERT_NEAR(points[i].first, vertices.vertices[i].x * unit, 1e-4) << i;
      ASSERT_NEAR(points[i].second, vertices.vertices[i].y * unit, 1e-4) << i;
    }
    // Half of 200 mm at 115 % is 100 × 1.15 = 115. The row starts the same in the inch round,
    // since the CSV is in mm there too.
    EXPECT_EQ(rows.rfind("-115.0000,", 0), 0u) << rows.substr(0, 40);
  }
  const std::string csv = dir.File("refused.csv");
  // Span 0 would be refused on its own, yet the NaN depth decides the text: the finite check comes
  // before the catenary's. That order matters, because a NaN makes a comparison such as depth <= 0
  // false.
  EXPECT_EQ(MakeUnchecked(Catenary, csv, 0, kNaN, 115, Csv), kNotFinite);
  EXPECT_EQ(MakeUnchecked(Catenary, csv, 0, 20, 115, Csv), kNoCatenary);
  EXPECT_FALSE(FileExists(csv));
}

// Takes the refusals one by one, from sizes that are no numbers to curves that overflow only at a
// single sample. Where several reasons could apply, the expected text also fixes which check
// speaks first: an infinite width is reported as not finite, not as too wide.
TEST_F(CurveRequests, RefusedRequestsWriteNothing) {
  struct Case {
    const char* what;
    CurveKind kind;
    double A, B;
    int percent;
    double scaleWidth, scaleHeight;
    OutputFormat format;
    std::string status;
  };
  // The width bound on a page is 10000 × 10 × 2 = 200000 mm. The catenary at 1001 % passes it with
  // 10000 × 10.01 × 2 = 200200 mm. A cycloid's CSV is held to less: 100001 mm is already refused
  // at 100 % and scale 1.
  const Case cases[] = {
      {"infinite width", Cycloid, kInf, 20, 100, 1, 1, Pdf, kNotFinite},
      {"height not a number", Cycloid, 200, kNaN, 100, 1, 1, Ps, kNotFinite},
      {"scale width not a number", Catenary, 200, 20, 100, kNaN, 1, Dxf, kNotFinite},
      {"infinite scale height", Cycloid, 200, 20, 100, 1, kInf, Csv, kNotFinite},
      {"catenary of depth 0", Catenary, 200, 0, 100, 1, 1, Pdf, kNoCatenary},
      {"catenary of negative depth", Catenary, 200, -5, 100, 1, 1, Ps, kNoCatenary},
      {"catenary of span 0", Catenary, 0, 20, 100, 1, 1, Dxf, kNoCatenary},
      {"catenary whose ends overflow", Catenary, 1, 1e300, 1000, 1, 1, Dxf,
       "Can't create curve: its points overflow at these sizes"},
      {"cycloid past 10000 at 1000 % and scale 2", Cycloid, 10001, 20, 1000, 2, 1, Pdf, kTooWide},
      {"catenary past the bound", Catenary, 10000, 20, 1001, 2, 1, Ps, kTooWide},
      {"cycloid CSV rows past 10000 at 1000 %", Cycloid, 100001, 20, 100, 1, 1, Csv, kTooWide},
      {"catenary 1 by 10000 at 1000 %: ends near 1e56 mm", Catenary, 1, 10000, 1000, 1, 1, Ps,
       "Can't create curve: its ends are too high for a PostScript or PDF page"},
      // The ends of an arch of width 0 lie on the base line; its top does not.
      {"arch whose top alone is beyond a page's numbers", Cycloid, 0, 25.4, 100, 0.03, -2.7e154,
       Ps, "Can't create curve: its points are too large for a PostScript or PDF page"},
      // A percent below -100 keeps the frame at the span but samples ±w·|p|.
      {"catenary DXF sampled where it overflows", Catenary, 2, 1, -100000, 1, 1, Dxf,
       "Can't create curve: its points overflow at these sizes"},
      {"arch whose top alone overflows", Cycloid, 200, 20, 100, 1, 1e308, Dxf,
       "Can't create curve: its points overflow at these sizes"},
      // Flattened to nothing its frame is finite, but the sample positions
      // 2·w·p·i overflow on the way: no NaN may reach the file.
      {"catenary whose sample positions overflow", Catenary, 1e300, 10001, 2147483647, 0, 0, Dxf,
       "Can't create curve: its points overflow at these sizes"},
      // Finite at its ends, but the path's last sample rounds past the end,
      // where the curve overflows.
      {"catenary at the edge of overflow", Catenary, 1e-300, 1e6, 99, 1e-300, 1e-300, Ps,
       "Can't create curve: its points overflow at these sizes"},
  };
  for (const Case& c : cases) {
    const PageSettings settings = Settings(Letter, {c.scaleWidth, c.scaleHeight});
    const std::string path = dir.File(std::string("refused.") + OutputExtension(c.format));
    const std::string status =
        MakeUnchecked(c.kind, path, c.A, c.B, c.percent, c.format, settings);
    EXPECT_EQ(status, c.status) << c.what;
    // The path is shared by all cases of one format, which works because none of them may leave a
    // file.
    EXPECT_FALSE(FileExists(path)) << c.what;
  }
}

// The same steep catenary is accepted by one format and refused by another, so this limit belongs
// to the page formats and not to the request. Make is used here, which shows that these sizes also
// pass the range check.
TEST_F(CurveRequests, DxfHoldsWhatAPageCannot) {
  const std::string path = dir.File("steep.dxf");
  ASSERT_EQ(Make(Catenary, path, 1, 10000, 1000, Dxf), "Created file " + path);
  EXPECT_NE(testing_support::ReadWholeFile(path).find("POLYLINE"), std::string::npos);
  EXPECT_EQ(Make(Catenary, dir.File("steep.pdf"), 1, 10000, 1000, Pdf),
            "Can't create curve: its ends are too high for a PostScript or PDF page");
}

// The widest frame is 200 m in both units: 10000 in at 1000 % and scale 2
// was let through as 5 km (a 56 MB file that froze the window).
TEST_F(CurveRequests, TheBoundIs200MetresInBothUnits) {
  // With the factor 10 for 1000 % passed below, this scale makes the frame 20 times W. In inches,
  // 393.7 × 20 × 25.4 is 199999.6 mm, just inside 200 m, while 394 gives 200152 mm.
  const Scale wide{2, 1};
  const bool mm = true, inches = false;
  const struct {
    const char* what;
    double W;  // in the file's unit: mm for a page, the window's unit for DXF
    bool unitIsMm;
    OutputFormat format;
    std::string refusal;
  } cases[] = {
      {"10000 mm", 10000, mm, Pdf, ""},
      {"10001 mm", 10001, mm, Pdf, kTooWide},
      {"393.7 in as mm on a page", 393.7 * kMmPerInch, inches, Pdf, ""},
      {"10000 in as mm on a page", 10000 * kMmPerInch, inches, Pdf, kTooWide},
      {"DXF keeps inches: 393.7 in is 9999.98 mm", 393.7, inches, Dxf, ""},
      {"DXF of 394 in", 394, inches, Dxf, kTooWide},
      {"DXF of 10000 in", 10000, inches, Dxf, kTooWide},
      {"DXF of 10000 mm", 10000, mm, Dxf, ""},
      {"HPGL keeps inches too", 394, inches, Hpgl, kTooWide},
  };
  for (const auto& c : cases) {
    // The rule tells CycloidRefusal which unit W is in. For a page W is already in mm even when
    // the request is in inches: 9999.98 read as inches would give some 5 km and be refused. DXF
    // and HPGL keep the request's unit, so there unitIsMm decides.
    const FileRule& rule = FormatRowOf(c.format)->rule;
    // Only the check is called and no file is written; an empty text means that the cycloid is
    // allowed.
    EXPECT_EQ(CycloidRefusal(c.W, 20, 10, wide, c.unitIsMm, rule), c.refusal) << c.what;
  }
}

// Height 0 is a valid cycloid, unlike depth 0 for a catenary, which RefusedRequestsWriteNothing
// expects to be refused.
TEST_F(CurveRequests, ZeroHeightCycloidIsStillDrawnAsALine) {
  const std::string path = dir.File("flat.pdf");
  EXPECT_EQ(MakeUnchecked(Cycloid, path, 200, 0, 100, Pdf), "Created file " + path);
  EXPECT_EQ(pdf_check::CheckPdf(path), "");
}

// A request's sizes are in its unit: inches become mm for a page (and its
// fit), while DXF keeps them as typed.
TEST_F(CurveRequests, MakeCurveFileTakesTheSizesInTheRequestsUnit) {
  // Kind, format and paper keep their defaults at first, and the page counts rest on these being a
  // PDF on Letter.
  CurveRequest request;
  request.unitIsMm = false;
  request.percent = 100;
  request.sizeB = 1;
  const struct {
    double width;  // inches
    int pages;
  } cases[] = {{10.55, 1}, {10.6, 2}};  // 267.97 mm fit on Letter, 269.24 mm do not
  for (const auto& c : cases) {
    request.sizeA = c.width;
    request.path = dir.File("inches.pdf");
    const FileResult result = MakeCurveFile(request);
    // A failure must end the test here: both widths use the same path, so the one-page file of
    // 10.55 in could otherwise be counted for 10.6 in.
    ASSERT_EQ(result.outcome, Outcome::Created) << c.width;
    ASSERT_EQ(StatusText(result), "Created file " + request.path) << c.width;
    EXPECT_EQ(PdfPages(request.path), c.pages) << c.width;
  }
  // The path still names the file of the last case, 10.6 in wide. Its caption has to show the size
  // as typed, although the page was fitted in mm.
  EXPECT_NE(pdf_check::PageText(request.path).find("W=10.60,"), std::string::npos)
      << "the caption shows inches";

  request.sizeA = 10;
  request.format = Dxf;
  request.path = dir.File("inches.dxf");
  const FileResult dxf = MakeCurveFile(request);
  ASSERT_EQ(dxf.outcome, Outcome::Created);
  ASSERT_EQ(StatusText(dxf), "Created file " + request.path);
  const auto back = testing_support::ReadDxfWithEzdxf(request.path);
  ASSERT_TRUE(back.accepted) << back.report;
  // 10 in centred on 0 runs from -5 to 5. Had the size been turned into mm, as for a page, the
  // ends would lie at ±127.
  EXPECT_NEAR(back.vertices.front().x, -5, 1e-6);
  EXPECT_NEAR(back.vertices.back().x, 5, 1e-6);
}

TEST_F(CurveRequests, MakeCurveFileOfTheCurveReadFromPoints) {
  CurveRequest request;
  request.kind = CsvCurve;
  request.path = dir.File("none.pdf");
  // The request holds an empty points pointer here, which must lead to a refusal.
  const FileResult none = MakeCurveFile(request);
  EXPECT_EQ(none.outcome, Outcome::Refused);
  EXPECT_EQ(StatusText(none), "Can't create curve: the CSV curve has no points")
      << "a request without points";
  EXPECT_FALSE(FileExists(request.path));

  auto points = std::make_shared<CurvePoints>();
  points->x = {0, 100, 200};
  points->y = {0, 20, 0};
  // The count is a field of its own beside the two vectors, so it has to be set to their length by
  // hand.
  points->count = 3;
  request.points = points;
  request.path = dir.File("points.pdf");
  const FileResult pdf = MakeCurveFile(request);
  ASSERT_EQ(pdf.outcome, Outcome::Created);
  ASSERT_EQ(StatusText(pdf), "Created file " + request.path);
  EXPECT_EQ(pdf_check::CheckPdf(request.path), "");
  request.format = Csv;
  request.path = dir.File("points.csv");
  const FileResult csv = MakeCurveFile(request);
  ASSERT_EQ(csv.outcome, Outcome::Created);
  ASSERT_EQ(StatusText(csv), "Created file " + request.path);
  // The points come out in their own order and place: x still starts at 0 and is not centred as a
  // cycloid's is.
  EXPECT_EQ(testing_support::ReadWholeFile(request.path),
            "0.0000,0.0000\r\n100.0000,20.0000\r\n200.0000,0.0000\r\n");
  request.format = Ps;
  request.path = dir.File("points.ps");
  const FileResult ps = MakeCurveFile(request);
  // The points are good, as the PDF and CSV above show, so this refusal is about the pairing of
  // kind and format alone.
  EXPECT_EQ(ps.outcome, Outcome::Refused);
  EXPECT_EQ(StatusText(ps), "PostScript is not written for a CSV curve: choose PDF, DXF, CSV, SVG or HPGL");
  EXPECT_FALSE(FileExists(request.path));
}

// Every writer passes on the safe save's refusal of a target that is not a
// regular file, and the target stays what it was. In a child process, so
// that a writer that opened the FIFO fails the test instead of hanging it.
TEST_F(CurveRequests, EveryWriterRefusesWhatIsNotARegularFile) {
  std::filesystem::create_directory(dir.File("folder"));
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  // The link's target is relative and is resolved from the folder that holds the link, so it leads
  // to the FIFO made above.
  std::filesystem::create_symlink("fifo", dir.File("link-to-fifo"));
  std::vector<std::string> targets = {dir.File("folder"), dir.File("fifo"),
                                      dir.File("link-to-fifo")};
  // A device like /dev/null (1, 3), made in the test's own folder: nothing
  // under /dev is ever aimed at. Only root may make one.
  const std::string device = dir.File("null-device");
  // Without the right to make a device, mknod fails and the test goes on with the other three
  // targets.
  const bool deviceMade = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (deviceMade) targets.push_back(device);
  auto points = std::make_shared<CurvePoints>();
  points->x = {0, 100, 200};
  points->y = {0, 20, 0};
  points->count = 3;
  // PostScript for a CSV curve is left out: it is refused for its format and would never get as
  // far as the save.
  const struct {
    CurveKind kind;
    OutputFormat format;
  } writers[] = {{Cycloid, Ps},  {Cycloid, Pdf},  {Cycloid, Dxf}, {Cycloid, Csv},
                 {Catenary, Ps}, {Catenary, Pdf}, {Catenary, Dxf}, {CsvCurve, Pdf},
                 {CsvCurve, Dxf}, {CsvCurve, Csv}};
  // A failure recorded inside a child process would not reach this one's test result. The child
  // therefore gathers its faults as text and returns them, and an empty text means that every pair
  // of writer and target was refused as expected.
  const ChildResult child = RunInChild([&] {
    SetDiagnosticsOn(false);
    std::string faults;
    for (const std::string& target : targets) {
      for (const auto& writer : writers) {
        CurveRequest request;
        request.kind = writer.kind;
        request.format = writer.format;
        // Set for every kind, because a CsvCurve without points would be refused before its target
        // is looked at.
        request.points = points;
        request.path = target;
        const FileResult result = MakeCurveFile(request);
        const std::string status = StatusText(result);
        // Failed, not Refused: the curve itself is fine and it is the save that turns the target
        // down. The text names the path as given, so for the link it is the link's name and not
        // the FIFO's.
        if (result.outcome != Outcome::Failed || status != "'" + target + "' is not a regular file")
          faults += std::to_string(writer.kind) + " as " + OutputExtension(writer.format) + " to " +
                    target + ": " + status + "\n";
      }
    }
    return faults;
  });
  ASSERT_TRUE(child.returned) << child.text;
  EXPECT_EQ(child.text, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo")));
  // is_symlink looks at the link itself. A save that renamed a finished file over the path would
  // have put a regular file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link-to-fifo")));
  if (deviceMade) {
    EXPECT_TRUE(std::filesystem::is_character_file(device));
  }
  // The folder, the FIFO and the link make 3 entries, and the device, where it could be made, is
  // the fourth.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            deviceMade ? 4 : 3)
      << "no temporary file is left";
}

// The file opens in its consumer: qpdf, Ghostscript and poppler for PDF,
// ezdxf for DXF, the program's own reader for CSV (at four decimals).
void ExpectReadable(const std::string& path, int format, const std::vector<double>& x,
                    const std::vector<double>& y, const char* what) {
  // The ASSERT checks below leave only this helper, so the calling test goes on to its next case
  // after a failure.
  if (format == Pdf) {
    EXPECT_EQ(pdf_check::CheckPdf(path), "") << what;
  } else if (format == Dxf) {
    const auto back = testing_support::ReadDxfWithEzdxf(path);
    ASSERT_TRUE(back.accepted) << what << ": " << back.report;
    ASSERT_EQ(back.vertices.size(), x.size()) << what;
    // Beyond the number of vertices, only the last one's x is compared.
    EXPECT_DOUBLE_EQ(back.vertices.back().x, x.back()) << what;
  } else {
    std::vector<double> readX, readY;
    // A status that starts with "Read " is the reader's report of success.
    EXPECT_EQ(ReadCsvPointFile(path, &readX, &readY).rfind("Read ", 0), 0u) << what;
    ASSERT_EQ(readX.size(), x.size()) << what;
    EXPECT_DOUBLE_EQ(readX.back(), x.back()) << what;
    EXPECT_DOUBLE_EQ(readY.back(), y.back()) << what;
  }
}

// Points that a page cannot hold, or whose extent overflows, are refused;
// a file that holds doubles takes any finite point. Points that a page's
// numbers hold but no page shows would need more sheets than are written.
TEST_F(CurveRequests, CsvCurvePointsBeyondWhatAFileHolds) {
  const std::string kExtent = "Can't create curve: the extent of its points overflows";
  const std::string kTooLarge =
      "Can't create curve: its points are too large for a PostScript or PDF page";
  const std::string kSheetLimit = "This curve needs ";
  const std::string kSheetLimitEnd =
      " sheets of Letter; at most 500 are written: choose a larger paper, or DXF or CSV";
  // The largest double is about 1.8e308, so the extent of 2e308 from -1e308 to 1e308 overflows
  // although both ends are finite. A single point has no extent, so the largest double alone fails
  // only on a page. Single precision ends near 3.4e38: 1e39 is too large for a page, while 1e38 is
  // held and meets the sheet limit instead.
  const struct {
    const char* what;
    std::vector<double> x, y;
    std::string pdf, dxf, csv;  // the refusal, or "" when the file is written
  } cases[] = {
      {"x from -1e308 to 1e308", {-1e308, 1e308}, {0, 1}, kExtent, kExtent, kExtent},
      {"y from -1.7e308 to 1.7e308", {0, 1}, {-1.7e308, 1.7e308}, kExtent, kExtent, kExtent},
      {"a point beyond single precision", {0, 1e39, 2}, {0, 1, 0}, kTooLarge, "", ""},
      {"the largest double, alone", {1.7976931348623157e308}, {-5}, kTooLarge, "", ""},
      {"a page's largest coordinate", {0, 1e38}, {0, -1e38}, kSheetLimit, "", ""},
  };
  for (const auto& c : cases) {
    auto points = std::make_shared<CurvePoints>();
    points->x = c.x;
    points->y = c.y;
    points->count = static_cast<int>(c.x.size());
    CurveRequest request;
    request.kind = CsvCurve;
    request.points = points;
    // The first pair spells out its type, and the braces after it are read as the same type.
    for (const auto& [format, refusal] :
         {std::pair<OutputFormat, std::string>{Pdf, c.pdf}, {Dxf, c.dxf}, {Csv, c.csv}}) {
      request.format = format;
      request.path = dir.File(std::string("far.") + OutputExtension(format));
      const FileResult result = MakeCurveFile(request);
      const std::string status = StatusText(result);
      EXPECT_EQ(result.outcome, refusal.empty() ? Outcome::Created : Outcome::Refused) << c.what;
      if (refusal.empty()) {
        ASSERT_EQ(status, "Created file " + request.path) << c.what;
        ExpectReadable(request.path, format, c.x, c.y, c.what);
      } else if (refusal == kSheetLimit) {
        EXPECT_EQ(status.rfind(kSheetLimit, 0), 0u) << c.what << ": " << status;
        // The size is compared first because the subtraction is unsigned: for a status shorter
        // than the ending it would wrap round to a huge position.
        EXPECT_TRUE(status.size() > kSheetLimitEnd.size() &&
                    status.compare(status.size() - kSheetLimitEnd.size(), kSheetLimitEnd.size(),
                                   kSheetLimitEnd) == 0)
            << c.what << ": " << status;
        EXPECT_FALSE(FileExists(request.path)) << c.what;
      } else {
        EXPECT_EQ(status, refusal) << c.what << " as " << OutputExtension(format);
        EXPECT_FALSE(FileExists(request.path)) << c.what;
      }
      // The next case uses the same three paths, so a file left here could be taken for its
      // output. For a refused request there is nothing to remove, and the failed call is ignored.
      std::remove(request.path.c_str());
    }
  }
}

}  // namespace
