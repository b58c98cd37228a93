// The preferences file as FLTK 1.3 writes it, read and written back by the
// plain reader and writer: entries unknown to this program are kept as
// stored, long values go on "+" lines as FLTK splits them.
#include "output/preferences_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/test_support.h"

namespace {

// A file as FLTK writes it: a long value split after 60 bytes, an escaped
// line end, a bare name, an empty group, and a group below another.
const char kFltkFile[] =
    "; FLTK preferences file format 1.0\n"
    "; vendor: didovavuz\n"
    "; application: didovavuz\n"
    "\n"
    "[.]\n"
    "\n"
    "lastFolder:/home/a/0123456789012345678901234567890123456789012345678901\n"
    "+23456789\\nend\n"
    "flag\n"
    "\n"
    "[./printers]\n"
    "\n"
    "\n"
    "[./printers/office]\n"
    "\n"
    "x:251.25\n"
    "y:178.5\n";

TEST(PreferencesFile, ReadsFltksFileAndWritesItBackUnchanged) {
  const Preferences prefs = ParsePreferences(kFltkFile);
  ASSERT_EQ(prefs.groups.size(), 3u);
  const PreferenceEntry* folder = FindPreference(prefs, ".", "lastFolder");
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->value,
            "/home/a/012345678901234567890123456789012345678901234567890123456789\\nend");
  EXPECT_FALSE(prefs.groups[0].entries[1].hasValue);
  EXPECT_EQ(FindPreference(prefs, "./printers/office", "x")->value, "251.25");
  EXPECT_EQ(FindPreference(prefs, "./printers/office", "z"), nullptr);
  EXPECT_EQ(PreferencesText(prefs), kFltkFile);
}

TEST(PreferencesFile, SettingKeepsEveryOtherEntryAndSavesSafely) {
  testing_support::TempDir dir;
  const std::string path = dir.File(".fltk/didovavuz/didovavuz.prefs");
  Preferences prefs = ParsePreferences(kFltkFile);
  SetPreference(&prefs, "./printers/office", "x", "250");
  SetPreference(&prefs, "./printers/home", "y", "180");
  ASSERT_TRUE(Written(WritePreferences(path, prefs)));
  Preferences read;
  std::string failure;
  ASSERT_TRUE(ReadPreferences(path, &read, &failure)) << failure;
  EXPECT_EQ(PreferencesText(read), PreferencesText(prefs));
  EXPECT_EQ(FindPreference(read, "./printers/office", "x")->value, "250");
  EXPECT_EQ(FindPreference(read, "./printers/office", "y")->value, "178.5");
  EXPECT_EQ(FindPreference(read, "./printers/home", "y")->value, "180");
  EXPECT_EQ(testing_support::ReadWholeFile(path).find('\r'), std::string::npos)
      << "plain LF line ends, as FLTK writes";
  EXPECT_TRUE(ReadPreferences(dir.File("none.prefs"), &read, &failure));
  EXPECT_TRUE(read.groups.empty());
}

}  // namespace
