// "Create Curve" in-process, with the folder chooser and the question before
// a file is replaced answered by the test, and the remembered folder kept in a
// home of the test's own.
#include "app/create_curve.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/csv_curve.h"
#include "app/remembered_folder.h"
#include "request/output_formats.h"
#include "tests/tools/child_process.h"
#include "tests/tools/dxf_check.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/small_tmpfs.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ChildResult;
using testing_support::FileExists;
using testing_support::ReadDxfWithEzdxf;
using testing_support::ReadWholeFile;
using testing_support::RunInChild;
using testing_support::SmallTmpfs;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// What the fake chooser was asked and what it answers next (null: cancel).
struct ChooserScript {
  std::vector<std::string> messages;
  std::vector<std::string> startFolders;  // "<none>" for a null start folder
  std::vector<int> relatives;
  std::string answer;
  bool cancel = false;
} chooser;

char* FakeChooser(const char* message, const char* folder, int relative) {
  chooser.messages.push_back(message);
  chooser.startFolders.push_back(folder == nullptr ? "<none>" : folder);
  chooser.relatives.push_back(relative);
  // Like FLTK's own chooser, the answer is a buffer the chooser keeps and reuses.
  static std::vector<char> buffer;
  buffer.assign(chooser.answer.begin(), chooser.answer.end());
  buffer.push_back('\0');
  return chooser.cancel ? nullptr : buffer.data();
}

// What the fake question was asked and what it answers: the number of the
// button pressed, 2 "Replace" and 0 "Cancel" (fl_choice's numbers).
struct QuestionScript {
  std::vector<std::string> questions;  // as shown, the format filled in
  std::vector<std::string> buttons;    // "b0|b1|b2", "<none>" for a null button
  int answer = 0;
} question;

int FakeQuestion(const char* format, const char* b0, const char* b1, const char* b2, ...) {
  char text[2048];
  va_list arguments;
  va_start(arguments, b2);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  question.questions.push_back(text);
  auto name = [](const char* button) { return std::string(button ? button : "<none>"); };
  question.buttons.push_back(name(b0) + "|" + name(b1) + "|" + name(b2));
  return question.answer;
}

std::string Status() { return mainWidgets.statusOutput->value(); }

void Press() { OnCreateCurve(mainWidgets.createButton, nullptr); }

class CreateCurve : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    BuildMainWindow();
    dirChooser = FakeChooser;
    replaceChoice = FakeQuestion;
  }
  void SetUp() override {
    setenv("HOME", home.path().c_str(), 1);
    chooser = ChooserScript();
    chooser.answer = dir.path();
    question = QuestionScript();
    csvPoints = CurvePoints();
    csvSourcePath.clear();
    AppState& s = appState;
    s.curveKind = Cycloid;
    s.unitIsMm = 1;
    s.sizeA = 200;
    s.sizeB = 20;
    s.percent = 115;
    s.outputFormat = Pdf;
    s.outputFolder.clear();
    s.fileName = "cycloid-w200.00-h20.00.pdf";
    for (double& offset : s.offsets) offset = 0;
    s.formerBase = 0;
    s.divisions = 0;
    s.stationSpacing = 0;
    mainWidgets.statusOutput->value("");
  }
  TempDir dir;
  TempDir home;
};

TEST_F(CreateCurve, WritesIntoTheChosenFolderAndRemembersIt) {
  Press();
  const std::string path = dir.File("cycloid-w200.00-h20.00.pdf");
  EXPECT_EQ(Status(), "Created file " + path);
  EXPECT_EQ(pdf_check::CheckPdf(path), "");
  ASSERT_EQ(chooser.messages.size(), 1u);
  EXPECT_EQ(chooser.messages[0], "Select save to folder");
  EXPECT_EQ(chooser.startFolders[0], "<none>") << "no folder: the chooser's own default";
  EXPECT_EQ(chooser.relatives[0], 0) << "absolute paths";
  EXPECT_EQ(appState.outputFolder, dir.path());

  // A cancelled press changes nothing, and the next one starts in the folder.
  chooser.cancel = true;
  appState.fileName = "other.pdf";
  Press();
  EXPECT_EQ(Status(), "Created file " + path);
  EXPECT_EQ(appState.outputFolder, dir.path());
  EXPECT_FALSE(FileExists(dir.File("other.pdf")));
  Press();
  ASSERT_EQ(chooser.startFolders.size(), 3u);
  EXPECT_EQ(chooser.startFolders[1], dir.path());
  EXPECT_EQ(chooser.startFolders[2], dir.path());
}

TEST_F(CreateCurve, OnlyAFolderWrittenToIsRememberedForTheNextRun) {
  TempDir other;
  RememberFolder(other.path());

  appState.curveKind = CsvCurve;  // CSV mode without a file name: no file
  appState.outputFormat = Csv;
  appState.fileName.clear();
  Press();
  ASSERT_EQ(Status(), "Can't create curve: the CSV curve has no points");
  EXPECT_EQ(RememberedFolder(), other.path()) << "a failed write";

  chooser.cancel = true;
  Press();
  EXPECT_EQ(RememberedFolder(), other.path()) << "a cancelled chooser";

  chooser.cancel = false;
  appState.curveKind = Cycloid;
  appState.outputFormat = Pdf;
  appState.fileName = "kept.pdf";
  Press();
  ASSERT_EQ(Status(), "Created file " + dir.File("kept.pdf"));
  EXPECT_EQ(RememberedFolder(), dir.path());
}

TEST_F(CreateCurve, JoinsWithOneSlashWhateverTheFolderEndsWith) {
  for (const std::string ending : {"", "/", "//"}) {
    chooser.answer = dir.path() + ending;
    appState.fileName = "arch" + std::to_string(ending.size()) + ".pdf";
    Press();
    EXPECT_EQ(Status(), "Created file " + dir.File(appState.fileName)) << '"' << ending << '"';
    EXPECT_TRUE(FileExists(dir.File(appState.fileName)));
  }
}

TEST_F(CreateCurve, InchesBecomeMillimetresExceptForDxf) {
  AppState& s = appState;
  s.unitIsMm = 0;
  s.sizeA = 7.87;
  s.sizeB = 0.79;
  s.percent = 100;

  s.fileName = "inch.pdf";
  testing::internal::CaptureStderr();
  Press();
  const std::string diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Status(), "Created file " + dir.File("inch.pdf"));
  EXPECT_NE(diagnostics.find("Graph W=199.898, h=20.066 plotted"), std::string::npos) << diagnostics;

  // CSV is computed in mm too: rows at even steps over -99.949 .. 99.949.
  s.outputFormat = Csv;
  s.fileName = "inch.csv";
  Press();
  ASSERT_EQ(Status(), "Created file " + dir.File("inch.csv"));
  EXPECT_EQ(ReadWholeFile(dir.File("inch.csv")).rfind("-99.9490,", 0), 0u);

  // DXF keeps the window's unit: a frame 7.87 wide gets 50 intervals.
  s.outputFormat = Dxf;
  s.fileName = "inch.dxf";
  Press();
  ASSERT_EQ(Status(), "Created file " + dir.File("inch.dxf"));
  const auto back = ReadDxfWithEzdxf(dir.File("inch.dxf"));
  ASSERT_TRUE(back.accepted) << back.report;
  ASSERT_EQ(back.vertices.size(), 51u);
  EXPECT_NEAR(back.vertices.front().x, -3.935, 1e-6);
  EXPECT_NEAR(back.vertices[25].y, 0.79, 1e-6);
}

// A catenary in CSV writes its polyline's vertices in mm, from the window's
// inches too.
TEST_F(CreateCurve, CatenaryInCsvWritesItsPointsInMillimetres) {
  appState.curveKind = Catenary;
  appState.outputFormat = Csv;
  appState.fileName = "catenary-L200.00-D20.00.csv";
  mainWidgets.statusOutput->value("an older text");
  Press();
  ASSERT_EQ(Status(), "Created file " + dir.File(appState.fileName));
  EXPECT_EQ(ReadWholeFile(dir.File(appState.fileName)).rfind("-115.0000,", 0), 0u);

  appState.unitIsMm = 0;
  appState.sizeA = 200 / 25.4;
  appState.sizeB = 20 / 25.4;
  appState.fileName = "inch.csv";
  Press();
  ASSERT_EQ(Status(), "Created file " + dir.File("inch.csv"));
  EXPECT_EQ(ReadWholeFile(dir.File("inch.csv")).rfind("-115.0000,", 0), 0u);
}

TEST_F(CreateCurve, CsvModeWithoutAFileNameCannotOpen) {
  csvPoints.x = {0, 100, 200};
  csvPoints.y = {0, 20, 0};
  csvPoints.count = 3;
  appState.curveKind = CsvCurve;
  appState.outputFormat = Csv;
  appState.fileName.clear();
  Press();
  EXPECT_EQ(Status(), "Can't open file '" + dir.path() + "/': Is a directory");
  csvPoints.count = 0;
  appState.fileName = "none.csv";
  Press();
  EXPECT_EQ(Status(), "Can't create curve: the CSV curve has no points") << "no empty file";
  EXPECT_FALSE(FileExists(dir.File("none.csv")));
}

TEST_F(CreateCurve, ARefusalReachesTheStatusLine) {
  appState.sizeA = std::nan("");
  Press();
  EXPECT_EQ(Status(), "Width must be from 1 to 10000 mm");
  EXPECT_FALSE(FileExists(dir.File(appState.fileName)));
  // 10000 in at 1000 % and scale 2 was let through as 5 km, within the
  // bounds of the sizes in inches then.
  appState.unitIsMm = 0;
  appState.sizeA = 10000;
  appState.percent = 1000;
  appState.scaleWidth = 2;
  Press();
  appState.scaleWidth = 1;
  EXPECT_EQ(Status(), "Width must be from 0.04 to 393.7 in");
  EXPECT_FALSE(FileExists(dir.File(appState.fileName)));
}

// An arch 1000 by 300 mm on A4 is tiled. Its sheets' windows run x -539.1 ..
// -262.0, -272.1 .. 5.0, -5.0 .. 272.1, 262.0 .. 539.1 and y -19.9 .. 155.0,
// 145.0 .. 319.9; above 145 mm the arch spans x ±409, below 155 mm it lies
// beyond x ±400: the top row's four sheets and the bottom row's outer two.
// An arch 200 m wide (10000 mm at 1000 % and twice as wide) needs 802 sheets
// of Letter and is refused.
TEST_F(CreateCurve, TiledFilesAndTheSheetLimitReachTheStatusLine) {
  AppState& s = appState;
  s.sizeA = 1000;
  s.sizeB = 300;
  s.paper = A4;
  s.fileName = "arch.pdf";
  Press();
  const std::string path = dir.File("arch.pdf");
  EXPECT_EQ(Status(), "Created file " + path + ": 6 sheets of A4 and an assembly page");
  EXPECT_EQ(pdf_check::CheckPdf(path), "");
  s.sizeA = 10000;
  s.sizeB = 1;
  s.percent = 1000;
  s.scaleWidth = 2;
  s.paper = Letter;
  s.fileName = "widest.pdf";
  Press();
  s.scaleWidth = 1;
  EXPECT_EQ(Status(),
            "This curve needs 802 sheets of Letter; at most 500 are written: choose a larger "
            "paper, or DXF or CSV");
  EXPECT_FALSE(FileExists(dir.File("widest.pdf")));
}

// The status names what the file holds beside its curve, as its format's
// rule draws it: a drawing file has no station table, a point file lists
// the offsets only as columns of its station table.
TEST_F(CreateCurve, TheStatusNamesOnlyWhatTheFileHolds) {
  const struct {
    const char* what;
    OutputFormat format;
    double stations;
    const char* extras;
  } cases[] = {
      {"a template holds everything", Pdf, 25,
       " with 2 offsets, a former, the marks of 9 parts and a station table"},
      {"a DXF has no station table", Dxf, 25, " with 2 offsets, a former and the marks of 9 parts"},
      {"nor has an HPGL file", Hpgl, 25, " with 2 offsets, a former and the marks of 9 parts"},
      {"a CSV of points holds the curve alone", Csv, 0, ""},
      {"a CSV station table has a column for each offset", Csv, 25,
       " with 2 offsets and a station table"},
  };
  AppState& s = appState;
  s.offsets[0] = 5;
  s.offsets[1] = -5;
  s.formerBase = 40;
  s.divisions = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.outputFormat = c.format;
    s.stationSpacing = c.stations;
    s.fileName = std::string(c.what) + "." + OutputExtension(c.format);
    Press();
    EXPECT_EQ(Status(), "Created file " + dir.File(s.fileName) + c.extras);
  }
  // A ring of voussoirs on an arch, in a drawing file.
  s.curveKind = CircularArch;
  s.sizeA = 1000;
  s.sizeB = 300;
  s.offsets[0] = 100;
  s.offsets[1] = 0;
  s.formerBase = 0;
  s.divisions = 0;
  s.stationSpacing = 0;
  s.voussoirs = 15;
  s.outputFormat = Dxf;
  s.fileName = "ring.dxf";
  Press();
  EXPECT_EQ(Status(), "Created file " + dir.File("ring.dxf") + " with an offset and 15 voussoirs");
}

// The entries of a folder: a refusal leaves no temporary file behind.
int Entries(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++count;
  }
  return count;
}

// The file a CSV curve was read from is never written over, however the
// path to it is spelt, and without a question: not even "Replace" may.
TEST_F(CreateCurve, TheFileTheCurveWasReadFromIsRefused) {
  const std::string points = "0,0\n100,20\n200,0\n";
  const std::string source = dir.File("pts.csv");
  WriteWholeFile(source, points);
  ASSERT_EQ(link(source.c_str(), dir.File("hard.csv").c_str()), 0);
  std::filesystem::create_symlink("pts.csv", dir.File("link.csv"));
  std::filesystem::create_directory(dir.File("sub"));
  // Read by its bare name from its own folder, as a user would.
  char* previous = getcwd(nullptr, 0);
  ASSERT_NE(previous, nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  const std::string read = ReadCsvCurve("pts.csv");
  const int back = chdir(previous);
  free(previous);
  ASSERT_EQ(back, 0);
  ASSERT_EQ(read, "Read 3 points from 'pts.csv'");
  question.answer = 2;  // a question would be answered "Replace"
  const struct {
    const char* what;
    std::string folder, name;
    CurveKind kind;
    OutputFormat format;
  } cases[] = {
      {"its own name, kept by CSV mode", dir.path(), "pts.csv", CsvCurve, Csv},
      {"as DXF, its name unchanged", dir.path(), "pts.csv", CsvCurve, Dxf},
      {"through the folder's own \".\"", dir.path() + "/.", "pts.csv", CsvCurve, Csv},
      {"through \"..\"", dir.File("sub/.."), "pts.csv", CsvCurve, Pdf},
      {"a hard link to it", dir.path(), "hard.csv", CsvCurve, Csv},
      {"a symbolic link to it", dir.path(), "link.csv", CsvCurve, Csv},
      {"a cycloid's rows over it", dir.path(), "pts.csv", Cycloid, Csv},
  };
  for (const auto& c : cases) {
    chooser.answer = c.folder;
    appState.curveKind = c.kind;
    appState.outputFormat = c.format;
    appState.fileName = c.name;
    Press();
    EXPECT_EQ(Status(), "Can't write over '" + c.folder + "/" + c.name +
                            "': the curve was read from it")
        << c.what;
    EXPECT_EQ(ReadWholeFile(source), points) << c.what;
  }
  EXPECT_TRUE(question.questions.empty()) << question.questions[0];
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.csv")));
  EXPECT_EQ(Entries(dir.path()), 4) << "pts.csv, hard.csv, link.csv and sub";

  appState.curveKind = CsvCurve;
  appState.outputFormat = Csv;
  appState.fileName = "copy.csv";
  Press();
  EXPECT_EQ(Status(), "Created file " + dir.File("copy.csv")) << "another name is written";
  EXPECT_EQ(ReadWholeFile(dir.File("copy.csv")),
            "0.0000,0.0000\r\n100.0000,20.0000\r\n200.0000,0.0000\r\n");
}

// A file that exists is replaced only when the user says so; the replaced
// file keeps its permission bits.
TEST_F(CreateCurve, AnExistingFileIsReplacedOnlyAfterAsking) {
  const std::string path = dir.File("arch.pdf");
  WriteWholeFile(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  appState.fileName = "arch.pdf";

  question.answer = 0;
  Press();
  ASSERT_EQ(question.questions.size(), 1u);
  EXPECT_EQ(question.questions[0], "'" + path + "' already exists. Replace it?");
  EXPECT_EQ(question.buttons[0], "Cancel|<none>|&Replace")
      << "Escape is the first button, Return the second: neither replaces";
  EXPECT_EQ(Status(), "Not replaced: '" + path + "'");
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(Entries(dir.path()), 1);

  question.answer = 1;  // the Return button's number: the dialog has none, so no Replace
  Press();
  EXPECT_EQ(Status(), "Not replaced: '" + path + "'");
  EXPECT_EQ(ReadWholeFile(path), "old");
  question.answer = 2;
  Press();
  EXPECT_EQ(question.questions.size(), 3u);
  EXPECT_EQ(Status(), "Created file " + path);
  EXPECT_EQ(pdf_check::CheckPdf(path), "");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "a private file stays private";

  appState.fileName = "new.pdf";
  Press();
  EXPECT_EQ(Status(), "Created file " + dir.File("new.pdf"));
  EXPECT_EQ(question.questions.size(), 3u) << "a new file is written without a question";

  // A request refused before any writer replaces nothing, so nothing is asked.
  WriteWholeFile(dir.File("refused.pdf"), "kept");
  appState.sizeA = 0;
  appState.fileName = "refused.pdf";
  Press();
  EXPECT_EQ(Status(), "Width must be from 1 to 10000 mm");
  EXPECT_EQ(question.questions.size(), 3u);
  EXPECT_EQ(ReadWholeFile(dir.File("refused.pdf")), "kept");
}

// A symbolic link is written through: the question names the link, the link
// stays and the file it names gets the bytes. A dangling link creates its
// file without a question.
TEST_F(CreateCurve, ASymbolicLinkIsWrittenThrough) {
  std::filesystem::create_directory(dir.File("elsewhere"));
  WriteWholeFile(dir.File("elsewhere/real.dxf"), "old");
  std::filesystem::create_symlink("elsewhere/real.dxf", dir.File("link.dxf"));
  std::filesystem::create_symlink("elsewhere/new.dxf", dir.File("dangling.dxf"));
  appState.outputFormat = Dxf;
  question.answer = 2;
  appState.fileName = "link.dxf";
  Press();
  ASSERT_EQ(question.questions.size(), 1u);
  EXPECT_EQ(question.questions[0], "'" + dir.File("link.dxf") + "' already exists. Replace it?");
  EXPECT_EQ(Status(), "Created file " + dir.File("link.dxf"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.dxf")));
  EXPECT_TRUE(ReadDxfWithEzdxf(dir.File("elsewhere/real.dxf")).accepted);

  appState.fileName = "dangling.dxf";
  Press();
  EXPECT_EQ(question.questions.size(), 1u);
  EXPECT_EQ(Status(), "Created file " + dir.File("dangling.dxf"));
  EXPECT_TRUE(ReadDxfWithEzdxf(dir.File("elsewhere/new.dxf")).accepted);
}

// What is not a regular file is refused without a question and left as it
// is; a folder that root cannot write either (a read-only file system) says
// the file cannot be opened. In a child process, so that a save that opened
// the FIFO fails the test instead of hanging it.
TEST_F(CreateCurve, WhatIsNotAFileOrNotWritableIsRefused) {
  ASSERT_EQ(mkfifo(dir.File("fifo.pdf").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("folder.pdf"));
  std::vector<std::string> names = {"fifo.pdf", "folder.pdf"};
  // A device like /dev/null (1, 3), made here: nothing under /dev is aimed at.
  if (mknod(dir.File("device.pdf").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    names.push_back("device.pdf");
  question.answer = 2;
  for (const std::string& name : names) {
    const ChildResult child = RunInChild([&] {
      appState.fileName = name;
      Press();
      return Status() + (question.questions.empty() ? "" : " [asked]");
    });
    ASSERT_TRUE(child.returned) << name << ": " << child.text;
    EXPECT_EQ(child.text, "'" + dir.File(name) + "' is not a regular file");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo.pdf")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder.pdf")));
  if (names.size() == 3) {
    EXPECT_TRUE(std::filesystem::is_character_file(dir.File("device.pdf")));
  }
  EXPECT_EQ(Entries(dir.path()), static_cast<int>(names.size())) << "no temporary file";

  SmallTmpfs readOnly(true);
  if (!readOnly.mounted()) GTEST_SKIP() << "cannot mount a read-only tmpfs here";
  chooser.answer = readOnly.File("");
  chooser.answer.pop_back();
  appState.fileName = "arch.pdf";
  Press();
  EXPECT_EQ(Status(), "Can't open file '" + readOnly.File("arch.pdf") + "': Read-only file system");
  EXPECT_EQ(readOnly.Entries(), 0);
}

}  // namespace

// A large file is written on a thread of its own: the window takes its
// events meanwhile (a timeout set before the press runs during it), and a
// change of the window's points during the write does not reach the file.
TEST_F(CreateCurve, TheWindowAnswersWhileALargeFileIsWritten) {
  const int count = 1000000;
  csvPoints.Reserve(count);
  csvPoints.count = count;
  for (int i = 0; i < count; ++i) {
    csvPoints.x[static_cast<std::size_t>(i)] = i * 0.001;
    csvPoints.y[static_cast<std::size_t>(i)] = std::sin(i * 1e-5);
  }
  appState.curveKind = CsvCurve;
  appState.outputFormat = Svg;
  appState.fileName = "large.svg";
  SetSizesToCsvExtent();
  struct During {
    bool ran = false;
    bool pressedAgain = false;
  } during;
  Fl::add_timeout(0.001, [](void* data) {
    auto* d = static_cast<During*>(data);
    d->ran = true;
    // The window's points change, and Create Curve is pressed again: the
    // second press waits for the first.
    csvPoints.y[0] = 12345;
    Press();
    d->pressedAgain = true;
  }, &during);
  Press();
  Fl::remove_timeout(nullptr, &during);
  const std::string path = dir.File("large.svg");
  EXPECT_EQ(Status().rfind("Created file " + path, 0), 0u) << Status();
  EXPECT_TRUE(during.ran) << "the window took its events during the write";
  EXPECT_TRUE(during.pressedAgain);
  EXPECT_EQ(ReadWholeFile(path).find("12345"), std::string::npos)
      << "the file holds the points as they were at the press";
  EXPECT_EQ(chooser.messages.size(), 1u) << "the second press asked for no folder";
}
