// "Create Curve" in-process, with the folder chooser answered by the test and
// the remembered folder kept in a home of the test's own.
#include "app/create_curve.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/csv_curve.h"
#include "app/remembered_folder.h"
#include "tests/tools/dxf_check.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadDxfWithEzdxf;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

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

std::string Status() { return mainWidgets.statusOutput->value(); }

void Press() { OnCreateCurve(mainWidgets.createButton, nullptr); }

class CreateCurve : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    BuildMainWindow();
    dirChooser = FakeChooser;
  }
  void SetUp() override {
    setenv("HOME", home.path().c_str(), 1);
    chooser = ChooserScript();
    chooser.answer = dir.path();
    AppState& s = appState;
    s.curveKind = Cycloid;
    s.unitIsMm = 1;
    s.sizeA = 200;
    s.sizeB = 20;
    s.percent = 115;
    s.outputFormat = Pdf;
    s.outputFolder.clear();
    s.fileName = "cycloid-w200.00-h20.00.pdf";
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
  ASSERT_EQ(Status(), "Can't open file '" + dir.path() + "/'");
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

TEST_F(CreateCurve, JoinsWithASlashWhateverTheFolderEndsWith) {
  chooser.answer = dir.path() + "/";
  appState.fileName = "arch.pdf";
  Press();
  EXPECT_EQ(Status(), "Created file " + dir.path() + "//arch.pdf");
  EXPECT_TRUE(FileExists(dir.File("arch.pdf")));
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
  appState.curveKind = CsvCurve;
  appState.outputFormat = Csv;
  appState.fileName.clear();
  Press();
  EXPECT_EQ(Status(), "Can't open file '" + dir.path() + "/'");
}

TEST_F(CreateCurve, ARefusalReachesTheStatusLine) {
  appState.sizeA = std::nan("");
  Press();
  EXPECT_EQ(Status(), "Can't create curve: sizes and scale factors must be finite numbers");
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
  s.pageSize = &kPageSizes[A4];
  s.fileName = "arch.pdf";
  Press();
  const std::string path = dir.File("arch.pdf");
  EXPECT_EQ(Status(), "Created file " + path + ": 6 sheets of A4 and an assembly page");
  EXPECT_EQ(pdf_check::CheckPdf(path), "");
  s.sizeA = 10000;
  s.sizeB = 1;
  s.percent = 1000;
  s.scaleWidth = 2;
  s.pageSize = &kPageSizes[Letter];
  s.fileName = "widest.pdf";
  Press();
  s.scaleWidth = 1;
  EXPECT_EQ(Status(),
            "This curve needs 802 sheets of Letter; at most 500 are written: choose a larger "
            "paper, or DXF or CSV");
  EXPECT_FALSE(FileExists(dir.File("widest.pdf")));
}

}  // namespace
