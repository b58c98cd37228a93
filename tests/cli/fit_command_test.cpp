// didovavuz-cli fit as a process: the table of a measured opening line by
// line, the same as JSON read by Python's json module, every usage error and
// bad file with its exact message, and the lines of kinds that cannot be
// fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/curves/measured_points.h"
#include "tests/tools/cli_run.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

using FitRun = testing_support::CliRun;

// The program run in folder with the shell words args after "fit".
FitRun RunFit(const TempDir& dir, const std::string& args) {
  return testing_support::RunCli(dir.path(), "fit " + args);
}

// Nine points of a pointed arch 1240 by 980 mm, measured within 0.5 mm.
std::string NinePointed() {
  measured::Taking taking;
  taking.count = 9;
  taking.noise = 0.5;
  return measured::CsvText(measured::Points(measured::Pointed, 1240, 980, taking));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether text is a number of digits, a point and `places` decimals.
bool Fixed(const std::string& text, int places) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos || point == 0 || text.size() - point - 1 != static_cast<std::size_t>(places))
    return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != point && !(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) return false;
  return true;
}

// One fitted line, "KIND  W=.. H=.. [NAME=..]...  rms=.. max=.. point=N  tilt=..",
// taken apart; ok false when the line is not of that form with `places`
// decimals (the tilt always two).
struct FittedLine {
  bool ok = false;
  std::string kind;
  std::vector<std::pair<std::string, double>> sizes;  // W, H, then the radii
  double rms = 0, max = 0, tilt = 0;
  int point = 0;
};

FittedLine ReadLine(const std::string& line, int places) {
  FittedLine read;
  const std::size_t sizesAt = line.find("  "), statsAt = line.find("  rms="),
                    tiltAt = line.find("  tilt=");
  if (sizesAt == std::string::npos || statsAt == std::string::npos || tiltAt == std::string::npos)
    return read;
  read.kind = line.substr(0, sizesAt);
  std::istringstream sizes(line.substr(sizesAt + 2, statsAt - sizesAt - 2));
  for (std::string size; sizes >> size;) {
    const std::size_t equals = size.find('=');
    if (equals == std::string::npos || !Fixed(size.substr(equals + 1), places)) return read;
    read.sizes.emplace_back(size.substr(0, equals), std::stod(size.substr(equals + 1)));
  }
  char rms[32], max[32], tilt[32];
  int point = 0, end = 0;
  const std::string rest = line.substr(statsAt);
  if (std::sscanf(rest.c_str(), "  rms=%31s max=%31s point=%d  tilt=%31s%n", rms, max, &point,
                  tilt, &end) != 4 ||
      static_cast<std::size_t>(end) != rest.size() || !Fixed(rms, places) ||
      !Fixed(max, places) || !Fixed(tilt, 2))
    return read;
  read.rms = std::stod(rms);
  read.max = std::stod(max);
  read.tilt = std::stod(tilt);
  read.point = point;
  read.ok = read.sizes.size() >= 2 && read.sizes[0].first == "W" && read.sizes[1].first == "H";
  return read;
}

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
      {"circular", "R"}, {"pointed", "r"}, {"three-centred", "r1"}};
  double rmsBefore = 0;
  for (const std::string& line : lines) {
    const FittedLine read = ReadLine(line, 2);
    ASSERT_TRUE(read.ok) << line;
    const std::string firstRadius = read.sizes.size() > 2 ? read.sizes[2].first : "";
    std::string expectedRadius;
    for (const auto& [word, name] : radii)
      if (read.kind == word) expectedRadius = name;
    EXPECT_EQ(firstRadius, expectedRadius) << line;
    EXPECT_GE(read.max, read.rms) << line;
    EXPECT_GE(read.rms, rmsBefore / 1.1) << "best first: " << line;
    rmsBefore = read.rms;
    EXPECT_GE(read.point, 1);
    EXPECT_LE(read.point, 9);
    EXPECT_NEAR(read.sizes[0].second, 1240, 1);
  }
  const FittedLine best = ReadLine(lines[0], 2);
  EXPECT_EQ(best.kind, "pointed");
  EXPECT_NEAR(best.sizes[1].second, 980, 1);
  EXPECT_LE(best.rms, 0.5);

  // In inches the same numbers (the points are taken in the unit given),
  // to four decimals.
  const FitRun inch = RunFit(dir, "door.csv --unit inch --kind pointed");
  EXPECT_EQ(inch.exitCode, 0);
  const std::vector<std::string> inchLines = Lines(inch.out);
  ASSERT_EQ(inchLines.size(), 1u) << inch.out;
  const FittedLine inInches = ReadLine(inchLines[0], 4);
  ASSERT_TRUE(inInches.ok) << inch.out;
  EXPECT_EQ(inInches.kind, "pointed");
  EXPECT_NEAR(inInches.sizes[0].second, best.sizes[0].second, 0.005);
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
                 measured::CsvText(measured::Points(measured::Circular, 1500, 100, taking)));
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
      {"door.csv --colour red", 2, "",
       "unknown option '--colour' for fit: --kind, --json, --unit, --write and, with --write, "
       "the options of a template"},
      {"door.csv --offset 18", 2, "", "--offset does not apply to fit without --write"},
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
