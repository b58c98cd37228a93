// `cmake --install` of this build into a staging folder: the program, the
// help page where the installed program finds it (under any prefix, whatever
// the build was configured with), and a desktop entry whose program, icon
// and window class are the installed ones, named, as its icon and metainfo
// are, by one AppStream id.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/help_page.h"
#include "tests/tools/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// The single installed file whose path ends in `tail`, or "" when there is
// none or more than one.
std::string InstalledFile(const std::string& root, const std::string& tail) {
  std::string found;
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string();
    if (entry.is_regular_file() && path.size() >= tail.size() &&
        path.compare(path.size() - tail.size(), tail.size(), tail) == 0) {
      found = path;
      ++count;
    }
  }
  return count == 1 ? found : std::string();
}

// Key=value lines of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '[') inGroup = (line == "[Desktop Entry]");
    const std::size_t equals = line.find('=');
    if (inGroup && equals != std::string::npos)
      keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(stage_.path().empty());
    const std::string build = fs::path(DIDOVAVUZ_PROGRAM).parent_path().string();
    const CommandResult install = RunCommand("DESTDIR=" + ShellQuote(stage_.path()) +
                                             " cmake --install " + ShellQuote(build));
    ASSERT_EQ(install.exitCode, 0) << install.output;
  }
  TempDir stage_;
};

// The address the installed program shows: the installed page, not the
// fallback configured into the build.
std::string InstalledHelpAddress(const std::string& program) {
  return FindHelpPage(fs::path(program).parent_path().string(), "file:///fallback");
}

TEST_F(InstallTest, ProgramAndTheHelpPageItFinds) {
  const std::string program = InstalledFile(stage_.path(), "/bin/didovavuz");
  ASSERT_FALSE(program.empty());
  struct stat info {};
  ASSERT_EQ(stat(program.c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR) << "installed program is executable";

  const std::string page = InstalledFile(stage_.path(), "/share/doc/didovavuz/help.html");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(InstalledHelpAddress(program), "file://" + fs::path(page).lexically_normal().string());

  // Every picture the page shows lies beside it.
  const std::string html = ReadWholeFile(page);
  int pictures = 0;
  for (std::size_t at = html.find("<img src=\""); at != std::string::npos;
       at = html.find("<img src=\"", at + 1), ++pictures) {
    const std::size_t start = at + 10;
    const std::string name = html.substr(start, html.find('"', start) - start);
    EXPECT_TRUE(FileExists(fs::path(page).parent_path().string() + "/" + name)) << name;
  }
  EXPECT_GE(pictures, 2);
}

// The command line beside the window, with its manual page packed as
// manual pages are installed.
TEST_F(InstallTest, CommandLineProgramAndItsManualPage) {
  const std::string program = InstalledFile(stage_.path(), "/bin/didovavuz-cli");
  ASSERT_FALSE(program.empty());
  const CommandResult version = RunCommand(ShellQuote(program) + " --version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "didovavuz-cli 3.4.3\n");
  const std::string page = InstalledFile(stage_.path(), "/man/man1/didovavuz-cli.1.gz");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(RunCommand("gzip -dc " + ShellQuote(page)).output,
            ReadWholeFile(std::string(DIDOVAVUZ_SOURCE_DIR) + "/docs/didovavuz-cli.1"));
  EXPECT_EQ(InstalledFile(stage_.path(), "/man/man1/didovavuz-cli.1"), "") << "one copy, packed";
}

TEST_F(InstallTest, AnyPrefixGivenAtInstallFindsItsHelpPage) {
  const std::string prefix = stage_.File("elsewhere");
  const std::string build = fs::path(DIDOVAVUZ_PROGRAM).parent_path().string();
  const CommandResult install =
      RunCommand("cmake --install " + ShellQuote(build) + " --prefix " + ShellQuote(prefix));
  ASSERT_EQ(install.exitCode, 0) << install.output;
  ASSERT_TRUE(FileExists(prefix + "/share/doc/didovavuz/help.html"));
  EXPECT_EQ(InstalledHelpAddress(prefix + "/bin/didovavuz"),
            "file://" + prefix + "/share/doc/didovavuz/help.html");
}

TEST_F(InstallTest, DesktopEntryNamesTheInstalledProgramAndIcon) {
  const std::string entryFile =
      InstalledFile(stage_.path(), "/share/applications/example.didovavuz.Didovavuz.desktop");
  const std::string icon = InstalledFile(
      stage_.path(), "/share/icons/hicolor/scalable/apps/example.didovavuz.Didovavuz.svg");
  ASSERT_FALSE(entryFile.empty());
  ASSERT_FALSE(icon.empty());

  std::map<std::string, std::string> entry = DesktopEntry(ReadWholeFile(entryFile));
  EXPECT_EQ(entry["Type"], "Application");
  EXPECT_FALSE(entry["Name"].empty());
  EXPECT_EQ(entry["Exec"].substr(0, entry["Exec"].find(' ')), "didovavuz");
  EXPECT_EQ(entry["Icon"], fs::path(icon).stem().string());
  EXPECT_EQ(entry["Terminal"], "false");
  EXPECT_EQ(entry["StartupWMClass"], "didovavuz") << "the window's class";
  for (const char* format : {"PDF", "PostScript", "DXF", "SVG", "CSV"})
    EXPECT_NE(entry["Comment"].find(format), std::string::npos) << format << " in the comment";

  // Software centres match the metainfo to its entry and icon by one id.
  const std::string id = "example.didovavuz.Didovavuz";
  EXPECT_EQ(fs::path(entryFile).stem().string(), id);
  EXPECT_EQ(entry["Icon"], id);
  const std::string metainfo =
      ReadWholeFile(InstalledFile(stage_.path(), "/share/metainfo/" + id + ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<id>" + id + "</id>"), std::string::npos);
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"),
            std::string::npos);

  // Icon themes skip an SVG that is not well-formed XML with an svg root.
  const CommandResult parsed = RunCommand(
      "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; "
      "print(E.parse(sys.argv[1]).getroot().tag)' " + ShellQuote(icon));
  EXPECT_EQ(parsed.exitCode, 0) << parsed.output;
  EXPECT_EQ(parsed.output, "{http://www.w3.org/2000/svg}svg\n");
}

}  // namespace
