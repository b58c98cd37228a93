// The workshop window driven through its widgets, as the user drives it,
// under Xvfb and with a HOME of its own: the kind list and the main window's
// buttons in step, the plan shown against what Create Curve then reports,
// the early refusal, a setting of its panel reaching the request and the
// file, settings and size kept for the next run, and the preview growing
// with the window.
#include "app/workshop_job.h"
#include "app/workshop_window.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/remembered_settings.h"
#include "app/workshop_preview.h"
#include "request/curve_kinds.h"
#include "tests/app/widget_driving.h"
#include "tests/app/workshop_jobs_end.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::Click;
using testing_support::Type;

using testing_support::ReadWholeFile;
using testing_support::TempDir;

void ChooseInList(int line) {
  workshopWidgets.kindList->value(line);
  workshopWidgets.kindList->do_callback();
}

std::string Text(const Fl_Output* output) {
  // What the workshop shows once it has made its picture of the settings.
  EXPECT_TRUE(SettleWorkshop(60));
  return output->value() ? output->value() : "";
}
std::string Status() { return Text(static_cast<Fl_Output*>(mainWidgets.statusOutput)); }

std::string chosenFolder;
char* AnswerChooser(const char*, const char*, int) {
  return const_cast<char*>(chosenFolder.c_str());
}
int AnswerReplace(const char*, const char*, const char*, const char*, ...) { return 2; }

// Create Curve into folder, as the user's click runs it; the status it shows.
std::string CreateCurveIn(const std::string& folder) {
  chosenFolder = folder;
  mainWidgets.createButton->do_callback();
  return Status();
}

// Two rows for the panel on fields that exist in every build: one of each
// widget kind, so that a row of either kind is shown reaching the request.
const std::vector<SettingRow>& TestRows() {
  static const std::vector<SettingRow> kRows = {
      {"Scale width", "testScaleWidth", SettingWidget::Number, {0.1, 2}, 0.001, nullptr,
       [](const AppState& s) { return s.scaleWidth; },
       [](AppState& s, double v) { s.scaleWidth = v; }},
      {"Paper", "testPaper", SettingWidget::Choice, {0, 3}, 0, "Letter|Legal|A3|A4",
       [](const AppState& s) { return static_cast<double>(s.paper); },
       [](AppState& s, double v) { s.paper = static_cast<PaperSize>(static_cast<int>(v)); }},
  };
  return kRows;
}

using testing_support::WidgetOfRow;

class WorkshopWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("HOME", home_->path().c_str(), 1);
    BuildMainWindow();
    dirChooser = AnswerChooser;
    replaceChoice = AnswerReplace;
    mainWidgets.mainWindow->show();
    BuildWorkshopWindow(TestRows());
    workshopWidgets.window->show();
    Fl::check();
  }
  void SetUp() override {
    // Each test starts from the cycloid at its start values on Letter, PDF
    // (CSV mode, visited by some, leaves the percent at 100).
    Click(mainWidgets.cycloidCheck);
    if (!mainWidgets.cycloidCheck->value()) Click(mainWidgets.cycloidCheck);
    Type(mainWidgets.sizeAInput, 200);
    Type(mainWidgets.sizeBInput, 20);
    Type(mainWidgets.percentInput, 115);
    Type(mainWidgets.scaleWidthInput, 1);
    Type(mainWidgets.scaleHeightInput, 1);
    if (!mainWidgets.letterCheck->value()) Click(mainWidgets.letterCheck);
    if (!mainWidgets.pdfCheck->value()) Click(mainWidgets.pdfCheck);
  }
  static TempDir* home_;
  TempDir out_;
};
TempDir* WorkshopWindowTest::home_ = new TempDir;

TEST_F(WorkshopWindowTest, OpensFromMoreWithItsTitleAndSize) {
  EXPECT_EQ(std::string(workshopWidgets.window->label()), "Didovavuz workshop");
  EXPECT_GE(workshopWidgets.window->w(), kWorkshopWidth);
  EXPECT_GE(workshopWidgets.window->h(), kWorkshopHeight);
  EXPECT_EQ(mainWidgets.moreButton->callback(), OnMoreButton);
  mainWidgets.moreButton->do_callback();
  EXPECT_TRUE(workshopWidgets.window->shown());
}

TEST_F(WorkshopWindowTest, KindListIsTheKindTable) {
  const std::vector<const CurveKindRow*>& rows = KindRows();
  ASSERT_EQ(workshopWidgets.kindList->size(), static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(std::string(workshopWidgets.kindList->text(static_cast<int>(i) + 1)), rows[i]->name);
}

// The list's line (from 1) of a kind: its place in the kind table.
int LineOf(CurveKind kind) {
  const std::vector<const CurveKindRow*>& rows = KindRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->kind == kind) return static_cast<int>(i) + 1;
  return 0;
}

TEST_F(WorkshopWindowTest, KindListAndKindButtonsInStep) {
  ChooseInList(2);
  EXPECT_EQ(appState.curveKind, Catenary);
  EXPECT_EQ(mainWidgets.catenaryCheck->value(), 1);
  EXPECT_EQ(mainWidgets.cycloidCheck->value(), 0);
  EXPECT_EQ(std::string(mainWidgets.sizeAInput->label()), "Length");
  EXPECT_EQ(appState.fileName, "catenary-L200.00-D20.00.pdf") << "the file name follows";
  Click(mainWidgets.cycloidCheck);
  EXPECT_EQ(workshopWidgets.kindList->value(), 1) << "the list follows the button";
  Click(mainWidgets.readCsvCheck);
  EXPECT_EQ(workshopWidgets.kindList->value(), LineOf(CsvCurve));
  ChooseInList(LineOf(PointedArch));
  EXPECT_EQ(appState.curveKind, PointedArch);
  EXPECT_EQ(mainWidgets.cycloidCheck->value() + mainWidgets.catenaryCheck->value() +
                mainWidgets.readCsvCheck->value(),
            0)
      << "a kind without a button turns all three off";
  EXPECT_EQ(std::string(mainWidgets.sizeAInput->label()), "Width");
  ChooseInList(1);
  EXPECT_EQ(appState.curveKind, Cycloid);
  EXPECT_EQ(mainWidgets.readCsvCheck->value(), 0);
  EXPECT_EQ(std::string(mainWidgets.sizeBInput->label()), "Height");
  ChooseInList(0);  // a click below the last line
  EXPECT_EQ(appState.curveKind, Cycloid);
  EXPECT_EQ(workshopWidgets.kindList->value(), 1) << "the chosen kind stays marked";
}

// What the window says before writing is what Create Curve reports after.
TEST_F(WorkshopWindowTest, PlanShownIsWhatCreateCurveReports) {
  struct Case {
    double width, height;
    Fl_Check_Button* MainWidgets::*paper;
    Fl_Check_Button* MainWidgets::*format;
    const char* plan;
  } cases[] = {
      {200, 20, &MainWidgets::letterCheck, &MainWidgets::pdfCheck, "one page"},
      {300, 20, &MainWidgets::letterCheck, &MainWidgets::psCheck, "two pages"},
      {1200, 150, &MainWidgets::letterCheck, &MainWidgets::pdfCheck,
       "6 sheets of Letter and an assembly page"},
      {1200, 150, &MainWidgets::a3Check, &MainWidgets::psCheck,
       "4 sheets of A3 and an assembly page"},
      {2500, 400, &MainWidgets::a4Check, &MainWidgets::pdfCheck, nullptr},
      {2500, 400, &MainWidgets::legalCheck, &MainWidgets::dxfCheck, ""},
  };
  for (const Case& c : cases) {
    Type(mainWidgets.sizeAInput, c.width);
    Type(mainWidgets.sizeBInput, c.height);
    if (!(mainWidgets.*c.paper)->value()) Click(mainWidgets.*c.paper);
    if (!(mainWidgets.*c.format)->value()) Click(mainWidgets.*c.format);
    const std::string plan = Text(workshopWidgets.planLine);
    SCOPED_TRACE(plan);
    if (c.plan != nullptr) {
      EXPECT_EQ(plan, c.plan);
    }
    EXPECT_EQ(Text(workshopWidgets.statusArea), "");
    const std::string status = CreateCurveIn(out_.path());
    const std::string created = "Created file " + out_.File(appState.fileName);
    if (plan.find("sheets") != std::string::npos) {
      EXPECT_EQ(status, created + ": " + plan);
    } else {
      EXPECT_EQ(status, created);
    }
  }
}

TEST_F(WorkshopWindowTest, EarlyRefusalIsCreateCurvesText) {
  Type(mainWidgets.sizeAInput, 0.5);
  const std::string early = Text(workshopWidgets.statusArea);
  EXPECT_EQ(early, "Width must be from 1 to 10000 mm");
  EXPECT_EQ(Status(), early) << "the main window's status line too";
  EXPECT_EQ(Text(workshopWidgets.planLine), "");
  EXPECT_TRUE(workshopWidgets.preview->picture().drawing.pieces.empty()) << "no curve is drawn";
  EXPECT_EQ(CreateCurveIn(out_.path()), early);
  Type(mainWidgets.sizeAInput, 200);
  EXPECT_EQ(Text(workshopWidgets.statusArea), "");
  EXPECT_EQ(Status(), "");
  // Too many sheets is the tiled writer's own refusal, also before writing.
  Type(mainWidgets.sizeAInput, 10000);
  Type(mainWidgets.sizeBInput, 10000);
  Type(mainWidgets.percentInput, 1000);
  const std::string sheets = Text(workshopWidgets.statusArea);
  EXPECT_EQ(sheets.rfind("This curve needs ", 0), 0u) << sheets;
  EXPECT_EQ(CreateCurveIn(out_.path()), sheets);
  Type(mainWidgets.percentInput, 115);
}

// A row of the panel sets appState, so the request, the preview and the
// file: the file is the one the main window's own field gives.
TEST_F(WorkshopWindowTest, PanelSettingsReachTheRequestAndTheFile) {
  const SettingRow& scaleRow = TestRows()[0];
  auto* scale = static_cast<Fl_Value_Input*>(WidgetOfRow(workshopWidgets.window, scaleRow));
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(std::string(scale->label()), "Scale width");
  Click(mainWidgets.csvCheck);
  Type(mainWidgets.scaleWidthInput, 0.5);
  const std::string viaMain = out_.File("main.csv");
  CreateCurveIn(out_.path());
  std::rename(out_.File(appState.fileName).c_str(), viaMain.c_str());
  Type(mainWidgets.scaleWidthInput, 1);
  Type(scale, 0.5);
  EXPECT_EQ(appState.scaleWidth, 0.5);
  CreateCurveIn(out_.path());
  EXPECT_EQ(ReadWholeFile(out_.File(appState.fileName)), ReadWholeFile(viaMain));
  EXPECT_EQ(RememberedNumber(scaleRow.key, 0), 0.5) << "kept for the next run";
  Type(scale, 1);

  auto* paper = static_cast<Fl_Choice*>(WidgetOfRow(workshopWidgets.window, TestRows()[1]));
  ASSERT_NE(paper, nullptr);
  Type(mainWidgets.sizeAInput, 1200);
  Type(mainWidgets.sizeBInput, 150);
  Click(mainWidgets.pdfCheck);
  paper->value(2);  // A3
  paper->do_callback();
  EXPECT_EQ(Text(workshopWidgets.planLine), "4 sheets of A3 and an assembly page");
  EXPECT_EQ(CreateCurveIn(out_.path()),
            "Created file " + out_.File(appState.fileName) + ": 4 sheets of A3 and an assembly page");
}

// The kept values come back at the next start; one out of range does not.
TEST_F(WorkshopWindowTest, RememberedSettingsComeBackWithinTheirRange) {
  const AppState before = appState;
  RememberNumber("testScaleWidth", 1.75);
  RememberNumber("testPaper", 7);  // no such paper
  TakeRememberedSettings(TestRows());
  EXPECT_EQ(appState.scaleWidth, 1.75);
  EXPECT_EQ(appState.paper, before.paper);
  const std::string prefs = ReadWholeFile(home_->File(".fltk/didovavuz/didovavuz.prefs"));
  EXPECT_NE(prefs.find("testScaleWidth:1.75"), std::string::npos) << prefs;
  appState.scaleWidth = before.scaleWidth;
}

// The preview takes the room the window gains; the kind list keeps its size;
// the size is kept when the window closes and the next window opens at it.
TEST_F(WorkshopWindowTest, PreviewGrowsWithTheWindowAndTheSizeIsKept) {
  WorkshopWindow* window = workshopWidgets.window;
  const int previewW = workshopWidgets.preview->w(), previewH = workshopWidgets.preview->h();
  const int listH = workshopWidgets.kindList->h();
  const double scale = workshopWidgets.preview->Mapping().pixelsPerMm;
  window->resize(window->x(), window->y(), window->w() + 360, window->h() + 220);
  Fl::check();
  EXPECT_EQ(workshopWidgets.preview->w(), previewW + 360);
  EXPECT_EQ(workshopWidgets.preview->h(), previewH + 220);
  EXPECT_EQ(workshopWidgets.kindList->h(), listH);
  EXPECT_GT(workshopWidgets.preview->Mapping().pixelsPerMm, scale * 1.5);
  const int width = window->w(), height = window->h();
  CloseWorkshop();
  EXPECT_FALSE(window->shown());
  delete window;
  workshopWidgets = WorkshopWidgets();
  BuildWorkshopWindow(TestRows());
  EXPECT_EQ(workshopWidgets.window->w(), width);
  EXPECT_EQ(workshopWidgets.window->h(), height);
  workshopWidgets.window->show();
  Fl::check();
}

}  // namespace

// A change's picture is made once, on the worker, and shared: the preview,
// the plan line and the status show it, redraws and follows make none, and
// a value gone back to is kept.
TEST_F(WorkshopWindowTest, OnePictureIsMadePerChange) {
  Type(mainWidgets.sizeAInput, 3000);
  Type(mainWidgets.sizeBInput, 900);
  ASSERT_TRUE(SettleWorkshop(60));
  const long made = WorkshopPicturesMade();
  Type(mainWidgets.sizeAInput, 3100);
  ASSERT_TRUE(SettleWorkshop(60));
  EXPECT_EQ(WorkshopPicturesMade(), made + 1);
  EXPECT_TRUE(workshopWidgets.preview->Whole());
  const PreviewPicture& picture = workshopWidgets.preview->picture();
  EXPECT_EQ(Text(workshopWidgets.planLine), PagePlanText(picture.plan));
  EXPECT_NE(Text(workshopWidgets.planLine), "");
  for (int i = 0; i < 3; ++i) {
    FollowSettings();
    workshopWidgets.window->redraw();
    Fl::check();
  }
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(WorkshopPicturesMade(), made + 1) << "nothing made again";
  Type(mainWidgets.sizeAInput, 3000);
  EXPECT_TRUE(workshopWidgets.preview->Whole()) << "shown at once";
  EXPECT_EQ(WorkshopPicturesMade(), made + 1) << "the value gone back to is kept";
  Type(mainWidgets.sizeAInput, 3200);
  ASSERT_TRUE(SettleWorkshop(60));
  EXPECT_EQ(WorkshopPicturesMade(), made + 2);
}
