// Printer profiles under a private HOME: what the command line stores, the
// window's Fl_Preferences reads, and what Fl_Preferences wrote, the command
// line reads; every other entry of the file survives.
#include <FL/Fl_Preferences.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/remembered_folder.h"
#include "output/preferences_file.h"
#include "request/printer_profiles.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// Each test gets a fresh fixture, so its own HOME: a profile stored by one test is not there for
// the next.
class PrinterProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    // Set for this process, so that RememberFolder, PreferencesPath and Fl_Preferences called here
    // meet the file that Cli's program uses.
    setenv("HOME", home_.path().c_str(), 1);
  }
  // Runs in home_, so a relative output such as t.pdf lands there. The arguments go to the shell
  // unquoted, to be split into words.
  testing_support::CommandResult Cli(const std::string& arguments) {
    return RunCommand("cd " + ShellQuote(home_.path()) + " && HOME=" + ShellQuote(home_.path()) +
                      " " + ShellQuote(DIDOVAVUZ_CLI) + " " + arguments);
  }
  TempDir home_;
};

TEST_F(PrinterProfileTest, TheWindowReadsWhatTheCommandLineStoredAndKeepsItsFolder) {
  // A folder name longer than one line of the file, with a line end that
  // FLTK escapes.
  const std::string folder = home_.File(std::string(70, 'f') + "\nend");
  // The folder must exist, as RememberedFolder gives the current folder in place of a missing one.
  ASSERT_EQ(RunCommand("mkdir -p " + ShellQuote(folder)).exitCode, 0);
  // Stored before the first Cli call, so that both saves have a foreign entry to keep.
  RememberFolder(folder);
  const auto saved = Cli("--save-printer office --printer-x 251.25 --printer-y 178.5");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  EXPECT_EQ(saved.output, "Saved printer 'office': x 251.25 mm, y 178.5 mm, in " + PreferencesPath() +
                              "\n");
  EXPECT_EQ(Cli("--save-printer home --printer-x 249 --printer-y 180").exitCode, 0);

  // Opened only after both saves, since Fl_Preferences reads the file when it is constructed.
  Fl_Preferences preferences(Fl_Preferences::USER, "didovavuz", "didovavuz");
  Fl_Preferences office(preferences, "printers/office");
  double x = 0, y = 0;
  office.get("x", x, 0.0);
  office.get("y", y, 0.0);
  EXPECT_EQ(x, 251.25);
  EXPECT_EQ(y, 178.5);
  Fl_Preferences printers(preferences, "printers");
  EXPECT_EQ(printers.groups(), 2);
  EXPECT_EQ(RememberedFolder(), folder) << "the window's own entry is kept";

  // The factors are nominal over measured length: 250 / 251.25 = 0.9950 and 180 / 178.5 = 1.0084.
  const auto used = Cli("cycloid --printer office -o t.pdf");
  ASSERT_EQ(used.exitCode, 0) << used.output;
  EXPECT_NE(RunCommand("pdftotext " + ShellQuote(home_.File("t.pdf")) + " -").output.find(
                "Printer correction x 0.9950, y 1.0084 (printer office)"),
            std::string::npos);
}

TEST_F(PrinterProfileTest, TheCommandLineReadsWhatFlPreferencesWrote) {
  {
    // The block's end destroys these objects, which writes the file before LoadPrinterProfile
    // reads it.
    Fl_Preferences preferences(Fl_Preferences::USER, "didovavuz", "didovavuz");
    Fl_Preferences lab(preferences, "printers/lab");
    // Both values are the ends of their accepted ranges, 262.5 the largest x and 171 the smallest
    // y.
    lab.set("x", "262.5");
    lab.set("y", "171");
    preferences.set("lastFolder", "/tmp");
  }
  PrinterCorrection correction;
  EXPECT_EQ(LoadPrinterProfile(PreferencesPath(), "lab", &correction), "");
  EXPECT_EQ(correction.measuredX, 262.5);
  EXPECT_EQ(correction.measuredY, 171);
  EXPECT_EQ(correction.profile, "lab");
  const auto missing = Cli("cycloid --printer other");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.output,
            "didovavuz-cli: No printer profile 'other' in " + PreferencesPath() + "\n");
}

}  // namespace
