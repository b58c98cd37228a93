// The command line against the window over the settings grid: for every
// curve kind, format, paper, unit, percent and scale pair, didovavuz-cli
// writes byte for byte the file that "Create Curve" writes for the same
// settings, and says the same status (or refuses with the same text). The
// window runs in-process as in the byte record; the command line through its
// run function, and for a few cases as the installed program would run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "app/main_window.h"
#include "app/settings_request.h"
#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "output/file_text.h"
#include "tests/grid/grid_cases.h"
#include "tests/tools/test_support.h"

namespace {

using grid_cases::GridCase;
using testing_support::ReadWholeFile;
using testing_support::ShellQuote;

const char kTitle[] = "Grid (\xc3\xa4) \\ 1";

std::string Number(double value) { return FormatText("%.17g", value); }

const char* PaperWord(PaperSize paper) {
  static const char* const kWords[] = {"letter", "legal", "a3", "a4"};  // table order
  return kWords[paper];
}

// The command line of a grid case, writing to path.
std::vector<std::string> CommandLineOf(const GridCase& c, const std::string& points,
                                       const std::string& path) {
  const CurveKindRow& kind = KindRow(static_cast<CurveKind>(c.kind));
  std::vector<std::string> args = {kind.word};
  if (kind.sizesFromPoints) {
    args.push_back(points);
  } else {
    args.insert(args.end(), {kind.sizeA.option, Number(c.sizeA), kind.sizeB.option, Number(c.sizeB)});
    if (kind.percentApplies) args.insert(args.end(), {"--percent", std::to_string(c.percent)});
    if (!c.unitIsMm) args.insert(args.end(), {"--unit", "inch"});
  }
  args.insert(args.end(), {"--scale-width", Number(c.scaleWidth), "--scale-height",
                           Number(c.scaleHeight), "--paper", PaperWord(c.paper), "--format",
                           FormatRowOf(c.format)->name, "--title", kTitle, "-o", path});
  return args;
}

std::string ReadStream(std::FILE* stream) {
  std::fflush(stream);
  std::rewind(stream);
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text.append(buffer, got);
  return text;
}

struct CliResult {
  int exitCode;
  std::string out, err;
};

CliResult RunInProcess(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CliResult result{RunCommandLine(args, stdin, out, err), ReadStream(out), ReadStream(err)};
  std::fclose(out);
  std::fclose(err);
  return result;
}

class CliAgainstWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildMainWindow();
    ASSERT_FALSE(windowDir_.path().empty());
    grid_cases::AnswerChooserWith(windowDir_.path());
    ReadCsvCurve(points_);
    ASSERT_EQ(csvPoints.count, 101);
    csvWidth_ = appState.sizeA;
    csvHeight_ = appState.sizeB;
    appState.title = kTitle;
    appState.captionOn = 1;
  }
  const std::string points_ =
      std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/grid/fixtures/lopsided_arch_101_points.csv";
  testing_support::TempDir windowDir_, cliDir_;
  double csvWidth_ = 0, csvHeight_ = 0;
};

TEST_F(CliAgainstWindow, SameBytesAndStatusOverTheGrid) {
  int number = 0, files = 0, refusals = 0;
  for (const GridCase& c : grid_cases::BuildGrid(csvWidth_, csvHeight_)) {
    const std::string name = "case-" + std::to_string(++number) + "." + OutputExtension(c.format);
    const std::string label = grid_cases::Describe(c);
    const std::string windowStatus = grid_cases::CreateCurve(c, name);
    const std::string cliPath = cliDir_.File(name);
    const CliResult cli = RunInProcess(CommandLineOf(c, points_, cliPath));
    std::string note;
    if (grid_cases::SaysCreated(windowStatus, windowDir_.File(name), &note)) {
      ++files;
      EXPECT_EQ(cli.exitCode, kExitWritten) << label << ": " << cli.err;
      EXPECT_EQ(cli.out, "Created file " + cliPath + note + "\n") << label;
      EXPECT_EQ(cli.err, "") << label;
      const std::string bytes = ReadWholeFile(cliPath);
      EXPECT_TRUE(bytes == ReadWholeFile(windowDir_.File(name))) << label << ": the bytes differ";
      std::remove(cliPath.c_str());
      std::remove(windowDir_.File(name).c_str());
    } else {
      ++refusals;
      EXPECT_EQ(cli.exitCode, kExitFailed) << label;
      EXPECT_EQ(cli.out, "") << label;
      EXPECT_EQ(cli.err, "didovavuz-cli: " + windowStatus + "\n") << label;
      EXPECT_FALSE(testing_support::FileExists(cliPath)) << label;
    }
  }
  std::printf("command line against the window: %d requests, %d files alike, %d refused alike\n",
              number, files, refusals);
  EXPECT_GT(files, 800);
}

// The start values, without a caption and title, and the automatic name, from
// the program itself: a process of its own, in the folder it writes into.
TEST_F(CliAgainstWindow, TheProgramWritesTheWindowsStartValuesUnderTheWindowsName) {
  appState.title.clear();
  for (int format : grid_cases::kFormats) {
    appState = AppState();
    appState.percent = DefaultPercent();
    appState.outputFormat = static_cast<OutputFormat>(format);
    appState.captionOn = 0;
    appState.fileName = AutomaticFileName();
    grid_cases::AnswerChooserWith(windowDir_.path());
    OnCreateCurve(mainWidgets.createButton, nullptr);
    const std::string expected = windowDir_.File(appState.fileName);
    ASSERT_TRUE(testing_support::FileExists(expected)) << appState.fileName;
    const testing_support::CommandResult run = testing_support::RunCommand(
        "cd " + ShellQuote(cliDir_.path()) + " && " + ShellQuote(DIDOVAVUZ_CLI) +
        " cycloid --no-caption --format " + FormatRowOf(format)->name);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Created file " + appState.fileName + "\n");
    EXPECT_TRUE(ReadWholeFile(cliDir_.File(appState.fileName)) == ReadWholeFile(expected))
        << appState.fileName << ": the bytes differ";
  }
  // The defaults of both front ends are one request.
  appState = AppState();
  appState.percent = DefaultPercent();
  const CurveRequest window = RequestOfSettings(appState);
  const CurveRequest cli = ParseCommandLine({"cycloid"}).job.request;
  EXPECT_EQ(cli.kind, window.kind);
  EXPECT_EQ(cli.sizeA, window.sizeA);
  EXPECT_EQ(cli.sizeB, window.sizeB);
  EXPECT_EQ(cli.unitIsMm, window.unitIsMm);
  EXPECT_EQ(cli.percent, window.percent);
  EXPECT_EQ(cli.scale.width, window.scale.width);
  EXPECT_EQ(cli.scale.height, window.scale.height);
  EXPECT_EQ(cli.paper, window.paper);
  EXPECT_EQ(cli.format, window.format);
  EXPECT_EQ(cli.title, window.title);
  EXPECT_EQ(cli.captionOn, window.captionOn);
}

}  // namespace
