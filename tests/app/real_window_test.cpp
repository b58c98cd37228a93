// The built program on the display the tests run on (Xvfb): its window is
// found by its title, has the fixed size, is drawn, carries the window class
// that its desktop entry names, and the program ends with status 0 on Escape
// and on "exit".
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/tools/running_program.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::RunningProgram;

using testing_support::CommandResult;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

constexpr int kExitWaitSeconds = 10;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The X window id of the program's main window, found by its process and
// its title (other tests may show windows with the same title meanwhile).
// xdotool gives up with an X error when another client's window vanishes
// while it walks the window tree; such a search is tried again.
std::string FindMainWindow(pid_t pid) {
  const std::string search = "timeout 10 xdotool search --sync --all --pid " +
                             std::to_string(pid) + " --name " +
                             ShellQuote("^cycloid, Version 3.4.3$");
  for (int attempt = 0; attempt < 5; ++attempt) {
    const CommandResult found = RunCommand(search);
    if (found.exitCode == 0) return FirstLine(found.output);
    if (found.output.find("X Error") == std::string::npos) break;
  }
  return std::string();
}

struct WindowGeometry {
  int x = -1, y = -1, w = -1, h = -1;
};

WindowGeometry GeometryOf(const std::string& window) {
  const CommandResult info = RunCommand("xdotool getwindowgeometry " + window);
  WindowGeometry g;
  const std::size_t position = info.output.find("Position:");
  const std::size_t geometry = info.output.find("Geometry:");
  if (position != std::string::npos)
    std::sscanf(info.output.c_str() + position, "Position: %d,%d", &g.x, &g.y);
  if (geometry != std::string::npos)
    std::sscanf(info.output.c_str() + geometry, "Geometry: %dx%d", &g.w, &g.h);
  return g;
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ASSERT_FALSE(folder_.path().empty());
  }
  TempDir folder_;
};

TEST_F(RealWindowTest, WindowIsShownDrawnAndEndsOnEscape) {
  RunningProgram program(DIDOVAVUZ_PROGRAM, folder_.path());
  ASSERT_GT(program.pid(), 0);
  const std::string window = FindMainWindow(program.pid());
  ASSERT_FALSE(window.empty()) << "no window titled cycloid, Version 3.4.3";

  const WindowGeometry g = GeometryOf(window);
  EXPECT_EQ(g.w, 512);
  EXPECT_EQ(g.h, 335);

  // FLTK paints its grey background over the black root of Xvfb: the
  // window's part of the screenshot is light, not black.
  const std::string shot = folder_.File("screen.png");
  ASSERT_EQ(RunCommand("import -window root " + ShellQuote(shot)).exitCode, 0);
  const CommandResult mean = RunCommand(
      "convert " + ShellQuote(shot) + " -crop " + std::to_string(g.w) + "x" +
      std::to_string(g.h) + "+" + std::to_string(g.x) + "+" + std::to_string(g.y) +
      " +repage -format '%[fx:mean]' info:");
  ASSERT_EQ(mean.exitCode, 0) << mean.output;
  const double brightness = std::atof(mean.output.c_str());
  EXPECT_GT(brightness, 0.5) << mean.output;
  EXPECT_LT(brightness, 0.95) << mean.output;

  // Sent to the window itself, so the pointer's place does not matter. The
  // window may be gone before the key-up is sent, so xdotool's status is
  // not checked: the program's end is.
  RunCommand("xdotool key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(kExitWaitSeconds), 0);
}

TEST_F(RealWindowTest, ExitButtonEndsWithStatusZero) {
  RunningProgram program(DIDOVAVUZ_PROGRAM, folder_.path());
  ASSERT_GT(program.pid(), 0);
  const std::string window = FindMainWindow(program.pid());
  ASSERT_FALSE(window.empty()) << "no window titled cycloid, Version 3.4.3";

  // The middle of "exit" (400, 5, 100 by 25). The click is sent to the
  // window itself, so a window of another test lying on top cannot take it.
  const CommandResult click = RunCommand("xdotool mousemove --window " + window +
                                         " 450 17 click --window " + window + " 1");
  ASSERT_EQ(click.exitCode, 0) << click.output;
  EXPECT_EQ(program.WaitForExit(kExitWaitSeconds), 0);
}

// The desktop ties a window to its menu entry when the instance part of the
// window's WM_CLASS is the entry's StartupWMClass (FLTK capitalises the class
// part).
TEST_F(RealWindowTest, WindowClassIsTheDesktopEntrysStartupWMClass) {
  const std::string entry = ReadWholeFile(DIDOVAVUZ_SOURCE_DIR "/docs/example.didovavuz.Didovavuz.desktop");
  const std::string key = "\nStartupWMClass=";
  const std::size_t at = entry.find(key);
  ASSERT_NE(at, std::string::npos) << "the desktop entry names no window class";
  const std::string wmClass = FirstLine(entry.substr(at + key.size()));
  EXPECT_EQ(wmClass, "didovavuz");

  RunningProgram program(DIDOVAVUZ_PROGRAM, folder_.path());
  ASSERT_GT(program.pid(), 0);
  const std::string window = FindMainWindow(program.pid());
  ASSERT_FALSE(window.empty()) << "no window titled cycloid, Version 3.4.3";
  const CommandResult shown = RunCommand("xprop -id " + window + " WM_CLASS");
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  EXPECT_EQ(shown.output, "WM_CLASS(STRING) = \"" + wmClass + "\", \"Didovavuz\"\n");

  RunCommand("xdotool key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(kExitWaitSeconds), 0);
}

}  // namespace
