// didovavuz-cli fit as a process: the table of a measured opening line by
// line, the same as JSON read by Python's json module, every usage error and
// bad file with its exact message, and the lines of kinds that cannot be
// fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/curves/measured_points.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

struct FitRun {
  int exitCode;
  std::string out, err;
};

// The program run in folder with the shell words args.
FitRun RunFit(const TempDir& dir, const std::string& args) {
  const std::string out = dir.File(".out"), err = dir.File(".err");
  // In a subshell: RunCommand sends the command's stderr to its own output.
  const int code = RunCommand("(cd " + ShellQuote(dir.path()) + " && " + ShellQuote(DIDOVAVUZ_CLI) +
                              " fit " + args + " >" + ShellQuote(out) + " 2>" + ShellQuote(err) + ")")
                       .exitCode;
  return FitRun{code, ReadWholeFile(out), ReadWholeFile(err)};
}

std::string CsvOf(const CurvePoints& points) {
  std::string text = "x,y\n";
  for (int i = 0; i < points.count; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%.4f,%.4f\n", points.x[static_cast<std::size_t>(i)],
                  points.y[static_cast<std::size_t>(i)]);
    text += line;
  }
  return text;
}

// Nine points of a pointed arch 1240 by 980 mm, measured within 0.5 mm.
std::string NinePointed() {
  measured::Taking taking;
  taking.count = 9;
  taking.noise = 0.5;
  return CsvOf(measured::Points(measured::Pointed, 1240, 980, taking));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One fitted line: the kind, its sizes, rms, max, point and tilt.
const std::regex kFitted(
    R"(^([a-z-]+)  W=(\d+\.\d{2}) H=(\d+\.\d{2})((?: [A-Za-z0-9]+=\d+\.\d{2})*)  )"
    R"(rms=(\d+\.\d{2}) max=(\d+\.\d{2}) point=(\d+)  tilt=(-?\d+\.\d{2})$)");

TEST(FitCommand, TableOfANineTimesMeasuredOpening) {
  TempDir dir;
  WriteWholeFile(dir.File("door.csv"), NinePointed());
  const FitRun run = RunFit(dir, "door.csv");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 7u) << run.out;
  // Each kind's own sizes by their names, as its caption names them.
  const std::vector<std::pair<std::string, std::string>> radii = {
      {"circular", " R="}, {"pointed", " r="}, {"three-centred", " r1="}};
  double rmsBefore = 0;
  for (const std::string& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, kFitted)) << line;
    for (const auto& [word, name] : radii)
      EXPECT_EQ(m[1] == word, m[4].str().find(name) == 0) << line;
    const double rms = std::stod(m[5]), max = std::stod(m[6]);
    EXPECT_GE(max, rms) << line;
    EXPECT_GE(rms, rmsBefore / 1.1) << "best first: " << line;
    rmsBefore = rms;
    EXPECT_GE(std::stoi(m[7]), 1);
    EXPECT_LE(std::stoi(m[7]), 9);
    EXPECT_NEAR(std::stod(m[2]), 1240, 1);
  }
  std::smatch best;
  ASSERT_TRUE(std::regex_match(lines[0], best, kFitted));
  EXPECT_EQ(best[1], "pointed");
  EXPECT_NEAR(std::stod(best[3]), 980, 1);
  EXPECT_LE(std::stod(best[5]), 0.5);

  // In inches the same numbers (the points are taken in the unit given),
  // to four decimals.
  const FitRun inch = RunFit(dir, "door.csv --unit inch --kind pointed");
  EXPECT_EQ(inch.exitCode, 0);
  const std::regex fourDecimals(R"(^pointed  W=(\d+\.\d{4}) H=\d+\.\d{4} r=\d+\.\d{4}  )"
                                R"(rms=\d+\.\d{4} max=\d+\.\d{4} point=\d+  tilt=-?\d+\.\d{2}\n$)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(inch.out, m, fourDecimals)) << inch.out;
  EXPECT_NEAR(std::stod(m[1]), std::stod(best[2]), 0.005);
}

// Python's json module reads --json and prints each fit as the table's line
// would show it: the two agree.
TEST(FitCommand, JsonIsTheTableAsData) {
  TempDir dir;
  WriteWholeFile(dir.File("door.csv"), NinePointed());
  const FitRun table = RunFit(dir, "door.csv --kind three-centred --kind pointed --kind cycloid");
  const FitRun json = RunFit(dir, "door.csv --json --kind three-centred --kind pointed --kind cycloid");
  EXPECT_EQ(json.exitCode, 0);
  WriteWholeFile(dir.File("fit.json"), json.out);
  const char kAsLines[] = R"(import json, sys
data = json.load(open(sys.argv[1]))
assert data["unit"] == "mm" and data["points"] == 9, data
for fit in data["fits"]:
    names = [k for k in fit if k not in ("kind", "rms", "max", "point", "tilt")]
    sizes = " ".join("%s=%.2f" % (k, fit[k]) for k in names)
    print("%s  %s  rms=%.2f max=%.2f point=%d  tilt=%.2f" % (
        fit["kind"], sizes, fit["rms"], fit["max"], fit["point"], fit["tilt"]))
)";
  const testing_support::CommandResult read = RunCommand(
      "/usr/bin/python3 -c " + ShellQuote(kAsLines) + " " + ShellQuote(dir.File("fit.json")));
  EXPECT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output, table.out);
  EXPECT_EQ(Lines(table.out).size(), 3u);
}

std::string ManyPoints(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(i) + "," + std::to_string(i % 7) + "\n";
  return text;
}

TEST(FitCommand, UsageErrorsBadFilesAndKindsThatCannotBeFitted) {
  TempDir dir;
  WriteWholeFile(dir.File("door.csv"), NinePointed());
  WriteWholeFile(dir.File("bad.csv"), "0,0\n1;2\n3,0\n");
  WriteWholeFile(dir.File("empty.csv"), "x,y\n");
  WriteWholeFile(dir.File("two.csv"), "0,0\n100,0\n");
  WriteWholeFile(dir.File("line.csv"), "0,0\n50,0\n100,0\n");
  WriteWholeFile(dir.File("many.csv"), ManyPoints(100001));
  measured::Taking taking;
  WriteWholeFile(dir.File("flat.csv"),
                 CsvOf(measured::Points(measured::Circular, 1500, 100, taking)));
  const std::string every[] = {"cycloid", "circular", "elliptical", "parabolic", "pointed",
                               "three-centred", "catenary-arch"};
  std::string tooFew;
  for (const std::string& word : every)
    tooFew += word + "  cannot be fitted: too few points: 2, at least 3\n";
  const struct {
    const char* args;
    int exitCode;
    std::string out, err;
  } cases[] = {
      {"", 2, "", "fit needs the point file: fit POINTS.csv"},
      {"door.csv two.csv", 2, "", "unexpected argument 'two.csv'"},
      {"door.csv --kind catenary", 2, "",
       "--kind: 'catenary' is not a kind the fit tries: cycloid, circular, elliptical, "
       "parabolic, pointed, three-centred or catenary-arch"},
      {"door.csv --kind", 2, "", "--kind needs a value"},
      {"door.csv --unit=feet", 2, "", "--unit: 'feet' is not mm or inch"},
      {"door.csv --json=yes", 2, "", "--json takes no value"},
      {"door.csv --width 3", 2, "", "unknown option '--width' for fit: --kind, --json or --unit"},
      {"missing.csv", 1, "", "Can't open file 'missing.csv': No such file or directory"},
      {"bad.csv", 1, "", "Line 2 of 'bad.csv' is not an x,y point"},
      {"empty.csv", 1, "", "No points in 'empty.csv'"},
      {"many.csv", 1, "", "fit takes 3 to 100000 points: 'many.csv' holds 100001"},
      {"two.csv", 1, tooFew, ""},
      {"line.csv --kind circular", 1,
       "circular  cannot be fitted: every point lies on the springing line: no rise\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const FitRun run = RunFit(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err.empty() ? "" : "didovavuz-cli: " + c.err + "\n");
  }
  // A flat segment: the circular arch fits, no three-centred arch is as low.
  const FitRun flat = RunFit(dir, "flat.csv --kind three-centred --kind circular");
  EXPECT_EQ(flat.exitCode, 0);
  const std::vector<std::string> lines = Lines(flat.out);
  ASSERT_EQ(lines.size(), 2u) << flat.out;
  EXPECT_EQ(lines[0].rfind("circular  W=1500.00 H=100.00 R=2862.50  rms=0.00 max=0.00 point=", 0),
            0u)
      << lines[0];
  EXPECT_EQ(lines[1], "three-centred  cannot be fitted: its best rise lies below the rises it allows");
}

}  // namespace
