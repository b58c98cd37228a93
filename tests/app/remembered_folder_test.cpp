// The folder written to last, kept in the user's FLTK preferences: each test
// points HOME at a folder of its own first.
#include "app/remembered_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/main_window.h"
#include "tests/tools/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FileExists;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Preferences go to home_ and the folders to remember lie in folders_, so nothing a test creates
// there can be mistaken for a preferences entry.
class RememberedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    // Must come before the first call that opens the preferences, or the user's own would be read
    // and changed.
    setenv("HOME", home_.path().c_str(), 1);
  }
  std::string PreferencesFile() const { return home_.File(".fltk/didovavuz/didovavuz.prefs"); }
  TempDir home_;
  TempDir folders_;
};

TEST_F(RememberedFolderTest, FirstTheCurrentFolderAndReadingWritesNothing) {
  EXPECT_EQ(RememberedFolder(), fs::current_path().string());
  EXPECT_FALSE(FileExists(home_.File(".fltk"))) << "only writing creates the preferences";
}

TEST_F(RememberedFolderTest, AnyFolderNameReadsBackUnchanged) {
  // The cases share one HOME, so each RememberFolder call also has to replace the name kept by the
  // case before.
  const struct {
    const char* what;
    const char* name;
  } cases[] = {
      {"plain", "out"},
      {"blanks", "my templates"},
      {"a line end, a tab and backslashes", "two\nlines\there\\and\\\\"},
      {"UTF-8 and a colon", "Schablonen f\xc3\xbcr: B\xc3\xb6gen"},
      {"a trailing slash, as the chooser may give it", "slash/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = folders_.File(c.name);
    // Without the folder on disk, RememberedFolder would answer with the current folder and the
    // comparison would fail.
    ASSERT_TRUE(fs::create_directories(folder));
    RememberFolder(folder);
    EXPECT_EQ(RememberedFolder(), folder);
  }
  // The reads above ran in the same process, so the file itself is checked too.
  EXPECT_TRUE(FileExists(PreferencesFile())) << "kept on disk for the next run";
}

TEST_F(RememberedFolderTest, AFolderRemovedSinceGivesTheCurrentFolder) {
  const std::string folder = folders_.File("gone");
  ASSERT_TRUE(fs::create_directory(folder));
  RememberFolder(folder);
  // Shows that the folder was kept, so the fallback below can only come from its removal.
  ASSERT_EQ(RememberedFolder(), folder);
  fs::remove(folder);
  EXPECT_EQ(RememberedFolder(), fs::current_path().string());
}

// Works for root too: no permission is involved, the preferences folder
// simply cannot be made where a file lies.
TEST_F(RememberedFolderTest, AnUnwritablePreferencesFolderKeepsNothingAndHarmsNothing) {
  // Takes the name of the folder that the preferences file needs above it.
  WriteWholeFile(home_.File(".fltk"), "a file, not a folder");
  RememberFolder(folders_.path());
  EXPECT_EQ(RememberedFolder(), fs::current_path().string());
  EXPECT_EQ(testing_support::ReadWholeFile(home_.File(".fltk")), "a file, not a folder");
}

TEST_F(RememberedFolderTest, TheWindowStartsAtTheRememberedFolder) {
  // Comes before BuildMainWindow, which leaves the remembered folder in appState.outputFolder.
  RememberFolder(folders_.path());
  BuildMainWindow();
  EXPECT_EQ(appState.outputFolder, folders_.path());
}

}  // namespace
