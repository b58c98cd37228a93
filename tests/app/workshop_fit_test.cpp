// The workshop's fit to measured points, driven through its widgets as FLTK
// drives them, on an Xvfb server of this test's own and with a HOME of its
// own: the table of kinds in its window, a chosen line setting kind and
// sizes in both windows (in inches too, the cycloid at 100 %), the windows
// answering while 100,000 points are fitted, the files that cannot be
// fitted saying why, and the smooth curve's row reaching the file.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/folder_chooser.h"
#include "app/input_handling.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/workshop_fit.h"
#include "app/workshop_settings.h"
#include "app/workshop_window.h"
#include "request/curve_kinds.h"
#include "request/point_fit.h"
#include "tests/app/widget_driving.h"
#include "tests/curves/measured_points.h"
#include "tests/tools/dxf_check.h"
#include "tests/tools/private_xvfb.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::PrivateXvfb;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

WorkshopWidgets& ww = workshopWidgets;

std::string Text(const Fl_Input_* field) { return field->value() ? field->value() : ""; }
std::string WorkshopStatus() { return Text(ww.statusArea); }
std::string MainStatus() { return Text(mainWidgets.statusOutput); }

std::string chosenCsv;
char* AnswerCsv(const char*, const char*, const char*, int) {
  return chosenCsv.empty() ? nullptr : &chosenCsv[0];
}
std::string chosenFolder;
char* AnswerFolder(const char*, const char*, int) {
  return chosenFolder.empty() ? nullptr : &chosenFolder[0];
}
// A file that is there is replaced.
int AnswerReplace(const char*, const char*, const char*, const char*, ...) { return 2; }

// Runs the event loop until the fit has shown its table or its refusal, at
// most a generous minute (a bound for a hung fit, not a measure of speed);
// the times a timer of the test's own fired meanwhile.
int ticks = 0;
void Tick(void*) {
  ++ticks;
  Fl::repeat_timeout(0.01, Tick);
}
int RunUntilFitted() {
  ticks = 0;
  Fl::add_timeout(0.01, Tick);
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (FitRunning() && std::chrono::steady_clock::now() < end) Fl::wait(0.05);
  Fl::remove_timeout(Tick);
  return ticks;
}

// "Fit to points..." answered with file; returns once the fit has ended.
void FitFile(const std::string& file) {
  chosenCsv = file;
  ww.fitButton->do_callback();
  RunUntilFitted();
  EXPECT_FALSE(FitRunning());
}

void ChooseLine(int line) {
  fitWidgets.table->value(line);
  fitWidgets.table->do_callback();
}

std::string Line(int line) {
  const char* text = fitWidgets.table->text(line);
  return text != nullptr ? text : "";
}

// The W and H a fitted line names; false for one that names none.
bool SizesOf(const std::string& line, double* W, double* H) {
  const std::size_t at = line.find("  W=");
  return at != std::string::npos && std::sscanf(line.c_str() + at, "  W=%lf H=%lf", W, H) == 2;
}

const SettingRow& SmoothRow() { return testing_support::RowLabelled("Smooth curve"); }

using testing_support::WidgetOfRow;

class WorkshopFit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new PrivateXvfb("1600x900x24");
    if (!server_->display().empty()) setenv("DISPLAY", server_->display().c_str(), 1);
    setenv("HOME", home_->path().c_str(), 1);
    BuildMainWindow();
    csvChooser = AnswerCsv;
    dirChooser = AnswerFolder;
    replaceChoice = AnswerReplace;
    mainWidgets.mainWindow->show();
    OnMoreButton(nullptr, nullptr);
    Fl::check();
  }
  static void TearDownTestSuite() {
    AwaitFit();
    if (fitWidgets.window != nullptr) fitWidgets.window->hide();
    ww.window->hide();
    mainWidgets.mainWindow->hide();
    Fl::check();
    delete server_;
  }
  void SetUp() override {
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
    ChooseCurveKind(Cycloid);
    ChooseUnit(true);
  }
  // Nine points of a pointed arch 1240 by 980 mm measured within 0.5 mm,
  // on a slope of 2 degrees, as a file of this test's folder.
  std::string NinePointed() {
    measured::Taking taking;
    taking.count = 9;
    taking.noise = 0.5;
    taking.tiltDegrees = 2;
    const std::string file = dir_.File("door.csv");
    WriteWholeFile(file, measured::CsvText(measured::Points(measured::Pointed, 1240, 980, taking)));
    return file;
  }
  static PrivateXvfb* server_;
  static TempDir* home_;
  TempDir dir_;
};
PrivateXvfb* WorkshopFit::server_ = nullptr;
TempDir* WorkshopFit::home_ = new TempDir;

TEST_F(WorkshopFit, ChoosingALineSetsTheKindAndItsSizes) {
  const std::string file = NinePointed();
  FitFile(file);
  ASSERT_NE(fitWidgets.window, nullptr);
  EXPECT_TRUE(fitWidgets.window->shown());
  ASSERT_EQ(fitWidgets.table->size(), static_cast<int>(FitKindRows().size()));
  EXPECT_EQ(WorkshopStatus(), "Fitted every arch kind to 9 points of '" + file +
                                  "': choose one in the window Fit to points");
  EXPECT_EQ(MainStatus(), WorkshopStatus());
  const std::string heading = fitWidgets.heading->label();
  const std::size_t tiltAt = heading.find("tilt of ");
  ASSERT_NE(tiltAt, std::string::npos) << heading;
  EXPECT_NEAR(std::atof(heading.c_str() + tiltAt + 8), 2, 0.1) << heading;

  const std::string best = Line(1);
  double W = 0, H = 0;
  ASSERT_TRUE(SizesOf(best, &W, &H)) << best;
  EXPECT_EQ(best.rfind("pointed  W=", 0), 0u) << best;
  ChooseLine(1);
  EXPECT_EQ(appState.curveKind, PointedArch);
  EXPECT_NEAR(appState.sizeA, W, 0.005);
  EXPECT_NEAR(appState.sizeB, H, 0.005);
  // The workshop's list and fields, and the main window's, follow.
  EXPECT_STREQ(ww.kindList->text(ww.kindList->value()), KindRow(PointedArch).name);
  EXPECT_NEAR(ww.sizeA->value(), W, 0.005);
  EXPECT_NEAR(std::atof(mainWidgets.sizeBInput->input.value()), H, 0.005);
  EXPECT_EQ(WorkshopStatus(), "The pointed arch of the fit of '" + file + "': " + best);

  // In inches the sizes are converted (from the fit, not from the line's
  // rounded mm); the cycloid is fitted foot to foot.
  ChooseUnit(false);
  int cycloid = 0;
  for (int line = 1; line <= fitWidgets.table->size(); ++line)
    if (Line(line).rfind("cycloid  ", 0) == 0) cycloid = line;
  ASSERT_GT(cycloid, 0);
  ASSERT_TRUE(SizesOf(Line(cycloid), &W, &H));
  ChooseLine(cycloid);
  EXPECT_EQ(appState.curveKind, Cycloid);
  const double inchTolerance = 0.005 / 25.4 + 0.00005;
  EXPECT_NEAR(appState.sizeA, W / 25.4, inchTolerance);
  EXPECT_NEAR(appState.sizeB, H / 25.4, inchTolerance);
  EXPECT_EQ(appState.percent, 100);
}

// A line of a kind that cannot be fitted says why and changes nothing.
TEST_F(WorkshopFit, ALineThatCannotBeFittedSaysWhy) {
  // A low segment: no three-centred arch is as low.
  measured::Taking taking;
  const std::string file = dir_.File("flat.csv");
  WriteWholeFile(file, measured::CsvText(measured::Points(measured::Circular, 1500, 100, taking)));
  FitFile(file);
  const int lines = fitWidgets.table->size();
  ASSERT_GT(lines, 0);
  const std::string last = Line(lines);
  ASSERT_EQ(last, "three-centred  cannot be fitted: its best rise lies below the rises it allows");
  const double sizeA = appState.sizeA;
  ChooseLine(lines);
  EXPECT_EQ(appState.curveKind, Cycloid);
  EXPECT_EQ(appState.sizeA, sizeA);
  EXPECT_EQ(WorkshopStatus(), "The three-centred arch cannot be fitted: its best rise lies below "
                              "the rises it allows");
}

// 100,000 points take a while to fit: the click returns at once, the event
// loop goes on (a timer fires, the status tells the progress) and the
// button waits for the fit to end.
TEST_F(WorkshopFit, TheWindowsAnswerWhileAHundredThousandPointsAreFitted) {
  measured::Taking taking;
  taking.count = 100000;
  taking.noise = 0.5;
  const std::string file = dir_.File("traced.csv");
  WriteWholeFile(file,
                 measured::CsvText(measured::Points(measured::Elliptical, 1400, 600, taking)));
  chosenCsv = file;
  ww.fitButton->do_callback();
  EXPECT_TRUE(FitRunning()) << "the fit ran inside the click";
  EXPECT_FALSE(ww.fitButton->active());
  EXPECT_EQ(WorkshopStatus().rfind("Fitting '" + file + "': ", 0), 0u) << WorkshopStatus();
  EXPECT_GT(RunUntilFitted(), 0) << "no timer fired while fitting";
  ASSERT_FALSE(FitRunning());
  EXPECT_TRUE(ww.fitButton->active());
  EXPECT_EQ(Line(1).rfind("elliptical  W=", 0), 0u) << Line(1);
}

// The windows closed while a fit runs: the program's end waits for it and
// shows nothing more.
TEST_F(WorkshopFit, AFitStillRunningAtTheEndIsAwaitedUnshown) {
  measured::Taking taking;
  taking.count = 20000;
  const std::string file = dir_.File("late.csv");
  WriteWholeFile(file, measured::CsvText(measured::Points(measured::Elliptical, 900, 700, taking)));
  chosenCsv = file;
  ww.fitButton->do_callback();
  ASSERT_TRUE(FitRunning());
  const std::string status = WorkshopStatus();
  AwaitFit();
  EXPECT_FALSE(FitRunning());
  EXPECT_TRUE(ww.fitButton->active());
  Fl::wait(0.3);
  EXPECT_EQ(WorkshopStatus(), status);
}

TEST_F(WorkshopFit, FilesThatCannotBeFittedSayWhy) {
  WriteWholeFile(dir_.File("bad.csv"), "0,0\n1;2\n3,0\n");
  std::string many;
  for (int i = 0; i <= 100000; ++i) many += std::to_string(i) + "," + std::to_string(i % 7) + "\n";
  WriteWholeFile(dir_.File("many.csv"), many);
  const struct {
    const char* file;
    std::string status;
  } cases[] = {
      {"missing.csv", "Can't open file '" + dir_.File("missing.csv") +
                          "': No such file or directory"},
      {"bad.csv", "Line 2 of '" + dir_.File("bad.csv") + "' is not an x,y point"},
      {"many.csv", "fit takes 3 to 100000 points: '" + dir_.File("many.csv") + "' holds 100001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FitFile(dir_.File(c.file));
    EXPECT_EQ(WorkshopStatus(), c.status);
    EXPECT_TRUE(ww.fitButton->active());
  }
  // A cancelled chooser starts nothing.
  chosenCsv.clear();
  ww.fitButton->do_callback();
  EXPECT_FALSE(FitRunning());
}

// The smooth curve's row: a job value (off at each start), which draws the
// CSV curve through its points smooth, as ezdxf reads it back.
TEST_F(WorkshopFit, TheSmoothRowReachesTheFile) {
  const SettingRow& row = SmoothRow();
  EXPECT_FALSE(row.remembered);
  auto* check = static_cast<Fl_Check_Button*>(WidgetOfRow(ww.window, row));
  ASSERT_NE(check, nullptr);
  chosenCsv = dir_.File("five.csv");
  WriteWholeFile(chosenCsv, "0,0\n40,30\n100,45\n160,30\n200,0\n");
  ww.csvButton->do_callback();
  ChooseOutputFormat(Dxf);
  chosenFolder = dir_.path();
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "straight");
    check->value(smooth ? 1 : 0);
    check->do_callback();
    EXPECT_EQ(appState.smooth, smooth);
    mainWidgets.createButton->do_callback();
    const testing_support::DxfReadBack dxf =
        testing_support::ReadDxfWithEzdxf(dir_.File("five.dxf"));
    ASSERT_TRUE(dxf.accepted) << dxf.report;
    if (smooth) {
      EXPECT_GT(dxf.vertices.size(), 50u);
    } else {
      EXPECT_EQ(dxf.vertices.size(), 5u);
    }
  }
  check->value(0);
  check->do_callback();
}

}  // namespace
