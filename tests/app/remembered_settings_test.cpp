// The window's remembered settings go through the one reader and writer of
// the preferences (output/preferences_file.h), under a HOME of each test's
// own: what FLTK's Fl_Preferences wrote reads back, and FLTK reads what the
// window writes; the real window starts on hostile preferences (groups that
// crashed FLTK's reader, random bytes, a FIFO, a device, 150,000 groups, a
// huge file) and leaves them as they were; a thousand saves from two command
// lines beside the window's own writes lose nothing; and the profile choice
// shows what the command line stored while the window was open.
#include "app/remembered_settings.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Preferences.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/printer_panel.h"
#include "app/workshop_widgets.h"
#include "app/workshop_window.h"
#include "output/preferences_file.h"
#include "request/printer_profiles.h"
#include "tests/app/workshop_jobs_end.h"
#include "tests/tools/running_program.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::CommandResult;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::RunningProgram;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

class RememberedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    setenv("HOME", home_.path().c_str(), 1);
    std::filesystem::create_directories(home_.File(".fltk/didovavuz"));
  }
  std::string Prefs() const { return home_.File(".fltk/didovavuz/didovavuz.prefs"); }
  TempDir home_;
};

const struct {
  const char* what;
  std::string text;
} kTexts[] = {
    {"plain", "/home/maker/templates"},
    {"blanks, a colon, a tab", "my arches: \tkiln"},
    {"line ends and backslashes", "two\nlines\r\\and\\\\"},
    {"UTF-8", "Schablonen f\xc3\xbcr B\xc3\xb6gen"},
    {"longer than one line of the file", std::string(150, 'f') + "/end"},
    {"empty", ""},
};

// FLTK is the reader and writer the file's format is FLTK's for: every text
// and number it stores, the window reads, and the other way round.
TEST_F(RememberedSettingsTest, FltkAndTheWindowReadWhatTheOtherWrote) {
  for (const auto& c : kTexts) {
    SCOPED_TRACE(c.what);
    {
      Fl_Preferences fltk(Fl_Preferences::USER, "didovavuz", "didovavuz");
      fltk.set("fromFltk", c.text.c_str());
      fltk.set("numberFromFltk", 0.125);
    }
    EXPECT_EQ(RememberedText("fromFltk"), c.text);
    EXPECT_EQ(RememberedNumber("numberFromFltk", 0), 0.125);
    RememberText("fromWindow", c.text);
    RememberNumber("numberFromWindow", 251.25);
    Fl_Preferences fltk(Fl_Preferences::USER, "didovavuz", "didovavuz");
    char* read = nullptr;
    fltk.get("fromWindow", read, "none");
    EXPECT_EQ(std::string(read), c.text);
    std::free(read);
    double number = 0;
    fltk.get("numberFromWindow", number, 0.0);
    EXPECT_EQ(number, 251.25);
  }
  EXPECT_EQ(RememberedNumber("numberFromWindow", 7), 251.25);
  RememberText("notANumber", "12abc");
  EXPECT_EQ(RememberedNumber("notANumber", 7), 7) << "a text that is no number gives the fallback";
  EXPECT_EQ(RememberedText("neverKept"), "");
}

// The window's id on the display, once it shows; "" when none shows.
std::string WindowOf(pid_t pid) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const CommandResult found = RunCommand("timeout 30 xdotool search --sync --all --pid " +
                                           std::to_string(pid) + " --name Version");
    if (found.exitCode == 0) return found.output.substr(0, found.output.find('\n'));
    if (found.output.find("X Error") == std::string::npos) break;
  }
  return std::string();
}

// Each file the window once crashed on, or could hang or fill its memory
// with, at the preferences' path: the window starts, ends on Escape, and
// leaves the file as it was (it only reads at start). The device is a
// zero device of the test's own behind a link, so that no writer could ever
// reach one of the system's.
TEST_F(RememberedSettingsTest, TheWindowStartsOnHostilePreferencesAndLeavesThemAlone) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  std::mt19937 random(37);
  std::string randomBytes(200 * 1024, '\0');
  for (char& c : randomBytes) c = static_cast<char>(random());
  std::string manyGroups =
      "; FLTK preferences file format 1.0\n; vendor: didovavuz\n; application: didovavuz\n";
  for (int i = 0; i < 150000; ++i)
    manyGroups += "\n[./printers/p" + std::to_string(i) + "]\n\nx:250\ny:180\n";
  enum Make { Text, Fifo, DeviceLink, Huge };
  const struct {
    const char* what;
    Make make;
    std::string text;
  } cases[] = {
      {"a group not under ./", Text,
       "; FLTK preferences file format 1.0\n; vendor: didovavuz\n; application: didovavuz\n\n"
       "[printers/office]\n\nx:251\ny:178\nprinterProfile:office\n"},
      {"200 kB of random bytes", Text, randomBytes},
      {"150,000 groups, 1.7 MB", Text, manyGroups},
      {"a FIFO", Fifo, ""},
      {"a link to a zero device", DeviceLink, ""},
      {"9 MB", Huge, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Prefs());
    switch (c.make) {
      case Text:
        WriteWholeFile(Prefs(), c.text);
        break;
      case Fifo:
        ASSERT_EQ(mkfifo(Prefs().c_str(), 0600), 0);
        break;
      case DeviceLink: {
        const std::string zero = home_.File("zero");
        if (!std::filesystem::exists(zero) &&
            mknod(zero.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) {
          std::printf("skipped \"%s\": no device node can be made here\n", c.what);
          continue;
        }
        ASSERT_EQ(symlink(zero.c_str(), Prefs().c_str()), 0);
        break;
      }
      case Huge:
        WriteWholeFile(Prefs(), "");
        ASSERT_EQ(truncate(Prefs().c_str(), 9 << 20), 0);
        break;
    }
    const std::string before = c.make == Text ? ReadWholeFile(Prefs()) : "";
    RunningProgram program(DIDOVAVUZ_PROGRAM, home_.path(), {"HOME=" + home_.path()});
    ASSERT_GT(program.pid(), 0);
    const std::string window = WindowOf(program.pid());
    ASSERT_FALSE(window.empty()) << "no window: the program ended or hung";
    RunCommand("xdotool key --window " + window + " Escape");
    EXPECT_EQ(program.WaitForExit(30), 0);
    struct stat info;
    ASSERT_EQ(lstat(Prefs().c_str(), &info), 0);
    const bool unchanged = c.make == Text   ? ReadWholeFile(Prefs()) == before
                           : c.make == Fifo ? S_ISFIFO(info.st_mode)
                           : c.make == Huge ? info.st_size == 9 << 20
                                            : S_ISLNK(info.st_mode);
    EXPECT_TRUE(unchanged);
  }
}

// A batch of `count` profile saves named prefix-N, run as its own process.
std::string SaveBatch(const std::string& folder, const std::string& prefix, int count) {
  std::string jobs;
  for (int i = 0; i < count; ++i)
    jobs += "--save-printer " + prefix + std::to_string(i) + " --printer-x 250 --printer-y 180\n";
  const std::string path = folder + "/" + prefix + ".txt";
  WriteWholeFile(path, jobs);
  return path;
}

// 1,000 profiles saved by two command lines at once while the window keeps
// its own settings: every profile and every setting is there at the end.
TEST_F(RememberedSettingsTest, AThousandSavesBesideTheWindowsOwnLoseNothing) {
  constexpr int kEach = 500, kWindowWrites = 200;
  TempDir jobs;
  std::vector<pid_t> lines;
  for (const char* prefix : {"a", "b"}) {
    const std::string batch = SaveBatch(jobs.path(), prefix, kEach);
    const pid_t child = fork();
    if (child == 0) {
      execl(DIDOVAVUZ_CLI, DIDOVAVUZ_CLI, "-q", "--batch", batch.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    lines.push_back(child);
  }
  for (int i = 0; i < kWindowWrites; ++i)
    RememberNumber(("setting" + std::to_string(i)).c_str(), i);
  for (pid_t child : lines) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  std::vector<std::string> names;
  ASSERT_EQ(StoredPrinterProfiles(Prefs(), &names), "");
  EXPECT_EQ(names.size(), 2u * kEach) << "profiles kept of " << 2 * kEach;
  int settings = 0;
  for (int i = 0; i < kWindowWrites; ++i)
    settings += RememberedNumber(("setting" + std::to_string(i)).c_str(), -1) == i;
  EXPECT_EQ(settings, kWindowWrites) << "the window's settings kept";
}

std::vector<std::string> ChoiceItems() {
  std::vector<std::string> items;
  const Fl_Choice* choice = printerWidgets.profileChoice;
  for (int i = 1; i < choice->size() - 1; ++i) items.push_back(choice->text(i));
  return items;
}

// A profile the command line stores while the workshop window is open is
// listed when the window is shown again or the choice is used, without an
// Add or Remove in the window.
TEST_F(RememberedSettingsTest, TheProfileChoiceShowsWhatTheCommandLineStoredMeanwhile) {
  BuildMainWindow();
  mainWidgets.mainWindow->show();
  OnMoreButton(nullptr, nullptr);
  Fl::check();
  EXPECT_TRUE(ChoiceItems().empty());
  const auto save = [&](const char* name) {
    return RunCommand("HOME=" + ShellQuote(home_.path()) + " " + ShellQuote(DIDOVAVUZ_CLI) +
                      " -q --save-printer " + name + " --printer-x 250 --printer-y 180")
        .exitCode;
  };
  ASSERT_EQ(save("office"), 0);
  workshopWidgets.window->hide();
  workshopWidgets.window->show();
  Fl::check();
  EXPECT_EQ(ChoiceItems(), std::vector<std::string>{"office"}) << "shown again";
  ASSERT_EQ(save("lab"), 0);
  Fl::e_keysym = FL_Down;
  printerWidgets.profileChoice->handle(FL_KEYBOARD);
  EXPECT_EQ(ChoiceItems(), (std::vector<std::string>{"lab", "office"})) << "a key on the choice";
  workshopWidgets.window->hide();
  mainWidgets.mainWindow->hide();
}

}  // namespace
