// didovavuz-cli fit --write as a process, its files read back by their
// consumers: for an opening of each kind measured on a tilt and off the
// origin, ezdxf finds a numbered cross on layer POINTS at each point levelled
// and centred, as far from the curve on layer 0 as the CSV's and the PDF's
// tables say (pdftotext) with the rms and the farthest point of the fit's
// line; the SVG holds the same crosses and numbers; a one-page PDF shows the
// numbers where the points lie; the PostScript's table (Ghostscript) and
// the HPGL's pen 5 (hp2xx); the best kind is the one written; and every
// usage error with its exact message, before the file is read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/roles.h"
#include "tests/curves/measured_points.h"
#include "tests/tools/hpgl_check.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/svg_check.h"
#include "tests/tools/cli_run.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

using FitRun = testing_support::CliRun;

// The program in folder dir with the shell words after "fit".
FitRun Fit(const TempDir& dir, const std::string& args) {
  return testing_support::RunCli(dir.path(), "fit " + args);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The points in the frame of their springing line, worked out here: x along
// the line from the first to the last point, from its middle, turned half
// round when the points lie below it; y square to it.
struct Framed {
  double x, y;
};
std::vector<Framed> FramedPoints(const CurvePoints& p) {
  const std::size_t last = static_cast<std::size_t>(p.count - 1);
  const double ox = (p.x[0] + p.x[last]) / 2, oy = (p.y[0] + p.y[last]) / 2;
  const double W = std::hypot(p.x[last] - p.x[0], p.y[last] - p.y[0]);
  double ux = (p.x[last] - p.x[0]) / W, uy = (p.y[last] - p.y[0]) / W, side = 0;
  for (std::size_t i = 0; i <= last; ++i) side += (p.y[i] - oy) * ux - (p.x[i] - ox) * uy;
  if (side < 0) ux = -ux, uy = -uy;
  std::vector<Framed> framed;
  for (std::size_t i = 0; i <= last; ++i)
    framed.push_back({(p.x[i] - ox) * ux + (p.y[i] - oy) * uy,
                      (p.y[i] - oy) * ux - (p.x[i] - ox) * uy});
  return framed;
}

// What check_fitted_files.py reads of a DXF or an SVG.
struct Cross {
  double x, y, fromCurve;  // fromCurve: DXF only
};
struct Number {
  std::string text;
  double x, y;
};
struct ReadBack {
  bool read = false;
  std::string report;
  std::vector<Cross> crosses;
  std::vector<Number> numbers;
  std::vector<std::string> fills;  // SVG: each text's "fill stroke"
};

ReadBack ReadFitted(const std::string& format, const std::string& path) {
  const testing_support::CommandResult run =
      RunCommand("/usr/bin/python3 " +
                 ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/cli/check_fitted_files.py") +
                 " " + format + " " + ShellQuote(path));
  ReadBack back;
  back.read = run.exitCode == 0;
  back.report = run.output;
  for (const std::string& line : Lines(run.output)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "cross") {
      Cross c{0, 0, 0};
      words >> c.x >> c.y >> c.fromCurve;
      back.crosses.push_back(c);
    } else if (word == "number") {
      Number n{"", 0, 0};
      words >> n.text >> n.x >> n.y;
      back.numbers.push_back(n);
    } else if (word == "fill") {
      back.fills.push_back(line.substr(5));
    }
  }
  return back;
}

// A row of a points' table: its cells as written.
struct TableRow {
  std::string point, x, y, distance;
};

// The rows of the CSV's table after its header.
std::vector<TableRow> CsvRows(const std::string& path, std::string* header) {
  std::vector<TableRow> rows;
  const std::vector<std::string> lines = Lines(ReadWholeFile(path));
  if (lines.empty()) return rows;
  *header = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream cells(line);
    TableRow row{std::to_string(i), "", "", ""};
    std::getline(cells, row.x, ',');
    std::getline(cells, row.y, ',');
    std::getline(cells, row.distance, ',');
    rows.push_back(row);
  }
  return rows;
}

// The rows of a points' table in the text a consumer extracted from pages:
// each line of four words after the line that starts with "point", the
// first a whole number; the title line, which names the rms, into *title.
std::vector<TableRow> PageRows(const std::string& text, std::string* title) {
  std::vector<TableRow> rows;
  bool inTable = false;
  for (const std::string& line : Lines(text)) {
    if (line.find("measured points in") != std::string::npos) *title = line;
    std::istringstream words(line);
    TableRow row;
    std::string extra;
    if (!(words >> row.point)) continue;
    if (row.point == "point") {
      inTable = true;
      continue;
    }
    if (!inTable || !(words >> row.x >> row.y >> row.distance) || (words >> extra) ||
        row.point.find_first_not_of("0123456789") != std::string::npos)
      continue;
    rows.push_back(row);
  }
  return rows;
}

// "rms=0.28 max=0.61 point=4" of a fit's line, as the table's title gives
// them: "rms 0.28, largest 0.61 at point 4".
std::string TitleOfLine(const std::string& line) {
  char rms[32], max[32];
  int point = 0;
  const std::size_t at = line.find("rms=");
  if (at == std::string::npos ||
      std::sscanf(line.c_str() + at, "rms=%31s max=%31s point=%d", rms, max, &point) != 3)
    return "no rms in '" + line + "'";
  return std::string("rms ") + rms + ", largest " + max + " at point " + std::to_string(point);
}

struct KindCase {
  const char* word;
  double W, H;  // sizes of our own, none of the fit's tests'
  unsigned seed;
};

const KindCase kKinds[] = {
    {"cycloid", 900, 420, 11},      {"circular", 1000, 300, 12},
    {"elliptical", 1100, 420, 13},  {"parabolic", 800, 500, 14},
    {"pointed", 1300, 1100, 15},    {"three-centred", 1200, 350, 16},
    {"catenary-arch", 700, 900, 17},
};

// Eleven points within 0.3 mm, on a 4 degree tilt and away from the origin.
CurvePoints Measured(const KindCase& k) {
  measured::Taking taking;
  taking.count = 11;
  taking.noise = 0.3;
  taking.tiltDegrees = 4;
  taking.shift[0] = 250;
  taking.shift[1] = -80;
  taking.seed = k.seed;
  return measured::Points(measured::AtOf(k.word), k.W, k.H, taking);
}

TEST(FitWrite, EveryKindsTemplateHoldsItsMeasuredPointsAndTheirDistances) {
  TempDir dir;
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.word);
    const CurvePoints points = Measured(k);
    WriteWholeFile(dir.File("door.csv"), measured::CsvText(points));
    const std::vector<Framed> framed = FramedPoints(points);
    const std::string fit = std::string("door.csv --write --kind ") + k.word;
    const FitRun dxf = Fit(dir, fit + " -o door.dxf");
    const FitRun svg = Fit(dir, fit + " -o door.svg -q");
    const FitRun csv = Fit(dir, fit + " -o table.csv");
    const FitRun pdf = Fit(dir, fit + " --paper a3 -o door.pdf");
    for (const FitRun* run : {&dxf, &svg, &csv, &pdf}) {
      EXPECT_EQ(run->exitCode, 0) << run->err;
      EXPECT_EQ(run->err, "");
    }
    // The table's line of the kind, then the status; -q prints neither.
    const std::vector<std::string> said = Lines(dxf.out);
    ASSERT_EQ(said.size(), 2u) << dxf.out;
    EXPECT_EQ(said[0].rfind(std::string(k.word) + "  W=", 0), 0u) << said[0];
    EXPECT_EQ(said[1], "Created file door.dxf");
    EXPECT_EQ(svg.out, "");

    const ReadBack fromDxf = ReadFitted("dxf", dir.File("door.dxf"));
    ASSERT_TRUE(fromDxf.read) << fromDxf.report;
    ASSERT_EQ(fromDxf.crosses.size(), framed.size()) << fromDxf.report;
    ASSERT_EQ(fromDxf.numbers.size(), framed.size()) << fromDxf.report;
    std::string header;
    const std::vector<TableRow> csvRows = CsvRows(dir.File("table.csv"), &header);
    EXPECT_EQ(header, "x,y,distance\r");
    ASSERT_EQ(csvRows.size(), framed.size());
    for (std::size_t i = 0; i < framed.size(); ++i) {
      SCOPED_TRACE("point " + std::to_string(i + 1));
      const Cross& cross = fromDxf.crosses[i];
      EXPECT_NEAR(cross.x, framed[i].x, 1e-4);
      EXPECT_NEAR(cross.y, framed[i].y, 1e-4);
      // Its number just right of and above it.
      const Number& number = fromDxf.numbers[i];
      EXPECT_EQ(number.text, std::to_string(i + 1));
      EXPECT_GT(number.x - cross.x, 0);
      EXPECT_LT(number.x - cross.x, 5);
      EXPECT_GT(number.y - cross.y, 0);
      EXPECT_LT(number.y - cross.y, 5);
      // The table's point and distance: the polylines of a shape without
      // arcs lie within 0.01 mm of it, and the table rounds to 0.005.
      EXPECT_NEAR(std::stod(csvRows[i].x), framed[i].x, 0.0051);
      EXPECT_NEAR(std::stod(csvRows[i].y), framed[i].y, 0.0051);
      EXPECT_NEAR(std::fabs(std::stod(csvRows[i].distance)), cross.fromCurve, 0.016);
    }
    // The SVG's crosses lie as the DXF's, turned over (its y runs down),
    // each numbered in the colour of its group's lines.
    const ReadBack fromSvg = ReadFitted("svg", dir.File("door.svg"));
    ASSERT_TRUE(fromSvg.read) << fromSvg.report;
    ASSERT_EQ(fromSvg.crosses.size(), framed.size());
    ASSERT_EQ(fromSvg.numbers.size(), framed.size());
    for (std::size_t i = 0; i < framed.size(); ++i) {
      EXPECT_NEAR(fromSvg.crosses[i].x - fromSvg.crosses[0].x,
                  fromDxf.crosses[i].x - fromDxf.crosses[0].x, 2e-4);
      EXPECT_NEAR(fromSvg.crosses[i].y - fromSvg.crosses[0].y,
                  fromDxf.crosses[0].y - fromDxf.crosses[i].y, 2e-4);
      EXPECT_EQ(fromSvg.numbers[i].text, std::to_string(i + 1));
      // Filled in the points' layer colour, as its crosses are stroked.
      EXPECT_EQ(fromSvg.fills[i], std::string(RoleLayerOf(Role::Points, 0).svgColour) + " none");
    }
    EXPECT_EQ(svg_check::Render("rsvg", dir.File("door.svg"), 10, dir.File("door.png")), "");

    // The PDF's table: the CSV's numbers, each distance signed, and the
    // fit's rms and farthest point in its title.
    EXPECT_EQ(pdf_check::CheckPdf(dir.File("door.pdf")), "");
    std::string title;
    const std::vector<TableRow> pdfRows =
        PageRows(RunCommand("pdftotext -layout " + ShellQuote(dir.File("door.pdf")) + " -").output,
                 &title);
    ASSERT_EQ(pdfRows.size(), framed.size()) << title;
    EXPECT_NE(title.find("measured points in mm: " + TitleOfLine(Lines(pdf.out)[0])),
              std::string::npos)
        << title;
    for (std::size_t i = 0; i < framed.size(); ++i) {
      EXPECT_EQ(pdfRows[i].point, std::to_string(i + 1));
      EXPECT_EQ(pdfRows[i].x, csvRows[i].x);
      EXPECT_EQ(pdfRows[i].y, csvRows[i].y);
      const std::string& d = csvRows[i].distance;
      EXPECT_EQ(pdfRows[i].distance, d[0] == '-' || std::stod(d) == 0 ? d : "+" + d);
    }
  }
}

// The words of a page as pdftotext -bbox places them: text and the left
// and top edge of its box, in points from the page's upper left corner.
std::vector<Number> PageWords(const std::string& pdf, int page) {
  const std::string number = std::to_string(page);
  const std::string html = RunCommand("pdftotext -bbox -f " + number + " -l " + number + " " +
                                      ShellQuote(pdf) + " -").output;
  std::vector<Number> words;
  for (std::size_t at = html.find("<word "); at != std::string::npos;
       at = html.find("<word ", at + 1)) {
    double xMin = 0, yMin = 0;
    if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin) != 2)
      continue;
    const std::size_t open = html.find('>', at) + 1, close = html.find("</word>", open);
    words.push_back({html.substr(open, close - open), xMin, yMin});
  }
  return words;
}

// A small arch on one Letter page: its numbers stand where the points lie,
// at true size, and its table follows on a page of its own; the PostScript
// template ends with the same table; a plotter draws the crosses with pen 5.
TEST(FitWrite, OnePageShowsTheNumbersWhereThePointsLie) {
  TempDir dir;
  measured::Taking taking;
  taking.count = 9;
  taking.noise = 0.3;
  taking.tiltDegrees = -3;
  const CurvePoints points = measured::Points(measured::Circular, 240, 90, taking);
  WriteWholeFile(dir.File("small.csv"), measured::CsvText(points));
  const std::vector<Framed> framed = FramedPoints(points);
  for (const char* output : {"small.pdf", "small.ps", "small.plt"}) {
    const FitRun run = Fit(dir, std::string("small.csv --kind circular --write -q -o ") + output);
    EXPECT_EQ(run.exitCode, 0) << output << ": " << run.err;
  }
  const std::string pdf = dir.File("small.pdf");
  EXPECT_EQ(RunCommand("qpdf --show-npages " + ShellQuote(pdf)).output, "2\n");
  std::vector<const Number*> numbers(framed.size(), nullptr);
  const std::vector<Number> words = PageWords(pdf, 1);
  for (const Number& word : words)
    for (std::size_t i = 0; i < framed.size(); ++i)
      if (word.text == std::to_string(i + 1)) numbers[i] = &word;
  constexpr double kPointsPerMm = 72 / 25.4;
  for (std::size_t i = 0; i < framed.size(); ++i) {
    ASSERT_NE(numbers[i], nullptr) << "no number " << i + 1 << " on the first page";
    EXPECT_NEAR(numbers[i]->x - numbers[0]->x, (framed[i].x - framed[0].x) * kPointsPerMm, 0.5);
    EXPECT_NEAR(numbers[i]->y - numbers[0]->y, (framed[0].y - framed[i].y) * kPointsPerMm, 0.5);
  }
  std::string pdfTitle, psTitle;
  const std::vector<TableRow> pdfRows =
      PageRows(RunCommand("pdftotext -layout " + ShellQuote(pdf) + " -").output, &pdfTitle);
  // Ghostscript's own text device keeps the turned pages' columns apart
  // line by line; its PDF, read by poppler, keeps the rows.
  const std::string psPdf = dir.File("small-ps.pdf");
  ASSERT_EQ(RunCommand("ps2pdf -sPAPERSIZE=letter " + ShellQuote(dir.File("small.ps")) + " " +
                       ShellQuote(psPdf)).exitCode,
            0);
  const std::vector<TableRow> psRows =
      PageRows(RunCommand("pdftotext -layout " + ShellQuote(psPdf) + " -").output, &psTitle);
  ASSERT_EQ(pdfRows.size(), framed.size());
  ASSERT_EQ(psRows.size(), framed.size());
  EXPECT_EQ(psTitle, pdfTitle);
  for (std::size_t i = 0; i < framed.size(); ++i) {
    EXPECT_EQ(psRows[i].x, pdfRows[i].x);
    EXPECT_EQ(psRows[i].distance, pdfRows[i].distance);
  }
  const testing_support::PlottedFile plotted =
      testing_support::PlotWithHp2xx(dir.File("small.plt"), dir.File("plotted.dxf"));
  ASSERT_TRUE(plotted.read) << plotted.report;
  EXPECT_EQ(plotted.linesOfPen.at(5), static_cast<int>(2 * framed.size()));
}

// Without --kind the best kind is written, named after its fitted sizes;
// -o - sends the file to standard output and the table with the status to
// standard error; beside --json only the JSON goes to standard output; in
// inches the table has four decimals.
TEST(FitWrite, TheBestKindGoesWhereTheOutputSays) {
  TempDir dir;
  measured::Taking taking;
  taking.count = 9;
  taking.noise = 0.5;
  WriteWholeFile(dir.File("door.csv"),
                 measured::CsvText(measured::Points(measured::Pointed, 1240, 980, taking)));
  RunCommand("mkdir " + ShellQuote(dir.File("out")));
  const FitRun named = Fit(dir, "door.csv --write --format dxf -o out");
  ASSERT_EQ(named.exitCode, 0) << named.err;
  const std::vector<std::string> lines = Lines(named.out);
  ASSERT_EQ(lines.size(), 8u) << named.out;
  double W = 0, H = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "pointed  W=%lf H=%lf", &W, &H), 2) << lines[0];
  char name[64];
  std::snprintf(name, sizeof name, "out/pointed-w%.2f-h%.2f.dxf", W, H);
  EXPECT_EQ(lines[7], std::string("Created file ") + name);
  EXPECT_TRUE(testing_support::FileExists(dir.File(name)));

  const FitRun streamed = Fit(dir, "door.csv --write --format svg -o -");
  EXPECT_EQ(streamed.exitCode, 0);
  EXPECT_EQ(streamed.out.rfind("<?xml", 0), 0u);
  const std::vector<std::string> told = Lines(streamed.err);
  ASSERT_EQ(told.size(), 8u) << streamed.err;
  EXPECT_EQ(told[0], lines[0]);
  EXPECT_EQ(told[7].rfind("Wrote pointed-w", 0), 0u) << told[7];

  const FitRun json = Fit(dir, "door.csv --write --json --kind pointed -o door.pdf");
  EXPECT_EQ(json.exitCode, 0);
  WriteWholeFile(dir.File("fit.json"), json.out);
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c 'import json, sys; json.load(open(sys.argv[1]))' " +
                       ShellQuote(dir.File("fit.json")))
                .exitCode,
            0)
      << json.out;
  EXPECT_EQ(json.err.rfind("Created file door.pdf", 0), 0u) << json.err;
  EXPECT_EQ(Lines(json.err).size(), 1u) << json.err;

  taking.noise = 0.01;
  WriteWholeFile(dir.File("inch.csv"),
                 measured::CsvText(measured::Points(measured::Pointed, 48, 38, taking)));
  const FitRun inch = Fit(dir, "inch.csv --unit inch --kind pointed --write -q -o table.csv");
  EXPECT_EQ(inch.exitCode, 0);
  std::string header;
  const std::vector<TableRow> rows = CsvRows(dir.File("table.csv"), &header);
  ASSERT_EQ(rows.size(), 9u);
  for (const TableRow& row : rows)
    for (const std::string* cell : {&row.x, &row.y})
      EXPECT_EQ(cell->size() - cell->find('.'), 5u) << *cell;
}

TEST(FitWrite, UsageErrorsBeforeTheFileIsReadAndRefusals) {
  TempDir dir;
  WriteWholeFile(dir.File("line.csv"), "0,0\n50,0\n100,0\n");
  WriteWholeFile(dir.File("huge.csv"), "-15000,0\n0,15000\n15000,0\n");
  const struct {
    const char* args;
    int exitCode;
    const char* err;
  } cases[] = {
      {"missing.csv --write --width 900", 2, "--width does not apply to fit"},
      {"missing.csv --write --percent 100", 2, "--percent does not apply to fit"},
      {"missing.csv --write --scale-height 2", 2, "--scale-height does not apply to fit"},
      {"missing.csv --write --smooth", 2, "--smooth does not apply to fit"},
      {"missing.csv --write --batch jobs.txt", 2, "--batch does not apply to fit"},
      {"missing.csv --title Door", 2, "--title does not apply to fit without --write"},
      {"missing.csv --write=yes", 2, "--write takes no value"},
      {"missing.csv --write --offset", 2, "--offset needs a value"},
      {"missing.csv --write --format csv --stations 50", 2,
       "--stations does not apply to csv of a fit: its rows are the measured points"},
      {"missing.csv --write --format csv --offset 18", 2,
       "--offset does not apply to csv without --stations"},
      {"missing.csv --write --format dxf --stations 50", 2, "--stations does not apply to dxf"},
      {"missing.csv --write --format svg --sheets auto", 2, "--sheets does not apply to svg"},
      {"missing.csv --write -o door.txt", 2,
       "-o: '.txt' names no format (pdf, ps, dxf, csv, svg or plt): give --format to write "
       "'door.txt' anyway"},
      {"missing.csv --write --offset 1e400", 2,
       "--offset: '1e400' is out of range: An offset must be from 0.1 to 1000 mm either way"},
      {"missing.csv --write --printer-x 251", 2, "--printer-x needs --printer-y"},
      {"missing.csv --write", 1, "Can't open file 'missing.csv': No such file or directory"},
      {"line.csv --write -q", 1, "no kind fits the points: no file written"},
      {"huge.csv --write -q --kind circular -o huge.pdf", 1, "Width must be from 1 to 10000 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const FitRun run = Fit(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("didovavuz-cli: ") + c.err + "\n");
  }
  EXPECT_FALSE(testing_support::FileExists(dir.File("huge.pdf")));
}

}  // namespace
