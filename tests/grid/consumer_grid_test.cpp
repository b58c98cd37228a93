// Every curve kind in every format, on every paper, in both units, at several
// percents and scale pairs, plus the corners of the size bounds, written
// through "Create Curve" and checked by the program each format is for:
// qpdf, Ghostscript and poppler with our own /Length and xref check for PDF,
// Ghostscript for PostScript, ezdxf with a clean audit for DXF, and for CSV
// a strict read-back of every line. A request the program refuses must say
// so in the status line and leave no file.
//
// The consumers run in parallel, one job per file (DXF files in a few batches,
// so that ezdxf is loaded once per batch).
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/main_window.h"
#include "request/csv_curve.h"
#include "curves/catenary.h"
#include "curves/trochoid.h"
#include "tests/grid/consumer_checks.h"
#include "tests/tools/test_support.h"


namespace {

using consumer_checks::CheckFilesInParallel;
using consumer_checks::FileToCheck;
using consumer_checks::Tally;

struct GridCase {
  int kind;    // a CurveKind
  int format;  // an OutputFormat
  PaperSize paper;
  int unitIsMm;
  int percent;
  double scaleWidth, scaleHeight;
  double sizeA, sizeB;  // in the window's unit
};

std::string Describe(const GridCase& c) {
  static const char* kKinds[] = {"cycloid", "catenary", "csv-curve"};
  static const char* kPapers[] = {"Letter", "Legal", "A3", "A4"};
  return std::string(kKinds[c.kind]) + " " + OutputExtension(c.format) + " " +
         kPapers[c.paper] + (c.unitIsMm ? " mm " : " inch ") + std::to_string(c.sizeA) + " x " +
         std::to_string(c.sizeB) + " at " + std::to_string(c.percent) + " % scales " +
         std::to_string(c.scaleWidth) + ", " + std::to_string(c.scaleHeight);
}

const PaperSize kPapers[] = {Letter, Legal, A4, A3};
const int kFormats[] = {Ps, Pdf, Dxf, Csv};
const double kScalePairs[][2] = {{1, 1}, {0.1, 2}, {2, 0.1}};

std::vector<GridCase> BuildGrid(double csvWidth, double csvHeight) {
  std::vector<GridCase> grid;
  // The start sizes, 200 by 20 mm, in both units.
  for (int kind : {Cycloid, Catenary})
    for (int format : kFormats)
      for (PaperSize paper : kPapers)
        for (int mm : {1, 0})
          for (int percent : {100, 115, 1000})
            for (const auto& scales : kScalePairs) {
              const double unit = mm ? 1.0 : kMmPerInch;
              grid.push_back({kind, format, paper, mm, percent, scales[0], scales[1], 200 / unit,
                              20 / unit});
            }
  // The CSV curve: its mode keeps millimetres and 100 percent.
  for (int format : kFormats)
    for (PaperSize paper : kPapers)
      for (const auto& scales : kScalePairs)
        grid.push_back({CsvCurve, format, paper, 1, 100, scales[0], scales[1], csvWidth,
                        csvHeight});
  // The corners of the inputs' bounds.
  for (int kind : {Cycloid, Catenary})
    for (int format : kFormats)
      for (double sizeA : {1.0, 10000.0})
        for (double sizeB : {1.0, 10000.0})
          for (int percent : {100, 1000})
            for (double scale : {0.1, 2.0})
              grid.push_back({kind, format, Letter, 1, percent, scale, scale, sizeA, sizeB});
  return grid;
}

// How a request must end: with its file, or with no file and this status.
enum class Outcome { Created, Refused, CreatedOrRefused };
struct Expected {
  Outcome outcome;
  std::string status;  // the status of a request that writes no file
};

// Whether a catenary page would need numbers beyond the readers' reals: the
// uprights at the ends of its frame rise to the curve's height there, which
// grows without bound beyond the span. Needs appState's scale factors set.
bool CatenaryEndsBeyondReals(const GridCase& c) {
  const double unit = c.unitIsMm ? 1.0 : kMmPerInch;
  const double w = c.sizeA * unit / 2, p = c.percent / 100.0;
  double end[2];
  CatenaryPoint(CatenaryParameter(w, c.sizeB * unit), w * (p > 1 ? p : 1), end);
  return !(std::fabs(end[1]) <= FLT_MAX);
}

Expected ExpectedOutcome(const GridCase& c) {
  if (c.kind == CsvCurve && c.format == Ps)
    return {Outcome::Refused, "Can only create DXF and CSV curves"};
  if (c.kind == Catenary && c.format == Csv) return {Outcome::Refused, ""};
  if (c.kind == Catenary && (c.format == Ps || c.format == Pdf) && CatenaryEndsBeyondReals(c))
    return {Outcome::Refused, "Can't create curve: its ends are too high for a PostScript or PDF page"};
  if (c.kind == Cycloid && c.format == Csv) {
    // The even-x rows are found by a search whose half-radian bracket may
    // miss for arches higher than W / 2π, depending on where the rows fall,
    // and a span W·p under 2 units has no rows.
    const double unit = c.unitIsMm ? 1.0 : kMmPerInch;
    const double W = c.sizeA * unit, H = c.sizeB * unit, p = c.percent / 100.0;
    if (H > W / kTwoPi || W * p < 2) return {Outcome::CreatedOrRefused, "Creation of cvs file failed."};
  }
  return {Outcome::Created, ""};
}

std::string gridFolder;
char* AnswerChooser(const char*, const char*, int) { return const_cast<char*>(gridFolder.c_str()); }

// Sets the window's state as the user would have it and presses Create Curve.
std::string CreateCurve(const GridCase& c, const std::string& fileName) {
  AppState& s = appState;
  s.curveKind = c.kind;
  s.curveName = c.kind == Cycloid ? "cycloid" : "catenary";
  s.outputFormat = c.format;
  s.pageSize = &kPageSizes[c.paper];
  s.unitIsMm = c.unitIsMm;
  s.percent = c.percent;
  s.scaleWidth = c.scaleWidth;
  s.scaleHeight = c.scaleHeight;
  s.sizeA = c.sizeA;
  s.sizeB = c.sizeB;
  s.fileName = fileName;
  s.statusOutput->value("");
  OnCreateCurve(s.createButton, nullptr);
  return s.statusOutput->value() ? s.statusOutput->value() : "";
}

TEST(ConsumerGrid, EveryKindFormatPaperUnitPercentAndScaleOpensInItsConsumer) {
  BuildMainWindow();
  testing_support::TempDir out;
  testing_support::TempDir work;
  ASSERT_FALSE(out.path().empty());
  gridFolder = out.path();
  dirChooser = AnswerChooser;
  appState.title = "Grid (\xc3\xa4) \\ 1";
  appState.captionOn = 1;

  const std::string fixture =
      std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/grid/fixtures/lopsided_arch_101_points.csv";
  ASSERT_EQ(ReadCsvCurve(fixture), "Read file '" + fixture + "'");
  ASSERT_EQ(csvPoints.count, 101);
  const std::vector<GridCase> grid = BuildGrid(appState.sizeA, appState.sizeB);

  std::vector<FileToCheck> files;
  std::size_t refused = 0;
  int caseNumber = 0;
  for (const GridCase& c : grid) {
    const std::string name = "case-" + std::to_string(++caseNumber) + "." + OutputExtension(c.format);
    const std::string path = out.File(name);
    const std::string status = CreateCurve(c, name);
    const Expected expected = ExpectedOutcome(c);  // after CreateCurve has set the scales
    const std::string label = Describe(c);
    const std::string created = "Created file " + path;
    if (status == created && expected.outcome != Outcome::Refused) {
      files.push_back({path, c.format, c.paper, label});
      continue;
    }
    EXPECT_NE(expected.outcome, Outcome::Created) << label << ": " << status;
    ++refused;
    EXPECT_EQ(status, expected.status) << label;
    EXPECT_FALSE(testing_support::FileExists(path)) << label;
  }
  // Nothing but the created files: no temporary file survived a refusal.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, files.size());
  if (entries != files.size()) {
    std::set<std::string> expected;
    for (const FileToCheck& file : files) expected.insert(file.path);
    for (const auto& entry : std::filesystem::directory_iterator(out.path()))
      if (expected.count(entry.path().string()) == 0) ADD_FAILURE() << "left behind: " << entry.path();
  }

  Tally tally;
  CheckFilesInParallel(files, work.path(), &tally);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;

  std::size_t byFormat[4] = {};
  for (const FileToCheck& file : files) ++byFormat[file.format];
  std::printf("consumer grid: %zu requests, %zu files checked (PDF %zu, PostScript %zu, DXF %zu, "
              "CSV %zu), %zu refused as due, %zu rejected by a consumer\n",
              grid.size(),
              files.size(), byFormat[Pdf], byFormat[Ps], byFormat[Dxf], byFormat[Csv], refused,
              tally.faults.size());
  EXPECT_TRUE(tally.faults.empty());
}

// The checks above must be able to fail: one broken file per format, each
// rejected by its consumer.
TEST(ConsumerGrid, ConsumersRejectBrokenFiles) {
  testing_support::TempDir out;
  testing_support::TempDir work;
  const struct {
    const char* name;
    int format;
    const char* bytes;  // what is wrong with it
  } broken[] = {
      {"truncated.pdf", Pdf, "%PDF-1.0\r\n1 0 obj\r\n<<\r\n"},
      {"error.ps", Ps, "%!PS-Adobe-2.0\r\n1 0 div\r\n%%EOF\r\n"},
      {"no-eof.dxf", Dxf, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n"},
      {"header-line.csv", Csv, "x,y\r\n1.0000,2.0000\r\n"},
  };
  std::vector<FileToCheck> files;
  for (const auto& file : broken) {
    testing_support::WriteWholeFile(out.File(file.name), file.bytes);
    files.push_back({out.File(file.name), file.format, Letter, file.name});
  }
  Tally tally;
  CheckFilesInParallel(files, work.path(), &tally);
  ASSERT_EQ(tally.faults.size(), files.size());
  for (const auto& file : broken) {
    const bool named = std::any_of(tally.faults.begin(), tally.faults.end(), [&](const std::string& fault) {
      return fault.rfind(file.name, 0) == 0;
    });
    EXPECT_TRUE(named) << file.name << " was not rejected";
  }
}

}  // namespace
