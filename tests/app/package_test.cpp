// The Debian package as scripts/build-package makes it (`make package`; the
// package_build test makes it first): lintian, appstreamcli and
// desktop-file-validate accept it; it holds every file a user needs, its
// programs stripped, its Depends from the shared libraries and a
// machine-readable MIT copyright file; and unpacked with dpkg-deb -x into a
// scratch root, its window program starts from there on an Xvfb server of
// this test's own, carries its window class, and its help link opens the help
// page of that root; its command-line program, where this tree builds one,
// answers --version.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/private_xvfb.h"
#include "tests/tools/running_program.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::RunningProgram;

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::FileExists;
using testing_support::PrivateXvfb;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

constexpr bool kHasCli = DIDOVAVUZ_HAS_CLI;
// Every wait polls in steps of kPollMs up to its bound; the bounds only end a
// test whose program hangs.
constexpr int kPollMs = 50;
constexpr int kWaitSeconds = 10;

// The one .deb in the package folder, or "" when there is not exactly one.
std::string PackageFile() {
  std::vector<std::string> found;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(DIDOVAVUZ_PACKAGE_DIR, ignored)) {
    if (entry.path().extension() == ".deb") found.push_back(entry.path().string());
  }
  return found.size() == 1 ? found[0] : std::string();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trimmed(const std::string& text) {
  const std::size_t end = text.find_last_not_of(" \n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The package unpacked into root() of a scratch folder.
class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    deb_ = PackageFile();
    ASSERT_FALSE(deb_.empty()) << "no single package in " << DIDOVAVUZ_PACKAGE_DIR;
    ASSERT_FALSE(scratch_.path().empty());
    const CommandResult unpacked =
        RunCommand("dpkg-deb -x " + ShellQuote(deb_) + " " + ShellQuote(root()));
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  }
  std::string root() const { return scratch_.File("root"); }
  std::string Field(const std::string& name) const {
    return Trimmed(RunCommand("dpkg-deb -f " + ShellQuote(deb_) + " " + name).output);
  }
  std::string deb_;
  TempDir scratch_;
};

TEST_F(PackageTest, LintianFindsNoErrorAndNoWarning) {
  const CommandResult lintian = RunCommand("lintian --allow-root --display-info " + ShellQuote(deb_));
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
  for (const std::string& line : Lines(lintian.output)) {
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
  }
  // For the log: the infos that stay (cmake/packaging.cmake says why).
  std::cout << lintian.output;
}

TEST_F(PackageTest, DesktopEntryAndMetainfoPassTheirValidators) {
  const std::string entry = root() + "/usr/share/applications/example.didovavuz.Didovavuz.desktop";
  const CommandResult desktop = RunCommand("desktop-file-validate " + ShellQuote(entry));
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
  EXPECT_EQ(desktop.output, "") << "not even a hint";

  // The tree as installed: the metainfo, and the desktop entry it launches,
  // named by the component's reverse domain id. Infos and pedantic notes may
  // stay (the "example" domain is no TLD appstream knows), no warning.
  const CommandResult appstream =
      RunCommand("appstreamcli validate-tree --no-net " + ShellQuote(root()));
  EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
  EXPECT_NE(appstream.output.find("Validation was successful"), std::string::npos)
      << appstream.output;
  for (const std::string& line : Lines(appstream.output)) {
    EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  }
}

TEST_F(PackageTest, ControlFieldsAndDependsFromTheSharedLibraries) {
  EXPECT_EQ(Field("Package"), "didovavuz");
  EXPECT_EQ(Field("Version"), DIDOVAVUZ_VERSION);
  EXPECT_EQ(Field("Architecture"), Trimmed(RunCommand("dpkg --print-architecture").output));
  const std::string depends = Field("Depends");
  for (const char* library :
       {"libc6 (>= ", "libfltk1.3 (>= ", "libstdc++6 (>= ", "fonts-dejavu-core"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
  }

  // The changelog's latest entry is this version.
  const std::string changelog = scratch_.File("changelog");
  ASSERT_EQ(RunCommand("zcat " + ShellQuote(root() + "/usr/share/doc/didovavuz/changelog.gz") +
                       " > " + ShellQuote(changelog)).exitCode, 0);
  EXPECT_EQ(Trimmed(RunCommand("dpkg-parsechangelog -l " + ShellQuote(changelog) +
                               " -S Version").output),
            DIDOVAVUZ_VERSION);
}

TEST_F(PackageTest, HoldsEveryFileUnderUsrWithItsProgramsStripped) {
  std::vector<std::string> files = {
      "usr/bin/didovavuz",
      "usr/share/applications/example.didovavuz.Didovavuz.desktop",
      "usr/share/icons/hicolor/scalable/apps/example.didovavuz.Didovavuz.svg",
      "usr/share/doc/didovavuz/help.html",
      "usr/share/doc/didovavuz/copyright",
      "usr/share/doc/didovavuz/changelog.gz",
      "usr/share/man/man1/didovavuz.1.gz",
      "usr/share/metainfo/example.didovavuz.Didovavuz.metainfo.xml",
  };
  if (kHasCli) files.push_back("usr/bin/didovavuz-cli");
  if (kHasCli && FileExists(DIDOVAVUZ_SOURCE_DIR "/docs/didovavuz-cli.1"))
    files.push_back("usr/share/man/man1/didovavuz-cli.1.gz");
  for (const std::string& file : files) {
    EXPECT_TRUE(fs::is_regular_file(root() + "/" + file)) << file;
  }

  const CommandResult contents = RunCommand("dpkg-deb -c " + ShellQuote(deb_));
  ASSERT_EQ(contents.exitCode, 0) << contents.output;
  for (const std::string& line : Lines(contents.output)) {
    const std::size_t path = line.find(" ./");
    ASSERT_NE(path, std::string::npos) << line;
    EXPECT_EQ(line.compare(path, 7, " ./usr/"), 0) << line;
  }

  for (const auto& entry : fs::directory_iterator(root() + "/usr/bin")) {
    const std::string kind = RunCommand("file -b " + ShellQuote(entry.path().string())).output;
    EXPECT_NE(kind.find("ELF"), std::string::npos) << entry.path() << ": " << kind;
    EXPECT_NE(kind.find(", stripped"), std::string::npos) << entry.path() << ": " << kind;
  }
}

TEST_F(PackageTest, CopyrightIsMachineReadableMit) {
  const std::string script =
      "import sys, debian.copyright as c\n"
      "f = c.Copyright(open(sys.argv[1]), strict=True).find_files_paragraph('usr/bin/didovavuz')\n"
      "print(f.license.synopsis, '|', f.copyright)\n";
  const std::string program = scratch_.File("copyright.py");
  WriteWholeFile(program, script);
  const CommandResult read = RunCommand("/usr/bin/python3 " + ShellQuote(program) + " " +
                                        ShellQuote(root() + "/usr/share/doc/didovavuz/copyright"));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output, "MIT | 2026 The Didovavuz developers\n");
}

// The link hands its address to xdg-open, found on PATH: a stand-in there
// writes down what it was given instead of starting a browser.
TEST_F(PackageTest, UnpackedWindowProgramStartsAndOpensTheHelpPageOfItsRoot) {
  PrivateXvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string helpers = scratch_.File("helpers");
  const std::string opened = scratch_.File("opened");
  fs::create_directory(helpers);
  WriteWholeFile(helpers + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + ShellQuote(opened) + "\n");
  fs::permissions(helpers + "/xdg-open", fs::perms::owner_all);
  const std::string home = scratch_.File("home");
  fs::create_directory(home);

  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  RunningProgram program(root() + "/usr/bin/didovavuz", "",
                         {"DISPLAY=" + server.display(), "HOME=" + home,
                          "PATH=" + helpers + ":" + path});
  ASSERT_GT(program.pid(), 0);
  const std::string display = "DISPLAY=" + server.display() + " ";
  const CommandResult found =
      RunCommand(display + "timeout 10 xdotool search --sync --pid " +
                 std::to_string(program.pid()) + " --name " + ShellQuote("^cycloid, Version 3.4.3$"));
  ASSERT_EQ(found.exitCode, 0) << "no main window: " << found.output;
  const std::string window = found.output.substr(0, found.output.find('\n'));

  const CommandResult wmClass = RunCommand(display + "xprop -id " + window + " WM_CLASS");
  EXPECT_EQ(wmClass.output, "WM_CLASS(STRING) = \"didovavuz\", \"Didovavuz\"\n");

  // The middle of the help address (200, 310, 300 by 20).
  const CommandResult click = RunCommand(display + "xdotool mousemove --window " + window +
                                         " 350 320 click --window " + window + " 1");
  ASSERT_EQ(click.exitCode, 0) << click.output;
  for (int tick = 0; tick < kWaitSeconds * 1000 / kPollMs && !FileExists(opened); ++tick) {
    usleep(kPollMs * 1000);
  }
  const std::string page = root() + "/usr/share/doc/didovavuz/help.html";
  EXPECT_EQ(ReadWholeFile(opened), "file://" + page + "\n");
  EXPECT_TRUE(fs::is_regular_file(page));

  RunCommand(display + "xdotool key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(kWaitSeconds), 0);
}

TEST_F(PackageTest, UnpackedCommandLineProgramAnswersVersion) {
  const std::string cli = root() + "/usr/bin/didovavuz-cli";
  if (!kHasCli) {
    EXPECT_FALSE(FileExists(cli)) << "this tree builds no command-line program";
    return;
  }
  const CommandResult version = RunCommand(ShellQuote(cli) + " --version");
  EXPECT_EQ(version.exitCode, 0) << version.output;
  EXPECT_NE(version.output.find(DIDOVAVUZ_VERSION), std::string::npos) << version.output;
}

}  // namespace
