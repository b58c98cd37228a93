// The preferences file as FLTK 1.3 writes it, read and written back by the
// plain reader and writer: entries unknown to this program are kept as
// stored, long values go on "+" lines as FLTK splits them. Hostile files
// (groups FLTK misreads, random bytes, 150,000 groups, a FIFO, a device, a
// huge file) do no harm, and updates from processes at once are merged.
#include "output/preferences_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/child_process.h"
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

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunInChild;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

const char kHeader[] =
    "; FLTK preferences file format 1.0\n; vendor: didovavuz\n; application: didovavuz\n";

std::string GroupPaths(const Preferences& prefs) {
  std::string paths;
  for (const PreferenceGroup& group : prefs.groups) paths += "[" + group.path + "]";
  return paths;
}

// What FLTK's reader would misread is skipped and counted; what it reads is
// kept; and what is written back reads again as written, with nothing to
// skip, however the file began.
TEST(PreferencesFile, WhatFltkWouldMisreadIsSkippedAndTheRestKept) {
  const struct {
    const char* what;
    std::string body;  // after the header
    std::string groups;
    std::size_t skipped;
  } cases[] = {
      {"a group not under ./, with its entries", "[printers/office]\nx:251.25\ny:178.5\n", "", 3},
      {"such a group between two good ones",
       "[./a]\nk:1\n[printers]\nk:2\n[./b]\nk:3\n", "[./a][./b]", 2},
      {"a group ./ without a name", "[./]\nk:1\n", "", 2},
      {"a group .x", "[.x]\n", "", 1},
      {"an empty name between slashes", "[./a//b]\n", "", 1},
      {"a NUL in an entry", std::string("[./a]\nk:v\0w\nj:1\n", 16), "[./a]", 1},
      {"a control byte in a group's name, and its entry", "[./a\x01]\nk:v\n[./b]\n", "[./b]", 2},
      {"a + line that continues nothing", "[./a]\n+more\n", "[./a]", 1},
      {"a + line after a name without a value", "[./a]\n; note\n+more\n", "[./a]", 1},
      {"entries before any group, in the top group", "k:v\n[./a]\n", "[.][./a]", 0},
      {"a tab, a colon and UTF-8 in a value", "[./a]\nk:a\tb:c \xc3\xa4\n", "[./a]", 0},
      {"a line longer than FLTK reads at once", "[./a]\nk:" + std::string(3000, 'v') + "\n",
       "[./a]", 0},
      {"CR LF line ends", "[./a]\r\nk:v\r\n", "[./a]", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Preferences prefs = ParsePreferences(kHeader + c.body);
    EXPECT_EQ(GroupPaths(prefs), c.groups);
    EXPECT_EQ(prefs.skipped.count, c.skipped);
    const std::string written = PreferencesText(prefs);
    const Preferences again = ParsePreferences(written);
    EXPECT_EQ(again.skipped.count, 0u);
    EXPECT_EQ(PreferencesText(again), written);
  }
  const Preferences prefs = ParsePreferences(std::string(kHeader) + "\n[printers/office]\nx:251\n");
  EXPECT_EQ(SkippedLinesNote(prefs, "/h/p.prefs"),
            "Skipped 2 lines of '/h/p.prefs' that are not FLTK preferences, from line 5: "
            "'[printers/office]'");
  const Preferences garbage = ParsePreferences(std::string(kHeader) + "\x01" + std::string(200, 'z'));
  EXPECT_EQ(SkippedLinesNote(garbage, "p"),
            "Skipped 1 line of 'p' that is not FLTK preferences, from line 4: '?" +
                std::string(79, 'z') + "...'");
  EXPECT_EQ(SkippedLinesNote(ParsePreferences(kFltkFile), "p"), "");
}

// 200 kB of random bytes: read without harm; written back, they read again
// as written and every group is one FLTK finds.
TEST(PreferencesFile, RandomBytesReadWithoutHarm) {
  std::mt19937 random(20261219);
  for (int file = 0; file < 20; ++file) {
    std::string bytes(200 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Some with the shape of the file: line ends, groups and entries.
    for (std::size_t i = 0; file % 2 == 1 && i < bytes.size(); i += 1 + random() % 40)
      bytes[i] = "\n[:+"[random() % 4];
    const Preferences prefs = ParsePreferences(bytes);
    for (const PreferenceGroup& group : prefs.groups)
      EXPECT_TRUE(group.path == "." || group.path.rfind("./", 0) == 0) << group.path;
    const std::string written = PreferencesText(prefs);
    EXPECT_EQ(PreferencesText(ParsePreferences(written)), written) << "file " << file;
  }
}

// 150,000 profiles, 1.7 MB: every one is found (a reader quadratic in the
// groups took 10 s a read; scripts/bench measures it).
TEST(PreferencesFile, AFileOfManyGroupsIsReadWhole) {
  std::string text = kHeader;
  for (int i = 0; i < 150000; ++i)
    text += "\n[./printers/p" + std::to_string(i) + "]\n\nx:250\ny:180\n";
  ASSERT_GT(text.size(), 1700000u);
  const Preferences prefs = ParsePreferences(text);
  EXPECT_EQ(prefs.groups.size(), 150000u);
  EXPECT_EQ(FindPreference(prefs, "./printers/p149999", "y")->value, "180");
  EXPECT_EQ(PreferencesText(prefs), "; FLTK preferences file format 1.0\n; vendor: didovavuz\n"
                                    "; application: didovavuz\n\n[.]\n\n" + text.substr(sizeof kHeader - 1));
}

// What is not a file of preferences is not read (a FIFO would block every
// read, a device or a huge file fill the memory) and not written over.
TEST(PreferencesFile, AFifoADeviceAFolderAndAHugeFileAreRefused) {
  TempDir dir;
  const std::string fifo = dir.File("fifo.prefs");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir.File("zero.prefs");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string huge = dir.File("huge.prefs");
  ASSERT_EQ(testing_support::RunCommand("truncate -s 9M " + testing_support::ShellQuote(huge)).exitCode, 0);
  const std::string folder = dir.File("folder.prefs");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const struct {
    std::string path;
    std::string failure;
  } cases[] = {
      {fifo, "Can't read the preferences '" + fifo + "': it is not a regular file"},
      {zero, "Can't read the preferences '" + zero + "': it is not a regular file"},
      {folder, "Can't read the preferences '" + folder + "': it is not a regular file"},
      {huge, "Can't read the preferences '" + huge + "': it is larger than 8388608 bytes"},
  };
  for (const auto& c : cases) {
    const auto read = RunInChild([&] {
      Preferences prefs;
      std::string failure;
      return ReadPreferences(c.path, &prefs, &failure) ? std::string("read") : failure;
    });
    EXPECT_TRUE(read.returned) << c.path << ": " << read.text;
    EXPECT_EQ(read.text, c.failure);
    // A writer is never aimed at a device of the system's, even through a link.
    if (c.path == zero) continue;
    const auto update = RunInChild([&] {
      return StatusText(UpdatePreferences(c.path, [](Preferences* prefs) {
        SetPreference(prefs, ".", "k", "v");
      }));
    });
    EXPECT_EQ(update.text, c.failure);
  }
  struct stat info;
  EXPECT_TRUE(stat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
  EXPECT_EQ(std::filesystem::file_size(huge), 9u << 20);
}

// Updates from many processes at once are merged under the lock: none is
// lost, and the entries each update does not touch stay.
TEST(PreferencesFile, ConcurrentUpdatesAreMergedAndNoneIsLost) {
  TempDir home;
  const std::string path = home.File(".fltk/didovavuz/didovavuz.prefs");
  ASSERT_TRUE(Written(UpdatePreferences(path, [](Preferences* prefs) {
    SetPreference(prefs, ".", "lastFolder", "/kept");
  })));
  constexpr int kWriters = 4, kEach = 100;
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      for (int i = 0; i < kEach; ++i) {
        const FileResult result = UpdatePreferences(path, [&](Preferences* prefs) {
          SetPreference(prefs, "./printers/w" + std::to_string(w) + "-" + std::to_string(i), "x",
                        "250");
        });
        if (!Written(result)) _exit(1);
      }
      _exit(0);
    }
    writers.push_back(child);
  }
  for (pid_t child : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Preferences prefs;
  std::string failure;
  ASSERT_TRUE(ReadPreferences(path, &prefs, &failure)) << failure;
  EXPECT_EQ(prefs.groups.size(), 1u + kWriters * kEach) << "every update's group";
  EXPECT_EQ(FindPreference(prefs, ".", "lastFolder")->value, "/kept");
}

TEST(PreferencesFile, TextsAreEscapedAsFltkEscapesThem) {
  const struct {
    const char* what;
    std::string text, stored;
  } cases[] = {
      {"plain", "/home/a/out", "/home/a/out"},
      {"a backslash", "a\\b", "a\\\\b"},
      {"line ends", "a\nb\rc", "a\\nb\\rc"},
      {"a control byte and DEL", std::string("\x01\x7f", 2), "\\001\\177"},
      {"a NUL", std::string("a\0b", 3), "a\\000b"},
      {"UTF-8, as FLTK's signed bytes", "\xc3\xa4", "\\303\\244"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FltkEscaped(c.text), c.stored) << c.what;
    EXPECT_EQ(FltkUnescaped(c.stored), c.text) << c.what;
  }
  // Broken escapes, as a hand or another program may leave them: the
  // backslash and the byte after it are dropped, nothing is read past the end.
  EXPECT_EQ(FltkUnescaped("a\\"), "a");
  EXPECT_EQ(FltkUnescaped("a\\qb"), "ab");
  EXPECT_EQ(FltkUnescaped("a\\12"), "a2");
  EXPECT_EQ(FltkUnescaped("\\400"), "00") << "not a byte";
}

}  // namespace
