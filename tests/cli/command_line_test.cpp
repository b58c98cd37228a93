// The command line parsed into a request, its output and its switches, or a
// usage error that names the option at fault.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "curves/units.h"

namespace {

using Words = std::vector<std::string>;

CliJob Parsed(const Words& words) {
  const ParsedCommandLine parsed = ParseCommandLine(words);
  EXPECT_EQ(parsed.usageError, "") << words[0];
  return parsed.job;
}

TEST(CommandLine, EveryOptionReachesTheRequest) {
  const CliJob job = Parsed({"catenary", "--length", "1200", "--depth=900.5", "--unit", "inch",
                             "--percent", "250", "--scale-width", "0.5", "--scale-height", "1.75",
                             "--paper", "a3", "--format", "dxf", "--title", "Kiln arch",
                             "--no-caption", "-o", "kiln.pdf", "-q", "-v"});
  const CurveRequest& r = job.request;
  EXPECT_EQ(job.action, CliAction::Write);
  EXPECT_EQ(r.kind, Catenary);
  EXPECT_EQ(r.sizeA, 1200);
  EXPECT_EQ(r.sizeB, 900.5);
  EXPECT_FALSE(r.unitIsMm);
  EXPECT_EQ(r.percent, 250);
  EXPECT_EQ(r.scale.width, 0.5);
  EXPECT_EQ(r.scale.height, 1.75);
  EXPECT_EQ(r.paper, A3);
  EXPECT_EQ(r.format, Dxf) << "--format wins over the output's extension";
  EXPECT_EQ(r.title, "Kiln arch");
  EXPECT_FALSE(r.captionOn);
  EXPECT_EQ(job.output, "kiln.pdf");
  EXPECT_TRUE(job.quiet);
  EXPECT_TRUE(job.verbose);
}

TEST(CommandLine, DefaultsAndNamesAsTheWindowComposesThem) {
  const struct {
    const char* what;
    Words words;
    OutputFormat format;
    double sizeA, sizeB;
    std::string path;
  } cases[] = {
      {"start values", {"cycloid"}, Pdf, 200, 20, "cycloid-w200.00-h20.00.pdf"},
      {"format from the output's extension", {"cycloid", "-o", "out/Arch.SVG"}, Svg, 200, 20,
       "out/Arch.SVG"},
      {"an unknown extension with --format keeps its name",
       {"cycloid", "-o", "arch.txt", "--format", "pdf"}, Pdf, 200, 20, "arch.txt"},
      {"the catenary's letters", {"catenary", "--length", "1000", "--depth", "50", "--format", "dxf"},
       Dxf, 1000, 50, "catenary-L1000.00-D50.00.dxf"},
      {"inches: the start sizes converted as the window shows them", {"cycloid", "--unit", "inch"},
       Pdf, 200 / kMmPerInch, 20 / kMmPerInch, "cycloid-w7.87-h0.79.pdf"},
      {"the CSV curve: the point file's name with the format's extension",
       {"csv", "data/arch.points.csv", "--format", "svg"}, Svg, 200, 20, "arch.points.svg"},
  };
  for (const auto& c : cases) {
    const CliJob job = Parsed(c.words);
    EXPECT_EQ(job.request.format, c.format) << c.what;
    EXPECT_DOUBLE_EQ(job.request.sizeA, c.sizeA) << c.what;
    EXPECT_DOUBLE_EQ(job.request.sizeB, c.sizeB) << c.what;
    EXPECT_EQ(OutputPathOf(job), c.path) << c.what;
  }
  const CliJob csv = Parsed({"csv", "arch.csv"});
  EXPECT_EQ(csv.pointsPath, "arch.csv");
  EXPECT_TRUE(csv.request.unitIsMm);
  EXPECT_EQ(csv.request.percent, 100) << "the CSV curve is drawn at its base span";
}

TEST(CommandLine, NumbersInTheCLocaleWhateverTheProcessLocale) {
  // A comma-decimal locale for the whole process (scripts/install-deps makes it).
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  const ParsedCommandLine parsed = ParseCommandLine({"cycloid", "--width", "200.25"});
  const ParsedCommandLine comma = ParseCommandLine({"cycloid", "--width", "200,25"});
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(parsed.usageError, "");
  EXPECT_EQ(parsed.job.request.sizeA, 200.25);
  EXPECT_EQ(comma.usageError, "--width: '200,25' is not a number");
}

TEST(CommandLine, UsageErrorsNameTheirCause) {
  const struct {
    Words words;
    std::string error;
  } cases[] = {
      {{}, "no curve kind given: cycloid, catenary, circular, elliptical, parabolic, pointed, three-centred or csv (see --help)"},
      {{"spiral"}, "unknown curve kind 'spiral': cycloid, catenary, circular, elliptical, parabolic, pointed, three-centred or csv"},
      {{"cycloid", "--width", "abc"}, "--width: 'abc' is not a number"},
      {{"cycloid", "--width", "12abc"}, "--width: '12abc' is not a number"},
      {{"cycloid", "--width", ""}, "--width: '' is not a number"},
      {{"cycloid", "--width"}, "--width needs a value"},
      {{"cycloid", "--percent", "1.5"}, "--percent: '1.5' is not a whole number"},
      {{"cycloid", "--percent", "99999999999"},
       "--percent: '99999999999' is out of range: Percent must be from 100 to 1000"},
      {{"cycloid", "--width", "1e400"},
       "--width: '1e400' is out of range: Width must be from 1 to 10000 mm"},
      {{"catenary", "--depth", "-1e400", "--unit", "inch"},
       "--depth: '-1e400' is out of range: Depth must be from 0.03 to 393.7 in"},
      {{"csv", "a.csv", "--scale-height", "1e-400"},
       "--scale-height: '1e-400' is out of range: Scale height must be from 0.1 to 2"},
      {{"cycloid", "--width", "0x10"}, "--width: '0x10' is not a number"},
      {{"cycloid", "--width", std::string(100, '9') + "x"},
       "--width: '" + std::string(80, '9') + "...' is not a number"},
      {{"cycloid", "--paper", std::string(79, 'a') + "\xC3\xA9"},
       "--paper: '" + std::string(79, 'a') + "...' is not letter, legal, a4 or a3"},
      {{"cycloid", "-o", ""}, "-o: the file name is empty"},
      {{"cycloid", "--output="}, "--output: the file name is empty"},
      {{"cycloid", "--title", std::string(200, 't')},
       "--title: the title is longer than 199 bytes"},
      {{"cycloid", "--paper", "b5"}, "--paper: 'b5' is not letter, legal, a4 or a3"},
      {{"cycloid", "--format", "png"}, "--format: 'png' is not pdf, ps, dxf, csv, svg or hpgl"},
      {{"cycloid", "--unit", "cm"}, "--unit: 'cm' is not mm or inch"},
      {{"cycloid", "--colour", "red"}, "unknown option '--colour'"},
      {{"cycloid", "-x"}, "unknown option '-x'"},
      {{"cycloid", "--no-caption=yes"}, "--no-caption takes no value"},
      {{"cycloid", "--length", "5"}, "--length does not apply to cycloid"},
      {{"catenary", "--height", "5"}, "--height does not apply to catenary"},
      {{"csv", "a.csv", "--percent", "120"}, "--percent does not apply to csv"},
      {{"csv", "a.csv", "--unit", "inch"}, "--unit does not apply to csv"},
      {{"csv"}, "csv needs the point file: csv POINTS.csv"},
      {{"cycloid", "extra"}, "unexpected argument 'extra'"},
      {{"--batch", "jobs.txt", "cycloid"}, "--batch takes no curve: 'cycloid'"},
      {{"--batch", "jobs.txt", "--title", "x"}, "--title does not apply to --batch"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.words).usageError, c.error)
        << (c.words.empty() ? std::string("(none)") : c.words.back());
  }
}

TEST(CommandLine, ATitleOfTheWindowsLengthIsTaken) {
  EXPECT_EQ(Parsed({"cycloid", "--title", std::string(kMostTitleBytes, 't')}).request.title.size(),
            199u);
}

TEST(CommandLine, HelpVersionAndBatch) {
  EXPECT_EQ(Parsed({"cycloid", "--width", "5", "-h"}).action, CliAction::Help);
  EXPECT_EQ(Parsed({"--version"}).action, CliAction::Version);
  const CliJob batch = Parsed({"-q", "--batch", "-"});
  EXPECT_EQ(batch.action, CliAction::Batch);
  EXPECT_EQ(batch.batchPath, "-");
  EXPECT_TRUE(batch.quiet);
}

}  // namespace
