// "Create Curve" end to end, as a user works it: the real program on an X
// server of the test's own (so no other test's windows or pointer interfere),
// started in an empty folder; "Create Curve" clicked, FLTK's folder chooser
// accepted with Return (it opens in the current folder), and the file found
// there and read by its real consumer; then the same for PS, DXF and CSV.
// The program keeps the folder written to last in a home of the test's own,
// and a second run started elsewhere offers that folder.
// And the question before a file is replaced, in FLTK's own dialog.
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/tools/dxf_check.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::CommandResult;
using testing_support::FileExists;
using testing_support::ReadDxfWithEzdxf;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// Every wait polls in steps of kPollMs up to its bound; the bounds only end a
// test whose program hangs, they measure nothing.
constexpr int kPollMs = 100;
constexpr int kWaitSeconds = 20;

void Pause() { usleep(kPollMs * 1000); }

pid_t Spawn(const char* folder, const std::string& display, const char* program,
            const char* const argv[], int displayFd, const char* home = nullptr) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (displayFd >= 0) dup2(displayFd, 3);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (home != nullptr) setenv("HOME", home, 1);
  if (folder == nullptr || chdir(folder) == 0) execvp(program, const_cast<char* const*>(argv));
  _exit(127);
}

void Stop(pid_t pid, int signal) {
  if (pid <= 0) return;
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
}

// Xvfb on the first free display; display() is empty when it did not start.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const char* const argv[] = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp",
                                "-screen", "0", "1024x768x24", nullptr};
    pid_ = Spawn(nullptr, "", "Xvfb", argv, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() { Stop(pid_, SIGTERM); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class Program {
 public:
  Program(const std::string& folder, const std::string& display, const std::string& home) {
    const char* const argv[] = {DIDOVAVUZ_PROGRAM, nullptr};
    pid_ = Spawn(folder.c_str(), display, DIDOVAVUZ_PROGRAM, argv, -1, home.c_str());
  }
  ~Program() { Stop(pid_, SIGKILL); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  pid_t pid() const { return pid_; }
  // The exit status, or -1 when it did not end normally in time.
  int WaitForExit() {
    for (int tick = 0; tick < kWaitSeconds * 1000 / kPollMs; ++tick, Pause()) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

class CreateCurveEndToEnd : public ::testing::Test {
 protected:
  CommandResult Xdo(const std::string& arguments) {
    return RunCommand("DISPLAY=" + server.display() + " xdotool " + arguments);
  }
  // The first window whose title matches, waiting up to 10 s for it to
  // appear, so that a window that never comes fails the test, not the run.
  std::string FindWindow(const std::string& title) {
    const CommandResult found = RunCommand("DISPLAY=" + server.display() +
                                           " timeout 10 xdotool search --sync --name " +
                                           ShellQuote(title));
    return found.exitCode == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
  }
  bool WindowExists(const std::string& title) {
    return Xdo("search --name " + ShellQuote(title)).exitCode == 0;
  }
  void Click(const std::string& window, int x, int y) {
    Xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
        " click 1");
  }
  // Presses "Create Curve" and accepts the folder chooser with Return, again
  // while it is still there (the first Return may reach it before its field
  // has the focus). True when the chooser came and went.
  bool CreateCurve(const std::string& mainWindow) {
    Click(mainWindow, 55, 17);
    const std::string chooser = FindWindow("^Select save to folder$");
    if (chooser.empty()) return false;
    for (int tick = 0; tick < kWaitSeconds * 1000 / kPollMs; ++tick, Pause()) {
      if (!WindowExists("^Select save to folder$")) return true;
      // Keyboard focus follows the pointer: there is no window manager.
      Xdo("mousemove --window " + chooser + " 20 20 key Return");
    }
    return false;
  }
  bool WaitForFile(const std::string& path) {
    for (int tick = 0; tick < kWaitSeconds * 1000 / kPollMs; ++tick, Pause()) {
      if (FileExists(path)) return true;
    }
    return false;
  }
  int CsvRows(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    int rows = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 1)) {
      ++rows;
    }
    return rows;
  }

  XServer server;
  TempDir folder;
  TempDir home;
};

TEST_F(CreateCurveEndToEnd, EachFormatFromTheWindow) {
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  Program program(folder.path(), server.display(), home.path());
  const std::string window = FindWindow("^cycloid, Version 3.4.3$");
  ASSERT_FALSE(window.empty()) << "no main window";

  // The start values: a cycloid 200 by 20 mm at 115 %, PDF on Letter.
  ASSERT_TRUE(CreateCurve(window)) << "the folder chooser did not come and go";
  const std::string pdf = folder.File("cycloid-w200.00-h20.00.pdf");
  ASSERT_TRUE(WaitForFile(pdf));
  EXPECT_EQ(pdf_check::CheckPdf(pdf), "");

  // The format buttons' boxes, left in their rows at y 205 .. 230.
  Click(window, 360, 217);  // PS
  ASSERT_TRUE(CreateCurve(window));
  const std::string ps = folder.File("cycloid-w200.00-h20.00.ps");
  ASSERT_TRUE(WaitForFile(ps));
  const CommandResult gs = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + ShellQuote(ps));
  EXPECT_EQ(gs.exitCode, 0) << gs.output;
  EXPECT_EQ(gs.output, "");

  Click(window, 410, 217);  // DXF
  ASSERT_TRUE(CreateCurve(window));
  const std::string dxf = folder.File("cycloid-w200.00-h20.00.dxf");
  ASSERT_TRUE(WaitForFile(dxf));
  const auto back = ReadDxfWithEzdxf(dxf);
  ASSERT_TRUE(back.accepted) << back.report;
  // The frame at 115 % is about 220.9 mm wide: 110 intervals.
  EXPECT_EQ(back.vertices.size(), 111u);

  Click(window, 460, 217);  // CSV
  ASSERT_TRUE(CreateCurve(window));
  const std::string csv = folder.File("cycloid-w200.00-h20.00.csv");
  ASSERT_TRUE(WaitForFile(csv));
  // 100 x 1.15 is 114.99999999999999 in doubles, which truncates to 114:
  // 228 even steps over -115 .. 115 mm.
  EXPECT_EQ(CsvRows(csv), 229);
  EXPECT_EQ(ReadWholeFile(csv).rfind("-115.0000,", 0), 0u);

  Xdo("key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(CreateCurveEndToEnd, TheNextRunOffersTheFolderWrittenToLast) {
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string pdf = folder.File("cycloid-w200.00-h20.00.pdf");
  {
    Program first(folder.path(), server.display(), home.path());
    const std::string window = FindWindow("^cycloid, Version 3.4.3$");
    ASSERT_FALSE(window.empty()) << "no main window";
    ASSERT_TRUE(CreateCurve(window));
    ASSERT_TRUE(WaitForFile(pdf));
    Xdo("key --window " + window + " Escape");
    ASSERT_EQ(first.WaitForExit(), 0);
  }
  ASSERT_EQ(std::remove(pdf.c_str()), 0);

  // Started in another folder, the chooser opens in the first run's folder.
  TempDir elsewhere;
  Program second(elsewhere.path(), server.display(), home.path());
  const std::string window = FindWindow("^cycloid, Version 3.4.3$");
  ASSERT_FALSE(window.empty()) << "no main window";
  ASSERT_TRUE(CreateCurve(window));
  EXPECT_TRUE(WaitForFile(pdf));
  EXPECT_FALSE(FileExists(elsewhere.File("cycloid-w200.00-h20.00.pdf")));
  Xdo("key --window " + window + " Escape");
  EXPECT_EQ(second.WaitForExit(), 0);
}

// The inode of the file at path, 0 when there is none: the save puts a new
// file in place, so a replaced file has a new inode even with the same bytes.
ino_t InodeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The second press writes the same name: the dialog asks, the Returns that
// accept the folder chooser do not answer it, Escape keeps the file, and
// Alt+R replaces it.
TEST_F(CreateCurveEndToEnd, ReplacingAFileAsksInItsOwnDialog) {
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  Program program(folder.path(), server.display(), home.path());
  const std::string window = FindWindow("^cycloid, Version 3.4.3$");
  ASSERT_FALSE(window.empty()) << "no main window";
  ASSERT_TRUE(CreateCurve(window));
  const std::string pdf = folder.File("cycloid-w200.00-h20.00.pdf");
  ASSERT_TRUE(WaitForFile(pdf));
  const ino_t first = InodeOf(pdf);

  ASSERT_TRUE(CreateCurve(window));
  std::string dialog = FindWindow("^Replace file$");
  ASSERT_FALSE(dialog.empty()) << "no question";
  Xdo("mousemove --window " + dialog + " 20 20 key Return key Return");
  Pause();
  // Stop here otherwise: the Escape below would end the program.
  ASSERT_TRUE(WindowExists("^Replace file$")) << "Return answered the question";
  Xdo("key Escape");
  for (int tick = 0; tick < kWaitSeconds * 1000 / kPollMs && WindowExists("^Replace file$");
       ++tick)
    Pause();
  EXPECT_FALSE(WindowExists("^Replace file$"));
  EXPECT_EQ(InodeOf(pdf), first) << "Escape replaced the file";

  ASSERT_TRUE(CreateCurve(window));
  dialog = FindWindow("^Replace file$");
  ASSERT_FALSE(dialog.empty()) << "no question the second time";
  Xdo("mousemove --window " + dialog + " 20 20 key alt+r");
  for (int tick = 0; tick < kWaitSeconds * 1000 / kPollMs && InodeOf(pdf) == first; ++tick)
    Pause();
  EXPECT_NE(InodeOf(pdf), first) << "Alt+R did not replace the file";
  EXPECT_EQ(pdf_check::CheckPdf(pdf), "");

  Xdo("key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

// The arch 1000 mm wide and 300 mm high, typed into the window: its PDF on
// Letter is tiled, an assembly page and the sheets that hold the arch.
TEST_F(CreateCurveEndToEnd, WideArchIsTiled) {
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  Program program(folder.path(), server.display(), home.path());
  const std::string window = FindWindow("^cycloid, Version 3.4.3$");
  ASSERT_FALSE(window.empty()) << "no main window";
  // The width and height inputs, at x 50 .. 105 and y 55 .. 80, 85 .. 110;
  // keyboard focus follows the pointer, Ctrl+A selects the field's text.
  for (const auto& [y, value] : {std::pair<int, const char*>{67, "1000"}, {97, "300"}}) {
    Click(window, 77, y);
    Xdo("mousemove --window " + window + " 77 " + std::to_string(y) + " key ctrl+a type " +
        value);
  }
  ASSERT_TRUE(CreateCurve(window)) << "the folder chooser did not come and go";
  const std::string pdf = folder.File("cycloid-w1000.00-h300.00.pdf");
  ASSERT_TRUE(WaitForFile(pdf));
  EXPECT_EQ(pdf_check::CheckPdf(pdf), "");
  const CommandResult pages = RunCommand("qpdf --show-npages " + ShellQuote(pdf));
  EXPECT_GT(std::atoi(pages.output.c_str()), 2) << "an assembly page and several sheets";
  const std::string text = pdf_check::PageText(pdf);
  EXPECT_NE(text.find(" sheets of Letter"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("A1, row A of "), std::string::npos);

  Xdo("key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
