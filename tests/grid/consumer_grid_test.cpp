// Every curve kind in every format, on every paper, in both units, at several
// percents and scale pairs, plus the corners of the size bounds, written
// through "Create Curve" and checked by the program each format is for:
// qpdf, Ghostscript and poppler with our own /Length and xref check for PDF,
// Ghostscript for PostScript, ezdxf with a clean audit and LibreCAD printing
// it for DXF, rsvg-convert and Inkscape for SVG, and for CSV a strict
// read-back of every line. A request the program refuses must say so in the
// status line and leave no file.
//
// The consumers run in parallel, one job per file (DXF files in a few batches,
// so that ezdxf and LibreCAD are loaded once per batch).
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/main_window.h"
#include "app/csv_curve.h"
#include "curves/catenary.h"
#include "curves/trochoid.h"
#include "formats/hpgl_file.h"
#include "request/curve_kinds.h"
#include "tests/grid/consumer_checks.h"
#include "tests/grid/grid_cases.h"
#include "tests/tools/dxf_entities.h"
#include "tests/tools/test_support.h"


namespace {

using consumer_checks::CheckFilesInParallel;
using consumer_checks::FileToCheck;
using consumer_checks::Tally;
using grid_cases::BuildGrid;
using grid_cases::CreateCurve;
using grid_cases::Describe;
using grid_cases::GridCase;

// How a request must end: with its file, or with no file and this status.
// A PostScript or PDF template may be tiled (its status then goes on with its
// sheet count) or, when it needs more than 500 sheets, refused
// (SheetLimitRefusal).
enum class Outcome { Created, Refused };
struct Expected {
  Outcome outcome;
  std::string status;  // the status of a request that writes no file
  // The note after "Created file %s" that a cycloid's CSV by parameter gets,
  // when its rows at even x may not all be found.
  std::string mayNote;
};

const char kByParameterNote[] = " (points by parameter: no rows at even x for this arch)";

// Whether a catenary page would need numbers beyond the readers' reals: the
// uprights at the ends of its frame rise to the curve's height there, which
// grows without bound beyond the span. Needs appState's scale factors set.
// The height of a catenary's ends in mm, or infinity.
double CatenaryEndHeight(const GridCase& c) {
  const double unit = c.unitIsMm ? 1.0 : kMmPerInch;
  const double w = c.sizeA * unit / 2, p = c.percent / 100.0;
  double end[2];
  CatenaryPoint(CatenaryParameter(w, c.sizeB * unit), w * (p > 1 ? p : 1),
                Scale{c.scaleWidth, c.scaleHeight}, end);
  return std::isfinite(end[1]) ? std::fabs(end[1]) : HUGE_VAL;
}

bool CatenaryEndsBeyondReals(const GridCase& c) { return !(CatenaryEndHeight(c) <= FLT_MAX); }

// The number in "START<number>END", or -1 when status is not of that form.
double NumberBetween(const std::string& status, const std::string& start, const std::string& end) {
  if (status.size() <= start.size() + end.size() || status.compare(0, start.size(), start) != 0 ||
      status.compare(status.size() - end.size(), end.size(), end) != 0)
    return -1;
  const std::string number = status.substr(start.size(), status.size() - start.size() - end.size());
  if (number.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stod(number);
}

// "This curve needs N sheets of PAPER; ..." with N above 500, for a page format.
bool SheetLimitRefusal(const GridCase& c, const std::string& status) {
  if (c.format != Ps && c.format != Pdf) return false;
  return NumberBetween(status, "This curve needs ",
                       std::string(" sheets of ") + PaperName(c.paper) +
                           "; at most 500 are written: choose a larger paper, or DXF or CSV") > 500;
}

// A tiled template's note after "Created file %s": ": N sheets of PAPER and
// an assembly page", N from 1 to 500.
bool TiledNote(const GridCase& c, const std::string& note) {
  if (c.format != Ps && c.format != Pdf) return false;
  const double sheets = NumberBetween(
      note, ": ", std::string(" sheets of ") + PaperName(c.paper) + " and an assembly page");
  return sheets >= 1 && sheets <= 500;
}

Expected ExpectedOutcome(const GridCase& c) {
  if (c.kind == CsvCurve && c.format == Ps)
    return {Outcome::Refused, "PostScript is not written for a CSV curve: choose PDF, DXF, CSV, SVG or HPGL", ""};
  if (c.kind == Catenary && (c.format == Ps || c.format == Pdf) && CatenaryEndsBeyondReals(c))
    return {Outcome::Refused, "Can't create curve: its ends are too high for a PostScript or PDF page", ""};
  // SVG readers hold single precision at 2540 dpi: 100 px to the mm.
  if (c.kind == Catenary && c.format == Svg && !(CatenaryEndHeight(c) <= FLT_MAX / 200))
    return {Outcome::Refused,
            "Can't create SVG: the drawing is too large for the readers' single-precision numbers", ""};
  // A plotter reaches 8388607 units of 0.025 mm from the drawing's corner.
  if (c.kind == Catenary && c.format == Hpgl &&
      !(CatenaryEndHeight(c) * kHpglUnitsPerMm <= kHpglReach))
    return {Outcome::Refused,
            "Can't create HPGL: the drawing is beyond a plotter's reach (8388607 units, 209.7 m)", ""};
  if (c.kind == Cycloid && c.format == Csv) {
    // The even-x rows are found by a search whose half-radian bracket may
    // miss for arches higher than W / 2π, depending on where the rows fall,
    // and a span W·p under 2 units has no rows: the rows are then the
    // polyline's vertices, by parameter.
    const double unit = c.unitIsMm ? 1.0 : kMmPerInch;
    const double W = c.sizeA * unit, H = c.sizeB * unit, p = c.percent / 100.0;
    if (H > W / kTwoPi || W * p < 2) return {Outcome::Created, "", kByParameterNote};
  }
  return {Outcome::Created, "", ""};
}

TEST(ConsumerGrid, EveryKindFormatPaperUnitPercentAndScaleOpensInItsConsumer) {
  BuildMainWindow();
  testing_support::TempDir out;
  testing_support::TempDir work;
  ASSERT_FALSE(out.path().empty());
  grid_cases::AnswerChooserWith(out.path());
  appState.title = "Grid (\xc3\xa4) \\ 1";
  appState.captionOn = 1;

  const std::string fixture =
      std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/grid/fixtures/lopsided_arch_101_points.csv";
  ASSERT_EQ(ReadCsvCurve(fixture), "Read 101 points from '" + fixture + "'");
  ASSERT_EQ(csvPoints.count, 101);
  const std::vector<GridCase> grid = BuildGrid(appState.sizeA, appState.sizeB);

  std::vector<FileToCheck> files;
  std::size_t refused = 0, byParameter = 0, sheetLimit = 0, tiled = 0;
  int caseNumber = 0;
  for (const GridCase& c : grid) {
    const std::string name = "case-" + std::to_string(++caseNumber) + "." + OutputExtension(c.format);
    const std::string path = out.File(name);
    const std::string status = CreateCurve(c, name);
    const Expected expected = ExpectedOutcome(c);  // after CreateCurve has set the scales
    const std::string label = Describe(c);
    std::string note;
    if (grid_cases::SaysCreated(status, path, &note) && expected.outcome != Outcome::Refused) {
      if (TiledNote(c, note)) {
        ++tiled;
      } else if (!note.empty()) {
        EXPECT_EQ(note, expected.mayNote) << label;
        ++byParameter;
      }
      files.push_back({path, c.format, c.paper, label});
      continue;
    }
    ++refused;
    EXPECT_FALSE(testing_support::FileExists(path)) << label;
    if (SheetLimitRefusal(c, status)) {
      ++sheetLimit;
      continue;
    }
    EXPECT_NE(expected.outcome, Outcome::Created) << label << ": " << status;
    EXPECT_EQ(status, expected.status) << label;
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

  std::map<int, std::size_t> byFormat, byKind;
  for (const FileToCheck& file : files) ++byFormat[file.format];
  for (const GridCase& c : grid) ++byKind[c.kind];
  std::printf("consumer grid: %zu requests, %zu files checked (PDF %zu, PostScript %zu, %zu of "
              "these tiled, DXF %zu, CSV %zu, %zu of them by parameter, SVG %zu, HPGL %zu), %zu "
              "refused as due (%zu for more than 500 sheets), %zu rejected by a consumer\n",
              grid.size(), files.size(), byFormat[Pdf], byFormat[Ps], tiled, byFormat[Dxf],
              byFormat[Csv], byParameter, byFormat[Svg], byFormat[Hpgl], refused, sheetLimit,
              tally.faults.size());
  for (const CurveKindRow* kind : KindRows()) EXPECT_GT(byKind[kind->kind], 0u) << kind->word;
  EXPECT_TRUE(tally.faults.empty());
}

// Every arch kind's ring of voussoirs in every format, in both units, by
// count and by course, written through "Create Curve" and opened by each
// format's consumer as the grid's files are. The CSV file is the voussoirs'
// table, which the strict CSV look reads like any other.
TEST(ConsumerGrid, EveryArchsVoussoirsInEveryFormatOpenInTheirConsumers) {
  BuildMainWindow();
  testing_support::TempDir out;
  testing_support::TempDir work;
  grid_cases::AnswerChooserWith(out.path());
  appState.title = "Ring";
  std::vector<FileToCheck> files, drawings, tables;
  int caseNumber = 0;
  for (const CurveKindRow* kind : KindRows()) {
    if (kind->percentApplies || kind->sizesFromPoints) continue;
    for (int format : grid_cases::kFormats) {
      for (int mm : {1, 0}) {
        const double unit = mm ? 1.0 : kMmPerInch;
        // Half as high as wide: the rise a circular arch reaches and a
        // pointed one starts from.
        const GridCase c{kind->kind, format, A3, mm, 100, 1, 1, 1200 / unit, 600 / unit};
        appState.offsets[0] = 114 / unit;
        appState.voussoirs = mm ? 15 : 0;
        appState.course = mm ? 0 : 63.5 / unit;
        appState.joint = mm ? 0 : 3 / unit;
        const std::string name =
            "ring-" + std::to_string(++caseNumber) + "." + OutputExtension(format);
        const std::string status = CreateCurve(c, name);
        const std::string label = "ring of " + Describe(c);
        // The status goes on with the extras drawn ("with an offset") or the sheets.
        EXPECT_EQ(status.rfind("Created file " + out.File(name), 0), 0u) << label << ": " << status;
        (format == Dxf ? drawings : format == Csv ? tables : files)
            .push_back({out.File(name), format, A3, label});
      }
    }
  }
  appState.offsets[0] = 0;
  appState.voussoirs = 0;
  appState.course = 0;
  appState.joint = 0;
  Tally tally;
  CheckFilesInParallel(files, work.path(), &tally);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
  // A ring's DXF holds more than the one polyline the grid's check takes:
  // ezdxf reads each on its layer (the curve, the offset, then the closed
  // outlines and their numbers), and LibreCAD prints it.
  std::vector<std::string> paths;
  for (const FileToCheck& file : drawings) paths.push_back(file.path);
  std::map<std::string, testing_support::DxfListing> listings = testing_support::ListDxfEntities(paths);
  for (const FileToCheck& file : drawings) {
    const testing_support::DxfListing& listing = listings[file.path];
    EXPECT_TRUE(listing.accepted) << file.label << "\n" << listing.report;
    std::size_t outlines = 0, numbers = 0, onLayer = 0;
    for (const testing_support::DxfEntity& e : listing.entities) {
      outlines += e.type == "POLYLINE" && e.layer == "VOUSSOIRS" && e.closed ? 1 : 0;
      numbers += e.type == "TEXT" && e.layer == "VOUSSOIRS" ? 1 : 0;
      onLayer += e.layer == "VOUSSOIRS" ? 1 : 0;
    }
    EXPECT_EQ(numbers, outlines) << file.label;
    EXPECT_EQ(onLayer, 2 * outlines) << file.label << ": nothing else on the voussoirs' layer";
    const auto layer = listing.layers.find("VOUSSOIRS");
    ASSERT_NE(layer, listing.layers.end()) << file.label;
    EXPECT_EQ(layer->second.colour, 6) << file.label << ": magenta";
    EXPECT_EQ(layer->second.linetype, "CONTINUOUS") << file.label;
    EXPECT_GE(outlines, 3u) << file.label;
  }
  EXPECT_EQ(testing_support::LibreCadUnprinted(paths, work.File("librecad")),
            std::vector<std::string>());
  // The CSV table as Python's csv module reads it: its head, then one row
  // per voussoir, the key's named K, every other cell a number.
  const std::string script =
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
      "assert rows[0] == ['voussoir', 'inner length', 'outer length', 'straight joint', "
      "'joint angle'], rows[0]\n"
      "body = rows[1:]\n"
      "assert len(body) % 2 == 1 and all(len(r) == 5 for r in body)\n"
      "assert [r[0] for r in body] == [str(i + 1) if 2 * i + 1 != len(body) else 'K' "
      "for i in range(len(body))]\n"
      "[float(c) for r in body for c in r[1:]]\n"
      "print(len(body))\n";
  for (const FileToCheck& file : tables) {
    const testing_support::CommandResult read = testing_support::RunCommand(
        "/usr/bin/python3 -c " + testing_support::ShellQuote(script) + " " +
        testing_support::ShellQuote(file.path));
    EXPECT_EQ(read.exitCode, 0) << file.label << ": " << read.output;
  }
  EXPECT_EQ(files.size() + drawings.size() + tables.size(), 6u * 6u * 2u);
}

// The checks above must be able to fail: one broken file per format, each
// rejected by its consumer (the DXF by ezdxf, so that LibreCAD, which would
// hang on it, does not get it).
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
      {"unclosed.svg", Svg, "<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\">\r\n"},
      {"no-lines.plt", Hpgl, "IN;\r\nSP1;\r\nPU;\r\nSP0;\r\n"},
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
