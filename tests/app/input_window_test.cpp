// The built program in a real window: clicks on "Catenary" and "DXF" change
// what the window shows. The program runs on an Xvfb server of this test's
// own, so that windows, pointer moves and screenshots of tests running at the
// same time cannot mix with these. Each check compares crops of screenshots
// taken before and after a click.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/tools/private_xvfb.h"
#include "tests/tools/running_program.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::RunningProgram;

using testing_support::CommandResult;
using testing_support::PrivateXvfb;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// Bounds of the waits below: 200 polls of 50 ms.
constexpr int kPolls = 200;
constexpr useconds_t kPollMicroseconds = 50 * 1000;

struct Crop {
  int x, y, w, h;  // window pixels
};

// The size labels left of their fields, the file name field and the preview.
const Crop kLabels = {0, 55, 50, 55};
const Crop kFileName = {220, 145, 280, 25};
const Crop kPreview = {110, 5, 280, 105};

// ImageMagick's name for a crop of a screenshot, e.g. 'shot.png[50x55+0+55]'.
std::string CropOf(const std::string& shot, const Crop& crop) {
  return ShellQuote(shot + "[" + std::to_string(crop.w) + "x" + std::to_string(crop.h) + "+" +
                    std::to_string(crop.x) + "+" + std::to_string(crop.y) + "]");
}

class InputWindow : public ::testing::Test {
 protected:
  std::string Run(const std::string& command) {
    const CommandResult result = RunCommand("DISPLAY=" + display_ + " " + command);
    lastExit_ = result.exitCode;
    return result.output;
  }

  std::string Shot(const std::string& name) {
    const std::string path = folder_.File(name + ".png");
    Run("import -window " + window_ + " " + ShellQuote(path));
    return lastExit_ == 0 ? path : "";
  }

  // Pixels that differ between the same crop of two screenshots; -1 when
  // ImageMagick could not compare them.
  long Difference(const std::string& a, const std::string& b, const Crop& crop) {
    const std::string out =
        Run("compare -metric AE " + CropOf(a, crop) + " " + CropOf(b, crop) + " null:");
    if (lastExit_ != 0 && lastExit_ != 1) return -1;  // 1: they differ
    return std::atol(out.c_str());
  }

  // Colours in a crop: a drawn label or curve shows more than one.
  long Colours(const std::string& shot, const Crop& crop) {
    return std::atol(Run("convert " + CropOf(shot, crop) + " -format %k info:").c_str());
  }

  // Screenshots until the crop differs from `before`, at most kPolls times;
  // returns the last screenshot.
  std::string ShotOnceChanged(const std::string& before, const Crop& crop,
                              const std::string& name) {
    std::string shot;
    for (int poll = 0; poll < kPolls; ++poll) {
      shot = Shot(name);
      if (!shot.empty() && Difference(before, shot, crop) > 0) break;
      usleep(kPollMicroseconds);
    }
    return shot;
  }

  void Click(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    Run("timeout 10 xdotool mousemove --sync --window " + window_ + " " + at);
    ASSERT_EQ(lastExit_, 0);
    Run("xdotool click 1");
    ASSERT_EQ(lastExit_, 0);
  }

  TempDir folder_;
  PrivateXvfb server_;
  std::string display_;
  std::string window_;
  int lastExit_ = -1;
};

TEST_F(InputWindow, CatenaryAndDxfClicksChangeLabelsFileNameAndPreview) {
  ASSERT_FALSE(folder_.path().empty());
  display_ = server_.display();
  ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
  RunningProgram program(DIDOVAVUZ_PROGRAM, folder_.path(), {"DISPLAY=" + display_});
  ASSERT_GT(program.pid(), 0);
  const std::string found =
      Run("timeout 10 xdotool search --sync --pid " + std::to_string(program.pid()) +
          " --name " + ShellQuote("^cycloid, Version 3.4.3$"));
  ASSERT_EQ(lastExit_, 0) << found;
  window_ = found.substr(0, found.find('\n'));

  // Wait until the window is painted: the labels show as text, not a plain box.
  std::string start;
  for (int poll = 0; poll < kPolls; ++poll) {
    start = Shot("start");
    if (!start.empty() && Colours(start, kLabels) > 1 && Colours(start, kPreview) > 1) break;
    usleep(kPollMicroseconds);
  }
  ASSERT_GT(Colours(start, kLabels), 1) << "the window was never drawn";
  ASSERT_GT(Colours(start, kPreview), 1) << "the preview draws no curve";

  // "Catenary" at 200, 115, 90 by 25: its label, right of the check box.
  Click(245, 127);
  const std::string catenary = ShotOnceChanged(start, kLabels, "catenary");
  EXPECT_GT(Difference(start, catenary, kLabels), 0) << "Width/Height became Length/Depth";
  EXPECT_GT(Difference(start, catenary, kFileName), 0) << "the name begins with catenary";
  EXPECT_GT(Difference(start, catenary, kPreview), 0) << "a catenary replaces the arch";

  // "DXF" at 400, 205, 50 by 25: only the file name's extension changes.
  Click(425, 217);
  const std::string dxf = ShotOnceChanged(catenary, kFileName, "dxf");
  EXPECT_GT(Difference(catenary, dxf, kFileName), 0) << "the name ends in .dxf";
  EXPECT_EQ(Difference(catenary, dxf, kLabels), 0);
  EXPECT_EQ(Difference(catenary, dxf, kPreview), 0) << "the format does not change the curve";
}

}  // namespace
