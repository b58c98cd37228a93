// Finding the help page from the program's folder, and the link that opens
// it: clicks and keys reach the opener (a recorder here, so no browser
// starts), and a failure to open shows in the status line. The page's
// command-line examples are the README's, and they run.
#include "app/help_page.h"

#include <FL/Fl.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Builds small folder trees to check which help page address FindHelpPage picks, compares the
// README's command-line examples with the help page's section and runs them, and sends events
// straight to a HelpLink widget. The lookup tests share no state, as each makes its own tree. The
// link tests share one window and the global opener record, both put back to a known state before
// each test. A link event goes through handle() to the recording opener, and on failure its
// message comes back through the status field.
const char kFallback[] = "file:///configured/at/build/help.html";

// A tree with the program's folder bin/ and help pages at the places listed.
class HelpPageTree {
 public:
  // The folder bin/ is made even when no page lies in it, so a lookup that finds nothing fails for
  // want of a page and not for want of the program's folder.
  explicit HelpPageTree(const std::string& top, const std::vector<std::string>& pages)
      : top_(root_.path() + "/" + top) {
    fs::create_directories(top_ + "/bin");
    for (const std::string& page : pages) {
      // Parents come first because a page may lie several folders deep. For "bin/help.html/index"
      // this makes help.html itself a folder, which is what the case about a folder of that name
      // needs.
      fs::create_directories(fs::path(top_ + "/" + page).parent_path());
      WriteWholeFile(top_ + "/" + page, "<html></html>");
    }
  }
  std::string ProgramFolder() const { return top_ + "/bin"; }
  // Takes a path that is already percent-encoded, relative to the root. The root's own path goes
  // in as it stands, so the comparison relies on it holding no character that needs encoding.
  std::string Address(const std::string& encodedPath) const {
    return "file://" + root_.path() + "/" + encodedPath;
  }

 private:
  // Must stay declared before top_: members are initialized in declaration order, and top_ is
  // built from this folder's path.
  TempDir root_;
  std::string top_;
};

// The two "wins over" cases fix the search order: beside the program, then the installed place,
// then the build folder's copy. The last three cases must end at the fallback.
TEST(FindHelpPage, FirstPlaceThatHoldsThePage) {
  const struct {
    const char* what;
    std::vector<std::string> pages;
    const char* found;  // relative to the tree's top; null: the fallback
  } cases[] = {
      {"beside the program", {"bin/help.html"}, "bin/help.html"},
      {"installed under a prefix, without ..", {"share/doc/didovavuz/help.html"},
       "share/doc/didovavuz/help.html"},
      {"the build folder's copy", {"bin/docs/help.html"}, "bin/docs/help.html"},
      {"beside the program wins over installed",
       {"bin/help.html", "share/doc/didovavuz/help.html"}, "bin/help.html"},
      {"installed wins over the build folder's copy",
       {"share/doc/didovavuz/help.html", "bin/docs/help.html"}, "share/doc/didovavuz/help.html"},
      {"a folder named help.html is no page", {"bin/help.html/index"}, nullptr},
      {"another program's page is not ours", {"share/doc/other/help.html"}, nullptr},
      {"no page anywhere", {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree per case, so a page from one case can't be found in the next.
    const HelpPageTree tree("prefix", c.pages);
    const std::string expected = c.found ? tree.Address(std::string("prefix/") + c.found) : kFallback;
    EXPECT_EQ(FindHelpPage(tree.ProgramFolder(), kFallback), expected);
  }
}

TEST(FindHelpPage, PathIsPercentEncoded) {
  // The literal is split after \x9f because a hex escape takes in as many hex digits as follow,
  // and the e would become part of it. In the result the blank becomes %20, the two bytes of ß
  // %C3%9F, # %23 and % %25, while the hyphen, dot, underscore and tilde stay as they are.
  const HelpPageTree tree("my prefix-1.0_~/Stra\xc3\x9f" "e#%", {"share/doc/didovavuz/help.html"});
  EXPECT_EQ(FindHelpPage(tree.ProgramFolder(), kFallback),
            tree.Address("my%20prefix-1.0_~/Stra%C3%9Fe%23%25/share/doc/didovavuz/help.html"));
}

TEST(FindHelpPage, WithoutAProgramFolderTheFallback) {
  EXPECT_EQ(FindHelpPage("", kFallback), kFallback);
}

// The text of a document between the first `start` and the next `end`
// after it, or "" when either is missing.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
  const std::size_t found = text.find(start);
  if (found == std::string::npos) return std::string();
  const std::size_t from = found + start.size();
  // The search for the end starts behind the start text, so an end such as "<h2" can't match
  // inside the heading that opened the section.
  const std::size_t to = text.find(end, from);
  return to == std::string::npos ? std::string() : text.substr(from, to - from);
}

TEST(HelpPageText, CommandLineSectionHoldsTheReadmesExamplesAndTheyRun) {
  const std::string source = DIDOVAVUZ_SOURCE_DIR;
  // Cuts the README's section out first and the sh block from that, so a block in an earlier
  // section is not taken by mistake.
  const std::string examples =
      Between(Between(ReadWholeFile(source + "/README.md"), "\n## Command line\n", "\n## "),
              "```sh\n", "```");
  const std::string section =
      Between(ReadWholeFile(source + "/docs/help.html"), "<h2 id=\"command-line\">", "<h2");
  ASSERT_FALSE(section.empty()) << "no Command line section";
  TempDir dir;
  // The examples run in this folder, so one that names jobs.txt finds a job there, and files
  // written under relative names land there too.
  WriteWholeFile(dir.File("jobs.txt"), "cycloid -o batch.pdf\n");
  std::istringstream lines(examples);
  int commands = 0;
  for (std::string line; std::getline(lines, line);) {
    // Compares raw bytes, comment lines included, so a character written as an HTML entity in the
    // page would not match. An empty line matches anywhere.
    EXPECT_NE(section.find(line), std::string::npos) << line;
    if (line.rfind("didovavuz-cli ", 0) != 0) continue;
    ++commands;
    // Puts the built program's full path in place of the command's name. The rest of the line is
    // taken from its first blank on, so "didovavuz-cli x" adds " x" and the separator is kept.
    const testing_support::CommandResult run =
        RunCommand("cd " + ShellQuote(dir.path()) + " && " + ShellQuote(DIDOVAVUZ_CLI) +
                   line.substr(line.find(' ')));
    EXPECT_EQ(run.exitCode, 0) << line << ": " << run.output;
  }
  // Without this the test would pass when the README's block is missing, since the loop would then
  // have no lines to check.
  EXPECT_GE(commands, 3);
}

// The test programs are built into the same folder as the program.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
  EXPECT_EQ(ProgramFolder(), fs::path(DIDOVAVUZ_PROGRAM).parent_path().string());
}

// What the link asked the opener, and what the opener answers.
struct OpenerScript {
  std::vector<std::string> opened;
  bool fails = false;
} opener;

// Records the address before it looks at the failure switch, so a failed attempt is counted too.
// Like FLTK's fl_open_uri it returns 1 for success, or 0 with a text that is cut to the caller's
// buffer.
int RecordingOpener(const char* uri, char* message, int messageSize) {
  opener.opened.push_back(uri);
  if (!opener.fails) return 1;
  snprintf(message, static_cast<size_t>(messageSize), "No helper application found for \"%s\"", uri);
  return 0;
}

// The widgets are static and built once for the suite. The window is not shown, because events are
// handed to the link directly.
class HelpLinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A new FLTK window becomes the current group, so the widgets made before end() become its
    // children. The status field comes before the link, whose constructor takes it.
    window_ = new Fl_Window(400, 100);
    status_ = new Fl_Output(50, 10, 300, 25, "Status:");
    link_ = new HelpLink(50, 50, 300, 20, "Help", status_);
    window_->end();
    uriOpener = RecordingOpener;
  }
  void SetUp() override {
    // Clears the record and the failure switch of the test before. The text "earlier" lets a test
    // tell a status line left alone from one that was written.
    opener = OpenerScript();
    status_->value("earlier");
    link_->ShowAddress("file:///usr/share/doc/didovavuz/help.html");
  }
  static int Click(int button) {
    // FLTK reads the button of a mouse event back from the key symbol as its distance from
    // FL_Button, so setting this one value is enough to stand for a click.
    Fl::e_keysym = FL_Button + button;
    return link_->handle(FL_PUSH);
  }
  static int Key(int key) {
    Fl::e_keysym = key;
    return link_->handle(FL_KEYBOARD);
  }
  static Fl_Window* window_;
  static Fl_Output* status_;
  static HelpLink* link_;
};

Fl_Window* HelpLinkTest::window_ = nullptr;
Fl_Output* HelpLinkTest::status_ = nullptr;
HelpLink* HelpLinkTest::link_ = nullptr;

TEST_F(HelpLinkTest, ShowsTheAddressAsTextAndTooltip) {
  const std::string address = "file:///a/very/long/prefix/share/doc/didovavuz/help.html";
  link_->ShowAddress(address.c_str());
  // Both sides are strings, so the texts are compared and not the addresses of two char pointers.
  EXPECT_EQ(std::string(link_->value()), address);
  EXPECT_EQ(std::string(link_->tooltip()), address);
}

TEST_F(HelpLinkTest, LeftClickReturnAndSpaceOpenTheAddress) {
  EXPECT_EQ(Click(FL_LEFT_MOUSE), 1);
  EXPECT_EQ(Key(FL_Enter), 1);
  EXPECT_EQ(Key(FL_KP_Enter), 1);
  EXPECT_EQ(Key(' '), 1);
  // Four equal entries also prove that an event opens the page once and not twice.
  EXPECT_EQ(opener.opened, std::vector<std::string>(4, "file:///usr/share/doc/didovavuz/help.html"));
  EXPECT_EQ(std::string(status_->value()), "earlier") << "success leaves the status line";
}

TEST_F(HelpLinkTest, OtherButtonsAndKeysOpenNothing) {
  Click(FL_RIGHT_MOUSE);
  Click(FL_MIDDLE_MOUSE);
  Key('a');
  Key(FL_Tab);
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(HelpLinkTest, AFailureToOpenShowsInTheStatusLine) {
  opener.fails = true;
  Click(FL_LEFT_MOUSE);
  // Shows that the opener was reached; otherwise the message below could come from a refusal made
  // before the attempt.
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(std::string(status_->value()),
            "Can't open the help page: No helper application found for "
            "\"file:///usr/share/doc/didovavuz/help.html\"");
}

}  // namespace
