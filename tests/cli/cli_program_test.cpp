// didovavuz-cli as a process: exit statuses and messages of good and bad
// command lines, a batch with failing lines among good ones, the file on
// standard output read by Ghostscript and qpdf, no FLTK linked, and the
// manual page listing the options --help lists and the limits it states. At
// the edges: no file is lost to an empty name, a batch that names itself or a
// change of owner; nothing is left behind when the reader of standard output
// goes; batch files of every line end, and what is not one, are read or
// refused at once; failures say why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "input/csv_reader.h"
#include "pages/sheet_grid.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/cli_run.h"
#include "tests/tools/small_tmpfs.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::CliRun;
using testing_support::FileExists;
using testing_support::RunCli;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

TEST(CliProgram, ExitStatusAndMessages) {
  TempDir dir;
  std::filesystem::copy_file(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/fixtures/csv/three_points.csv",
                             dir.File("three_points.csv"));
  // 4200 points that jump 120 m to and fro: each jump runs through some 480
  // columns of sheets, two million runs in all, more than the count takes.
  std::string zigzag;
  for (int i = 0; i < 4200; ++i)
    zigzag += std::to_string(i % 2 ? 120000 : 0) + "," + std::to_string(i % 10) + "\n";
  WriteWholeFile(dir.File("zigzag.csv"), zigzag);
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
      {"spiral", 2, "", "didovavuz-cli: unknown curve kind 'spiral': cycloid, catenary, circular, elliptical, parabolic, pointed, three-centred, catenary-arch or csv\n"},
      {"cycloid --width abc", 2, "", "didovavuz-cli: --width: 'abc' is not a number\n"},
      {"cycloid --width", 2, "", "didovavuz-cli: --width needs a value\n"},
      {"cycloid --paper b5", 2, "", "didovavuz-cli: --paper: 'b5' is not letter, legal, a3, a4, tabloid, a2, a1, a0, ansi-c, ansi-d, ansi-e, arch-c, arch-d, arch-e, WxH or roll:W\n"},
      {"csv missing.csv", 1, "",
       "didovavuz-cli: Can't open file 'missing.csv': No such file or directory\n"},
      {"cycloid -o no-such-folder/arch.pdf", 1, "",
       "didovavuz-cli: Can't open file 'no-such-folder/arch.pdf': No such file or directory\n"},
      {"cycloid --percent 99999999999", 2, "",
       "didovavuz-cli: --percent: '99999999999' is out of range: Percent must be from 100 to "
       "1000\n"},
      {"cycloid --unit inch --width 1e400", 2, "",
       "didovavuz-cli: --width: '1e400' is out of range: Width must be from 0.04 to 393.7 in\n"},
      {"catenary --length 0", 1, "",
       "didovavuz-cli: Length must be from 1 to 10000 mm\n"},
      {"csv three_points.csv --format csv", 1, "",
       "didovavuz-cli: Can't write over 'three_points.csv': the curve was read from it\n"},
      {"csv three_points.csv --format ps -o three.ps", 1, "",
       "didovavuz-cli: PostScript is not written for a CSV curve: choose PDF, DXF, CSV, SVG or HPGL\n"},
      {"csv zigzag.csv -o zigzag.pdf", 1, "",
       "didovavuz-cli: This curve runs through the columns of Letter sheets more than 2000000 "
       "times, too often to count its sheets; at most 500 are written: choose a larger paper, or "
       "DXF or CSV\n"},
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
  EXPECT_FALSE(FileExists(dir.File("zigzag.pdf")));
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
            "line 10: Created file three_points.svg\n"
            "3 of 7 jobs written\n");
  EXPECT_EQ(run.err,
            "didovavuz-cli: line 4: --width: 'abc' is not a number\n"
            "didovavuz-cli: line 7: Length must be from 1 to 10000 mm\n"
            "didovavuz-cli: line 8: unterminated single quote\n"
            "didovavuz-cli: line 9: --batch does not apply to a batch line: one batch runs at a "
            "time\n");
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
            "didovavuz-cli: Can't open file 'missing.txt': No such file or directory\n");
}

// The PDF and PostScript writers seek: the file is made in a temporary
// folder and then copied to standard output, byte for byte.
TEST(CliProgram, StandardOutputIsTheFileAndGhostscriptAndQpdfReadIt) {
  // dir takes the files that the commands name, tmp only what the program puts under TMPDIR, so an
  // empty tmp afterwards proves that its temporary folder is gone.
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
    EXPECT_EQ(ReadWholeFile(dir.File("status")),
              std::string("Wrote cycloid-w200.00-h20.00.") + format + " to standard output\n");
    EXPECT_EQ(ReadWholeFile(dir.File("piped")), ReadWholeFile(dir.File("direct")));
    // The status line is dropped because RunCommand would mix it into gs.output, which has to be
    // empty. A pipeline's exit status is that of its last command, gs; the program's own was
    // checked above. PDFSTOPONERROR keeps Ghostscript from repairing a damaged PDF and passing it.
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

// The folder's entries and their bytes, for "nothing changed".
std::string Contents(const std::string& folder) {
  // A directory_iterator gives entries in no particular order; the sorted set makes equal folders
  // give equal texts. Folders are not entered, so this suits flat ones only.
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    entries.insert(entry.path().filename().string() + "=" + ReadWholeFile(entry.path().string()));
  std::string listing;
  for (const std::string& entry : entries) listing += entry + "\n";
  return listing;
}

TEST(CliProgram, AnEmptyOutputNameIsAUsageErrorAndWritesNothing) {
  TempDir dir;
  // The user's file stands at the name the program would choose by itself. If an empty name were
  // taken for no name, the run would fall back to that one and replace the file, and the
  // comparison with before would fail.
  WriteWholeFile(dir.File("cycloid-w200.00-h20.00.pdf"), "the user's file");
  const std::string before = Contents(dir.path());
  // An empty name arrives as an empty quoted word, as nothing after the equals sign, and from an
  // unset variable. The variable is quoted, so the shell still passes an empty argument; unquoted
  // it would vanish and --output would lack its value.
  const struct {
    const char* args;
    const char* err;
  } cases[] = {
      {"cycloid -o ''", "didovavuz-cli: -o: the file name is empty\n"},
      {"cycloid --output=", "didovavuz-cli: --output: the file name is empty\n"},
      {"cycloid --output \"$DIDOVAVUZ_UNSET_NAME\"",
       "didovavuz-cli: --output: the file name is empty\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(dir.path(), c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(Contents(dir.path()), before) << c.args;
  }
  const CliRun batch = RunCli(dir.path(), "--batch -", "cycloid -o ''\ncatenary -q\n");
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.err, "didovavuz-cli: line 1: -o: the file name is empty\n");
  EXPECT_EQ(ReadWholeFile(dir.File("cycloid-w200.00-h20.00.pdf")), "the user's file");
  EXPECT_TRUE(FileExists(dir.File("catenary-L200.00-D20.00.pdf"))) << "the other line runs";
}

TEST(CliProgram, ABatchNeverWritesOverItsOwnFile) {
  TempDir dir;
  const std::string jobs =
      "cycloid -o self.txt --format svg\ncatenary -o ./self.txt --format pdf\ncycloid -q\n";
  WriteWholeFile(dir.File("self.txt"), jobs);
  std::filesystem::create_symlink("self.txt", dir.File("link.txt"));
  const std::string refused =
      "didovavuz-cli: line 1: won't write over the batch file 'BATCH': name another output\n"
      "didovavuz-cli: line 2: won't write over the batch file 'BATCH': name another output\n";
  // The same file opened by its name, through a symbolic link and as standard input. In the last
  // case its name is just '-', so comparing names could not catch it. RunCli's own redirection of
  // standard input stands earlier in the command, so this one wins.
  for (const char* args : {"--batch self.txt", "--batch link.txt", "--batch - <self.txt"}) {
    const CliRun run = RunCli(dir.path(), args);
    // The search starts after the two leading dashes. '--batch self.txt' has no further dash, so
    // the name is what follows the 8 characters of '--batch '. '--batch - <self.txt' has one and
    // gives '-'; a file name with a dash in it would do the same.
    const std::string batch = std::string(args).find('-', 2) == std::string::npos
                                  ? std::string(args).substr(8) : "-";
    std::string expected = refused;
    for (std::size_t at; (at = expected.find("BATCH")) != std::string::npos;)
      expected.replace(at, 5, batch);
    EXPECT_EQ(run.exitCode, 1) << args;
    EXPECT_EQ(run.err, expected) << args;
    EXPECT_EQ(ReadWholeFile(dir.File("self.txt")), jobs) << args;
  }
  EXPECT_TRUE(FileExists(dir.File("cycloid-w200.00-h20.00.pdf"))) << "the good line runs";
}

TEST(CliProgram, RootReplacingAnotherUsersFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can write over another user's file";
  TempDir dir;
  const std::string path = dir.File("theirs.pdf");
  WriteWholeFile(path, "old");
  // chown before chmod: a change of owner can clear the set-user-ID and set-group-ID bits, and the
  // test would then start without the bits it wants to see dropped. The numbers need no account,
  // as the file system stores them as they are.
  ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
  ASSERT_EQ(chmod(path.c_str(), 06640), 0);
  const CliRun run = RunCli(dir.path(), "cycloid -q -o theirs.pdf");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "set-user-ID and set-group-ID are dropped";
  EXPECT_EQ(ReadWholeFile(path).substr(0, 5), "%PDF-");
}

// Starts the program in folder with TMPDIR tmp and standard output into a
// pipe; *output is the pipe's read end.
pid_t StartCli(const std::string& folder, const std::string& tmp,
               const std::vector<std::string>& args, int* output) {
  // Returns -1 if the pipe or the fork fails; after a failed fork the parent's branch hands that
  // -1 on. Otherwise the caller owns the child, which it must wait for, and the read end, which it
  // must close.
  int channel[2];
  if (pipe(channel) != 0) return -1;
  const pid_t child = fork();
  if (child != 0) {
    // With this copy of the write end left open, a child that died without output would leave the
    // caller's read waiting for ever instead of giving end of file.
    close(channel[1]);
    *output = channel[0];
    return child;
  }
  // A read end kept here would pass through execv to the program, which would then be its own
  // reader and never get SIGPIPE when the test closes its end.
  close(channel[0]);
  dup2(channel[1], 1);
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, 2);
  // An ignored signal stays ignored across execv. If whatever started the tests ignores one of
  // these, the program would outlive it, so each is set back to its default first.
  for (int reset : {SIGPIPE, SIGTERM, SIGINT}) signal(reset, SIG_DFL);
  setenv("TMPDIR", tmp.c_str(), 1);
  // _exit and not exit, here and after execv, so that the child neither flushes output buffers
  // copied from the test process nor runs its exit handlers.
  if (chdir(folder.c_str()) != 0) _exit(126);
  std::vector<char*> argv{const_cast<char*>(DIDOVAVUZ_CLI)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(DIDOVAVUZ_CLI, argv.data());
  _exit(127);
}

// A file far larger than a pipe holds, so that the program is still copying
// it when its reader goes or the signal comes.
TEST(CliProgram, StandardOutputLeavesNothingBehindWhenTheProcessIsEnded) {
  const struct {
    const char* what;
    int signal;
  } cases[] = {
      {"the reader quits, as head -c1 does", SIGPIPE},
      {"SIGTERM", SIGTERM},
      {"SIGINT", SIGINT},
  };
  for (const auto& c : cases) {
    TempDir dir, tmp;
    int output = -1;
    const pid_t child = StartCli(
        dir.path(), tmp.path(),
        {"catenary", "--length", "10000", "--depth", "5000", "--format", "dxf", "-o", "-"},
        &output);
    ASSERT_GT(child, 0);
    char byte = 0;
    // Waiting for one byte places the test in the middle of the copy: output has begun, so the
    // temporary file has been made, and the rest cannot fit into the pipe.
    ASSERT_EQ(read(output, &byte, 1), 1) << c.what << ": no file came";
    // The pipe stays open until a signal sent has ended the program: closed
    // first, it would end it by SIGPIPE.
    if (c.signal == SIGPIPE) close(output);
    if (c.signal != SIGPIPE) kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.signal != SIGPIPE) close(output);
    // The program must be seen to die of the signal itself. Cleaning up and then leaving by an
    // ordinary exit would make WIFSIGNALED false, even with the status a shell reports for that
    // signal.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << c.what << ": nothing under TMPDIR";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what;
  }
}

TEST(CliProgram, BatchLineEndsMarksAndWhatIsNotABatchFile) {
  TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A program
  // that waited would be ended by RunCli's timeout with 124 instead of 1.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder"));
  // The first case uses CR, CR LF, LF and no end at all in turn; the numbers 1 to 4 show that CR
  // LF counts as one end, not two. The byte-order mark is a literal of its own because \xBF
  // directly before cycloid would take the c as another hex digit.
  const struct {
    const char* what;
    // Strings and not char pointers, because one input holds a NUL, which would end a C string.
    // Its length is therefore given: 19 + 1 + 11 + 1 bytes for the first line with its NUL and LF,
    // and 19 + 1 for the second, 52 in all.
    std::string args, input;
    int exitCode;
    const char* out;
    const char* err;
  } cases[] = {
      {"CR, CR LF and LF each end a line", "--batch -",
       "cycloid --width 301\rcycloid --width 302\r\ncycloid --width 303\ncycloid --width 304", 0,
       "line 1: Created file cycloid-w301.00-h20.00.pdf\n"
       "line 2: Created file cycloid-w302.00-h20.00.pdf\n"
       "line 3: Created file cycloid-w303.00-h20.00.pdf\n"
       "line 4: Created file cycloid-w304.00-h20.00.pdf\n4 of 4 jobs written\n", ""},
      {"a byte-order mark is skipped", "--batch -", "\xEF\xBB\xBF" "cycloid --width 305\n", 0,
       "line 1: Created file cycloid-w305.00-h20.00.pdf\n1 of 1 jobs written\n", ""},
      {"a NUL refuses its line, not the next", "--batch -",
       std::string("cycloid --width 306\0 --height 5\ncycloid --width 307\n", 52), 1,
       "line 2: Created file cycloid-w307.00-h20.00.pdf\n1 of 2 jobs written\n",
       "didovavuz-cli: line 1: the line holds a NUL byte\n"},
      {"a folder", "--batch folder", "", 1, "", "didovavuz-cli: 'folder' is not a regular file\n"},
      {"a FIFO, refused without waiting for a writer", "--batch fifo", "", 1, "",
       "didovavuz-cli: 'fifo' is not a regular file\n"},
      {"a read error", "--batch - <folder", "", 1, "",
       "didovavuz-cli: Can't read file '-': Is a directory\n"},
  };
  // In the last case the shell opens the folder as standard input, which succeeds, and only the
  // reading fails. Hence the system's reason in that message, where a folder given by name is
  // refused for its kind.
  for (const auto& c : cases) {
    const CliRun run = RunCli(dir.path(), c.args, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
  }
}

TEST(CliProgram, WhileABatchJobWritesToStandardOutputEveryStatusGoesToStandardError) {
  TempDir dir;
  const CliRun run = RunCli(dir.path(), "--batch -",
                            "cycloid --width 309\ncycloid --width 308 -o - --format svg\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err,
            "line 1: Created file cycloid-w309.00-h20.00.pdf\n"
            "line 2: Wrote cycloid-w308.00-h20.00.svg to standard output\n2 of 2 jobs written\n");
  EXPECT_EQ(run.out.rfind("<?xml", 0), 0u) << "standard output holds the SVG alone";
  EXPECT_EQ(run.out.find("Created"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 8), "</svg>\r\n");
}

TEST(CliProgram, FailuresToWriteSayWhy) {
  TempDir dir;
  testing_support::SmallTmpfs full, readOnly(true);
  if (!full.mounted() || !readOnly.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  std::filesystem::create_directory(dir.File("closed"));
  std::filesystem::permissions(dir.File("closed"), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
  // Root may write anywhere: the refused write is made as nobody.
  const std::string asUser = geteuid() == 0 ? "--reuid=65534 --regid=65534 --clear-groups" : "";
  const struct {
    const char* what;
    std::string command;
    std::string err;
  } cases[] = {
      {"a read-only file system",
       ShellQuote(DIDOVAVUZ_CLI) + " cycloid -o " + ShellQuote(readOnly.File("a.pdf")),
       "Can't open file '" + readOnly.File("a.pdf") + "': Read-only file system"},
      {"a full disk",
       ShellQuote(DIDOVAVUZ_CLI) + " catenary --length 10000 --depth 5000 --format dxf -o " +
           ShellQuote(full.File("a.dxf")),
       "Can't write file '" + full.File("a.dxf") + "': No space left on device"},
      {"a folder closed to the user",
       (asUser.empty() ? "" : "setpriv " + asUser + " ") + ShellQuote(DIDOVAVUZ_CLI) +
           " cycloid -o " + ShellQuote(dir.File("closed/a.pdf")),
       "Can't open file '" + dir.File("closed/a.pdf") + "': Permission denied"},
  };
  for (const auto& c : cases) {
    // This bypasses RunCli, so both streams come back as one text in output; the exact comparison
    // thus also shows that no line claims a file was created.
    const testing_support::CommandResult run = RunCommand("cd /tmp && " + c.command);
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.output, "didovavuz-cli: " + c.err + "\n") << c.what;
  }
  EXPECT_EQ(full.Entries(), 0) << "no part of the file is left";
  EXPECT_EQ(readOnly.Entries(), 0);
}

TEST(CliProgram, LinksNoFltkAndNoWindowSystem) {
  const testing_support::CommandResult ldd = RunCommand("ldd " + ShellQuote(DIDOVAVUZ_CLI));
  ASSERT_EQ(ldd.exitCode, 0) << ldd.output;
  // A check on the checks below: a listing without libraries, as for a static program, would pass
  // them without proving anything. ldd also lists libraries that are needed indirectly.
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
    // The character before decides whether a dash starts an option: the one inside --no-clobber
    // follows a letter and is passed over. '-o, --output=FILE' gives -o and --output, as a name
    // stops at the comma and at the equals sign.
    const bool starts = i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])) ||
                        text[i - 1] == ',' || text[i - 1] == '[';
    if (!starts || text[i] != '-') continue;
    std::size_t end = i + (i + 1 < text.size() && text[i + 1] == '-' ? 2 : 1);
    // Drops a lone dash, such as the one for standard input, and numbers such as -500, since no
    // lower-case letter follows the dash.
    if (end >= text.size() || !lower(text[end])) continue;
    while (end < text.size() && (lower(text[end]) || text[end] == '-')) ++end;
    options.insert(text.substr(i, end - i));
  }
  return options;
}

// Each "at most N WORD" of a text (N may group its digits with commas), as
// WORD and N; a word stated with two numbers is kept as -1.
std::map<std::string, long> LimitsIn(const std::string& text) {
  std::map<std::string, long> limits;
  const std::string lead = "at most ";
  for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
    char number[16], word[32];
    // 'at most 1,500 points' gives '1,500' and 'points'. The widths 15 and 31 leave room for the
    // final NUL in number and word. Fewer than two fields means a phrase like 'at most once',
    // which states no number and is skipped.
    if (std::sscanf(text.c_str() + at + lead.size(), "%15[0-9,] %31[a-z]", number, word) != 2) continue;
    std::string digits;
    for (const char* c = number; *c != '\0'; ++c)
      if (*c != ',') digits += *c;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    const auto known = limits.find(word);
    // A word that has become -1 stays so, since the pattern above takes no minus sign and no later
    // value can equal it.
    limits[word] = known == limits.end() || known->second == value ? value : -1;
  }
  return limits;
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
  EXPECT_EQ(inHelp.size(), 47u) << "forty-two long options, five of them also short";

  // The limits: what the program takes, and where both texts state one,
  // the same number.
  std::map<std::string, long> helpLimits = LimitsIn(help.out);
  std::map<std::string, long> pageLimits = LimitsIn(text.output);
  EXPECT_EQ(helpLimits.count("points"), 1u) << help.out;
  EXPECT_EQ(pageLimits["points"], kMostCsvPoints) << "the CSV reader's limit";
  EXPECT_EQ(pageLimits["sheets"], kMaxSheets) << "the tiled templates' limit";
  for (const auto& limit : helpLimits) {
    ASSERT_EQ(pageLimits.count(limit.first), 1u) << limit.first << " only in --help";
    EXPECT_EQ(pageLimits[limit.first], limit.second) << limit.first;
  }
}

}  // namespace

// The conventions of a command line: an output's extension names its format
// or needs --format, a folder takes the automatic name, -n keeps what is
// there. Each case is a real process in a fresh folder.
TEST(CliProgram, OutputNamesFoldersAndNoClobber) {
  struct Case {
    const char* what;
    const char* args;
    int exitCode;
    const char* out;
    const char* err;
    const char* written;  // the file that must exist afterwards, "" for none
  };
  const Case cases[] = {
      {"an extension that names no format is a usage error", "cycloid -o x.png", 2, "",
       "didovavuz-cli: -o: '.png' names no format (pdf, ps, dxf, csv, svg or plt): give --format to "
       "write 'x.png' anyway\n",
       ""},
      {"with --format the name is kept", "cycloid -o x.png --format svg", 0,
       "Created file x.png\n", "", "x.png"},
      {"a folder takes the automatic name", "catenary -o sub", 0,
       "Created file sub/catenary-L200.00-D20.00.pdf\n", "", "sub/catenary-L200.00-D20.00.pdf"},
      {"so does a folder with its slash", "catenary -o sub/ --format dxf", 0,
       "Created file sub/catenary-L200.00-D20.00.dxf\n", "", "sub/catenary-L200.00-D20.00.dxf"},
      {"-n keeps an existing file", "cycloid -n -o old.pdf", 1, "",
       "didovavuz-cli: 'old.pdf' exists: not replaced (--no-clobber)\n", "old.pdf"},
      {"-n writes a new one", "cycloid --no-clobber -o new.pdf", 0, "Created file new.pdf\n", "",
       "new.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    WriteWholeFile(dir.File("old.pdf"), "the user's file");
    const CliRun run = RunCli(dir.path(), c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    if (*c.written != '\0') {
      EXPECT_TRUE(FileExists(dir.File(c.written)));
    }
    EXPECT_EQ(ReadWholeFile(dir.File("old.pdf")), "the user's file");
    // Nothing else appears: the folder, the old file and at most one new one.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      (void)entry;
      ++entries;
    }
    const bool newFile = *c.written != '\0' && std::string(c.written) != "old.pdf";
    EXPECT_EQ(entries, newFile ? 3u : 2u);
  }
}

// A DXF that states its unit reads at true size in ezdxf whichever unit the
// sizes are typed in; without the switch its header is the old empty one.
TEST(CliProgram, DxfUnitsReadByEzdxf) {
  TempDir dir;
  ASSERT_EQ(RunCli(dir.path(), "pointed --width 1000 --height 900 --dxf-units -o mm.dxf").exitCode, 0);
  ASSERT_EQ(RunCli(dir.path(), "cycloid --unit inch --width 20 --height 4 --dxf-units -o in.dxf")
                .exitCode,
            0);
  ASSERT_EQ(RunCli(dir.path(), "cycloid -o plain.dxf").exitCode, 0);
  // Each line printed is the file, the unit code that ezdxf found and its count of audit errors.
  // In DXF, 4 is millimetres and 1 inches. The script's loop needs real line breaks and its
  // indentation, which the double quotes carry through the shell.
  const testing_support::CommandResult units = RunCommand(
      "cd " + ShellQuote(dir.path()) +
      " && /usr/bin/python3 -c \"import ezdxf\nfor f in ('mm', 'in', 'plain'):\n"
      "  d = ezdxf.readfile(f + '.dxf'); a = d.audit()\n"
      "  print(f, d.units, len(a.errors))\"");
  ASSERT_EQ(units.exitCode, 0) << units.output;
  EXPECT_EQ(units.output, "mm 4 0\nin 1 0\nplain 6 0\n") << "6: ezdxf's metres, for no unit";
}

// info prints the facts and writes nothing: as lines, and with --json as one
// object that a JSON reader takes.
TEST(CliProgram, InfoPrintsTheFactsAsLinesAndAsJson) {
  TempDir dir;
  const CliRun lines = RunCli(dir.path(), "info circular --width 900 --height 300 --offset 18");
  EXPECT_EQ(lines.exitCode, 0) << lines.err;
  EXPECT_EQ(lines.out,
            "span: 900.00 mm\nrise: 300.00 mm\narc length: 1146.61 mm\n"
            "smallest radius of curvature: 487.50 mm at x 0.00, y 300.00\n"
            "radius 1: 487.50 mm\narc length of offset +18.00: 1203.94 mm\n");
  const CliRun inches = RunCli(dir.path(), "info pointed --unit inch --width 40 --height 30");
  EXPECT_EQ(inches.exitCode, 0) << inches.err;
  EXPECT_NE(inches.out.find("span: 40.0000 in\n"), std::string::npos) << inches.out;
  const CliRun json =
      RunCli(dir.path(), "info catenary --length 1000 --depth 300 --percent 100 --offset 30 --json");
  ASSERT_EQ(json.exitCode, 0) << json.err;
  WriteWholeFile(dir.File("facts.json"), json.out);
  const testing_support::CommandResult read = RunCommand(
      "/usr/bin/python3 -c \"import json; f = json.load(open('" + dir.File("facts.json") +
      "')); print(f['unit'], f['span'], 'arc length of offset +30.00' in f)\"");
  EXPECT_EQ(read.output, "mm 1000.0 True\n");
  const CliRun refused = RunCli(dir.path(), "info circular --width 900 --height 300 --offset -500");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "didovavuz-cli: Offset -500.00 mm leaves nothing of the curve: its smallest radius "
            "of curvature on that side is 487.50 mm\n");
  EXPECT_EQ(RunCli(dir.path(), "cycloid --json").err,
            "didovavuz-cli: --json applies to info only\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"facts.json"}) << "info writes no file of its own";
}

// An offset that falls into pieces (one in each loop of a looping cycloid):
// info counts them, a plain number without unit or decimals, beside their
// summed length; in the JSON object the count is an integer.
TEST(CliProgram, InfoCountsTheOffsetsPiecesWithoutAUnit) {
  TempDir dir;
  const std::string loops = "info cycloid --width 200 --height 300 --percent 200 --offset -50";
  const CliRun lines = RunCli(dir.path(), loops);
  EXPECT_EQ(lines.exitCode, 0) << lines.err;
  EXPECT_NE(lines.out.find("\narc length of offset -50.00: "), std::string::npos) << lines.out;
  EXPECT_NE(lines.out.find(" mm\npieces of offset -50.00: 2\n"), std::string::npos) << lines.out;
  const CliRun json = RunCli(dir.path(), loops + " --json");
  ASSERT_EQ(json.exitCode, 0) << json.err;
  WriteWholeFile(dir.File("facts.json"), json.out);
  const testing_support::CommandResult read = RunCommand(
      "/usr/bin/python3 -c \"import json; f = json.load(open('" + dir.File("facts.json") +
      "')); n = f['pieces of offset -50.00']; print(type(n).__name__, n)\"");
  EXPECT_EQ(read.output, "int 2\n") << json.out;
}

namespace {

// Of two -n writers of one new name, started at once, one writes and the
// other is refused, round after round: never do both exit 0 with one file
// lost (the check came before the write, and the commit renamed over what
// had appeared).
TEST(CliProgram, OfTwoNoClobberWritersOfOneNewNameOneIsRefused) {
  TempDir dir;
  const std::string cli = ShellQuote(DIDOVAVUZ_CLI);
  int both = 0, neither = 0;
  for (int round = 0; round < 100; ++round) {
    const std::string name = "r" + std::to_string(round) + ".svg";
    const auto writer = [&](const char* who) {
      return "(" + cli + " cycloid -q -n --title writer-" + who + " -o " + name + " 2>" + who +
             ".err; echo $? >" + who + ".rc)";
    };
    // Both writers in the test's folder: "cd D && A & B" would start B
    // where the test runs.
    ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.path()) + " && (" + writer("A") + " & " +
                         writer("B") + " & wait)")
                  .exitCode,
              0);
    const std::string codes = ReadWholeFile(dir.File("A.rc")) + ReadWholeFile(dir.File("B.rc"));
    both += codes == "0\n0\n";
    neither += codes == "1\n1\n";
    if (codes != "0\n1\n" && codes != "1\n0\n") continue;
    const char* winner = codes == "0\n1\n" ? "A" : "B";
    const char* loser = codes == "0\n1\n" ? "B" : "A";
    EXPECT_NE(ReadWholeFile(dir.File(name)).find(std::string("writer-") + winner), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir.File(std::string(loser) + ".err")),
              "didovavuz-cli: '" + name + "' exists: not replaced (--no-clobber)\n");
  }
  EXPECT_EQ(both, 0) << "rounds where both wrote";
  EXPECT_EQ(neither, 0) << "rounds where neither wrote";
}

// A HOME of the test's own for the command lines it runs; the one before
// comes back at the end.
class PrivateHome {
 public:
  PrivateHome() : before_(std::getenv("HOME") ? std::getenv("HOME") : "") {
    setenv("HOME", home_.path().c_str(), 1);
    std::filesystem::create_directories(home_.File(".fltk/didovavuz"));
  }
  ~PrivateHome() { setenv("HOME", before_.c_str(), 1); }
  std::string Prefs() const { return home_.File(".fltk/didovavuz/didovavuz.prefs"); }

 private:
  TempDir home_;
  std::string before_;
};

// A batch line stores a profile or writes the calibration page as its command
// line does; what is no job of a batch is refused saying why.
TEST(CliProgram, BatchLinesSaveProfilesAndWriteCalibrationPages) {
  const PrivateHome home;
  TempDir dir;
  WriteWholeFile(dir.File("jobs.txt"),
                 "--save-printer shop --printer-x 251 --printer-y 179\n"
                 "calibrate --paper a4 -o cal.pdf\n"
                 "cycloid --printer shop -o shop.pdf\n"
                 "info cycloid\n"
                 "--help\n"
                 "--batch other.txt\n"
                 "calibrate -o x.txt\n");
  const CliRun run = RunCli(dir.path(), "--batch jobs.txt");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "line 1: Saved printer 'shop': x 251 mm, y 179 mm, in " + home.Prefs() +
                         "\n"
                         "line 2: Created file cal.pdf\n"
                         "line 3: Created file shop.pdf\n"
                         "3 of 7 jobs written\n");
  EXPECT_EQ(run.err,
            "didovavuz-cli: line 4: info prints the facts of a curve, not a file: give it a "
            "command line of its own\n"
            "didovavuz-cli: line 5: --help and --version do not apply to a batch line\n"
            "didovavuz-cli: line 6: --batch does not apply to a batch line: one batch runs at a "
            "time\n"
            "didovavuz-cli: line 7: -o: '.txt' names no format (pdf, ps, dxf, csv, svg or plt): "
            "give --format to write 'x.txt' anyway\n");
  EXPECT_EQ(pdf_check::CheckPdf(dir.File("cal.pdf")), "");
  EXPECT_NE(pdf_check::PageText(dir.File("shop.pdf")).find("(printer shop)"), std::string::npos);
  EXPECT_FALSE(FileExists(dir.File("x.txt")));
}

// The calibration page goes where a curve's file goes: "-" is standard
// output, never a file of that name.
TEST(CliProgram, TheCalibrationPageOnStandardOutput) {
  TempDir dir;
  const CliRun run = RunCli(dir.path(), "calibrate --format ps -o -");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("%!PS-Adobe", 0), 0u);
  EXPECT_EQ(run.err, "Wrote calibration-letter.ps to standard output\n");
  EXPECT_FALSE(FileExists(dir.File("-")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            0);
}

// What the window's preferences may hold, read and saved by the command
// line: no hang, no crash, the reason said, and nothing but what is not
// preferences lost. The link to /dev/zero is only read: no writer is ever
// aimed at a device of the system's.
TEST(CliProgram, HostilePreferencesAreReadWithoutHarm) {
  const PrivateHome home;
  TempDir dir;
  const std::string prefs = home.Prefs();
  const std::string notRegular = "didovavuz-cli: Can't read the preferences '" + prefs +
                                 "': it is not a regular file\n";
  const std::string save = "--save-printer home --printer-x 250 --printer-y 180";
  const std::string fltkHeader =
      "; FLTK preferences file format 1.0\n; vendor: didovavuz\n; application: didovavuz\n";

  WriteWholeFile(prefs, fltkHeader + "\n[printers/office]\nx:251\ny:178\n");
  const std::string skipped = "Skipped 3 lines of '" + prefs +
                              "' that are not FLTK preferences, from line 5: '[printers/office]'";
  CliRun run = RunCli(dir.path(), "cycloid --printer office");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "didovavuz-cli: No printer profile 'office' in " + prefs + "; " + skipped + "\n");
  run = RunCli(dir.path(), save);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "didovavuz-cli: " + skipped + "\n") << "said when they are dropped";
  EXPECT_EQ(ReadWholeFile(prefs), fltkHeader + "\n[.]\n\n\n[./printers/home]\n\nx:250\ny:180\n");

  std::filesystem::remove(prefs);
  ASSERT_EQ(mkfifo(prefs.c_str(), 0600), 0);
  EXPECT_EQ(RunCli(dir.path(), "cycloid --printer office").err, notRegular);
  EXPECT_EQ(RunCli(dir.path(), save).err, notRegular);
  struct stat info;
  EXPECT_TRUE(lstat(prefs.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));

  std::filesystem::remove(prefs);
  ASSERT_EQ(symlink("/dev/zero", prefs.c_str()), 0);
  run = RunCli(dir.path(), "cycloid --printer office");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, notRegular);

  std::filesystem::remove(prefs);
  WriteWholeFile(prefs, "");
  ASSERT_EQ(truncate(prefs.c_str(), 9 << 20), 0);
  EXPECT_EQ(RunCli(dir.path(), save).err, "didovavuz-cli: Can't read the preferences '" + prefs +
                                              "': it is larger than 8388608 bytes\n");
  EXPECT_EQ(std::filesystem::file_size(prefs), 9u << 20) << "left as it was";
}

}  // namespace
