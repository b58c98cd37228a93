// didovavuz-cli as a process: exit statuses and messages of good and bad
// command lines, a batch with failing lines among good ones, the file on
// standard output read by Ghostscript and qpdf, no FLTK linked, and the
// manual page listing the options --help lists.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

struct CliRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs the program with the shell words args in folder, stdin from input.
CliRun RunCli(const std::string& folder, const std::string& args, const std::string& input = "") {
  const std::string in = folder + "/.stdin", out = folder + "/.stdout", err = folder + "/.stderr";
  WriteWholeFile(in, input);
  CliRun run;
  // In a subshell: RunCommand sends the command's stderr to its own output.
  run.exitCode = RunCommand("(cd " + ShellQuote(folder) + " && " + ShellQuote(DIDOVAVUZ_CLI) + " " +
                            args + " <" + ShellQuote(in) + " >" + ShellQuote(out) + " 2>" +
                            ShellQuote(err) + ")").exitCode;
  run.out = ReadWholeFile(out);
  run.err = ReadWholeFile(err);
  for (const std::string& file : {in, out, err}) std::filesystem::remove(file);
  return run;
}

TEST(CliProgram, ExitStatusAndMessages) {
  TempDir dir;
  std::filesystem::copy_file(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/fixtures/csv/three_points.csv",
                             dir.File("three_points.csv"));
  const struct {
    const char* args;
    int exitCode;
    const char* out;
    const char* err;
  } cases[] = {
      {"cycloid", 0, "Created file cycloid-w200.00-h20.00.pdf\n", ""},
      {"cycloid -q --format svg", 0, "", ""},
      {"csv three_points.csv --format dxf", 0, "Created file three_points.dxf\n", ""},
      {"cycloid --height 40 --format csv", 0,
       "Created file cycloid-w200.00-h40.00.csv (points by parameter: no rows at even x for this "
       "arch)\n", ""},
      {"spiral", 2, "", "didovavuz-cli: unknown curve kind 'spiral': cycloid, catenary or csv\n"},
      {"cycloid --width abc", 2, "", "didovavuz-cli: --width: 'abc' is not a number\n"},
      {"cycloid --width", 2, "", "didovavuz-cli: --width needs a value\n"},
      {"cycloid --paper b5", 2, "", "didovavuz-cli: --paper: 'b5' is not letter, legal, a4 or a3\n"},
      {"csv missing.csv", 1, "", "didovavuz-cli: Can't open file 'missing.csv'\n"},
      {"cycloid -o no-such-folder/arch.pdf", 1, "",
       "didovavuz-cli: Can't open file 'no-such-folder/arch.pdf'\n"},
      {"catenary --length 0", 1, "",
       "didovavuz-cli: Length must be from 1 to 10000 mm\n"},
      {"csv three_points.csv --format csv", 1, "",
       "didovavuz-cli: won't write over the point file 'three_points.csv': name the output with -o\n"},
      {"csv three_points.csv --format ps -o three.ps", 1, "",
       "didovavuz-cli: PostScript is not written for a CSV curve: choose PDF, DXF, CSV or SVG\n"},
      {"--version", 0, "didovavuz-cli 3.4.3\n", ""},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(dir.path(), c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  EXPECT_TRUE(FileExists(dir.File("cycloid-w200.00-h20.00.pdf")));
  EXPECT_TRUE(FileExists(dir.File("cycloid-w200.00-h20.00.svg")));
  EXPECT_EQ(ReadWholeFile(dir.File("three_points.csv")), "0,0\r\n100,20\r\n200,0\r\n")
      << "the point file is never written over";
  EXPECT_FALSE(FileExists(dir.File("three.ps")));
}

TEST(CliProgram, DiagnosticsOnlyWhenVerbose) {
  TempDir dir;
  const CliRun quiet = RunCli(dir.path(), "cycloid");
  const CliRun verbose = RunCli(dir.path(), "cycloid -v");
  EXPECT_EQ(quiet.err, "");
  EXPECT_NE(verbose.err.find("Graph W="), std::string::npos) << verbose.err;
  EXPECT_EQ(verbose.out, quiet.out);
}

TEST(CliProgram, BatchRunsEveryLineAndFailsIfAnyFails) {
  TempDir dir;
  WriteWholeFile(dir.File("jobs.txt"),
                 "# a shop's parameter sheet\r\n"
                 "catenary --length 1200 --depth 900 --title 'Kiln arch' -o kiln.pdf\r\n"
                 "\r\n"
                 "cycloid --width abc\n"
                 "   # indented comment\n"
                 "cycloid --width 300 --title \"Door \\\"A\\\"\" --format dxf\n"
                 "catenary --length 0 -o never.pdf\n"
                 "cycloid --title 'unfinished\n"
                 "--batch other.txt\n"
                 "csv three_points.csv --format svg\n");
  WriteWholeFile(dir.File("three_points.csv"), "0,0\n100,20\n200,0\n");
  const CliRun run = RunCli(dir.path(), "--batch jobs.txt");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            "line 2: Created file kiln.pdf: 20 sheets of Letter and an assembly page\n"
            "line 6: Created file cycloid-w300.00-h20.00.dxf\n"
            "line 10: Created file three_points.svg\n");
  EXPECT_EQ(run.err,
            "didovavuz-cli: line 4: --width: 'abc' is not a number\n"
            "didovavuz-cli: line 7: Length must be from 1 to 10000 mm\n"
            "didovavuz-cli: line 8: unterminated single quote\n"
            "didovavuz-cli: line 9: a batch line holds one curve, not --batch, --help or --version\n");
  EXPECT_NE(ReadWholeFile(dir.File("kiln.pdf")).find("(Kiln arch) Tj"), std::string::npos);
  EXPECT_FALSE(FileExists(dir.File("never.pdf")));

  // The same jobs from standard input; -q keeps the written ones silent.
  const CliRun piped = RunCli(dir.path(), "-q --batch -", ReadWholeFile(dir.File("jobs.txt")));
  EXPECT_EQ(piped.exitCode, 1);
  EXPECT_EQ(piped.out, "");
  EXPECT_EQ(piped.err, run.err);

  const CliRun good = RunCli(dir.path(), "--batch -", "cycloid -q\n# only good lines\ncatenary -q\n");
  EXPECT_EQ(good.exitCode, 0) << good.err;
  EXPECT_EQ(RunCli(dir.path(), "--batch missing.txt").err,
            "didovavuz-cli: Can't open file 'missing.txt'\n");
}

// The PDF and PostScript writers seek: the file is made in a temporary
// folder and then copied to standard output, byte for byte.
TEST(CliProgram, StandardOutputIsTheFileAndGhostscriptAndQpdfReadIt) {
  TempDir dir, tmp;
  const std::string cli = ShellQuote(DIDOVAVUZ_CLI);
  const std::string env = "cd " + ShellQuote(dir.path()) + " && TMPDIR=" + ShellQuote(tmp.path()) + " ";
  for (const char* format : {"pdf", "ps"}) {
    SCOPED_TRACE(format);
    const std::string options = std::string(" cycloid --title Piped --format ") + format;
    ASSERT_EQ(RunCommand(env + cli + options + " -o direct -q").exitCode, 0);
    const testing_support::CommandResult piped =
        RunCommand("(" + env + cli + options + " -o - 2>status >piped)");
    EXPECT_EQ(piped.exitCode, 0) << piped.output;
    EXPECT_EQ(ReadWholeFile(dir.File("status")), "Created file -\n");
    EXPECT_EQ(ReadWholeFile(dir.File("piped")), ReadWholeFile(dir.File("direct")));
    const testing_support::CommandResult gs = RunCommand(
        env + cli + options + " -o - 2>/dev/null | gs -q -dSAFER -dBATCH -dNOPAUSE "
        "-dPDFSTOPONERROR -sDEVICE=nullpage -sPAPERSIZE=letter -");
    EXPECT_EQ(gs.exitCode, 0) << gs.output;
    EXPECT_EQ(gs.output, "");
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "the temporary folder is removed";
    if (std::string(format) == "pdf") {
      EXPECT_EQ(pdf_check::CheckPdf(dir.File("piped")), "") << "qpdf, gs and poppler on the PDF";
    }
  }
  const testing_support::CommandResult refused =
      RunCommand("(" + env + cli + " catenary --length 0 -o - >out)");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(ReadWholeFile(dir.File("out")), "") << "nothing on standard output when refused";
}

TEST(CliProgram, LinksNoFltkAndNoWindowSystem) {
  const testing_support::CommandResult ldd = RunCommand("ldd " + ShellQuote(DIDOVAVUZ_CLI));
  ASSERT_EQ(ldd.exitCode, 0) << ldd.output;
  EXPECT_NE(ldd.output.find("libc.so"), std::string::npos) << ldd.output;
  for (const char* library : {"libfltk", "libX11", "libXft", "libfontconfig"})
    EXPECT_EQ(ldd.output.find(library), std::string::npos) << library << " in\n" << ldd.output;
}

// The options named in a text: after a blank, "," or "[", one or two dashes
// and a lower-case word (letters and inner dashes).
std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> options;
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])) ||
                        text[i - 1] == ',' || text[i - 1] == '[';
    if (!starts || text[i] != '-') continue;
    std::size_t end = i + (i + 1 < text.size() && text[i + 1] == '-' ? 2 : 1);
    if (end >= text.size() || !lower(text[end])) continue;
    while (end < text.size() && (lower(text[end]) || text[end] == '-')) ++end;
    options.insert(text.substr(i, end - i));
  }
  return options;
}

TEST(CliProgram, ManualPageAndHelpListTheSameOptions) {
  TempDir dir;
  const CliRun help = RunCli(dir.path(), "--help");
  ASSERT_EQ(help.exitCode, 0);
  const std::string page = std::string(DIDOVAVUZ_SOURCE_DIR) + "/docs/didovavuz-cli.1";
  // groff with every warning on: a clean manual page prints nothing.
  const testing_support::CommandResult groff = RunCommand("groff -man -ww -z " + ShellQuote(page));
  EXPECT_EQ(groff.exitCode, 0);
  EXPECT_EQ(groff.output, "");
  const testing_support::CommandResult text =
      RunCommand("MANWIDTH=200 man -l " + ShellQuote(page) + " | col -b");
  ASSERT_EQ(text.exitCode, 0) << text.output;
  const std::set<std::string> inHelp = OptionsIn(help.out);
  EXPECT_EQ(OptionsIn(text.output), inHelp);
  EXPECT_EQ(inHelp.size(), 28u) << "twenty-four long options, four of them also short";
}

}  // namespace
