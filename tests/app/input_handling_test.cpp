// The change callback driven in-process through the real widgets of the main
// window, as FLTK drives it: a button's state is flipped (or a value or text
// set) and then its callback is called. The window is shown, so that redraw
// requests on it count, on an Xvfb server of this test's own.
#include "app/input_handling.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/csv_curve.h"
#include "app/settings_request.h"
#include "request/curve_requests.h"
#include "tests/app/widget_driving.h"
#include "tests/tools/private_xvfb.h"
#include "tests/tools/test_support.h"

// Fl_X tells a whole-window redraw from a redraw of some widgets' area (FLTK
// keeps a region for the latter); it is declared for FLTK's internals only.
// Xlib's macros (None, Bool, Status) clash with names in other headers: last.
#define FL_INTERNALS
#include <FL/x.H>

namespace {

using testing_support::Click;
using testing_support::Type;

using testing_support::PrivateXvfb;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// A reference, not a copy: FreshWindow assigns through it and so resets the global the callbacks
// work on. At namespace scope the captureless lambdas below can use it too.
AppState& s = appState;

// A test that finds this text still in the status line knows the callback wrote nothing there. An
// empty line means the tail ran, and any other text is the callback's own message.
const char kEarlierStatus[] = "Created file earlier.pdf";

// A fresh window at the start values, with no CSV points loaded, nothing
// waiting to be redrawn and a message in the status line for the tail to clear.
void FreshWindow() {
  // FLTK destroys a window's children along with it, so a widget pointer held across this call
  // dangles. Read widgets from mainWidgets again after each FreshWindow.
  delete mainWidgets.mainWindow;
  s = AppState();
  s.percent = DefaultPercent();
  // Loaded points outlast a visit to CSV mode. Without this, a file read by one test would give
  // the next one a size where it expects 0.00 and the prompt for a file name.
  csvPoints.count = 0;
  BuildMainWindow();
  mainWidgets.mainWindow->show();
  mainWidgets.statusOutput->value(kEarlierStatus);
}

// Clears the flags without drawing anything. Both widgets need it: the preview carries its own
// flag, and a window still marked as fully damaged would not start a new region for a later
// partial redraw, which WindowRedrawn would then take for a whole one.
void ForgetRedraws() {
  mainWidgets.previewBox->clear_damage();
  mainWidgets.mainWindow->clear_damage();
}
// redraw() sets the FL_DAMAGE_ALL bit. The mask leaves out other bits, such as the one a widget
// gets when only a child needs drawing.
bool PreviewRedrawn() { return (mainWidgets.previewBox->damage() & FL_DAMAGE_ALL) != 0; }
// A check button has no box, so FLTK redraws its part of the window when its
// state changes; the whole window is asked for only when no region is kept.
bool WindowRedrawn() {
  // Fl_X::i gives null for a window that is not shown, so this needs the show() in FreshWindow.
  // Both halves matter, because the damage bit can be set while a region still limits the redraw
  // to part of the window.
  return (mainWidgets.mainWindow->damage() & FL_DAMAGE_ALL) != 0 && Fl_X::i(mainWidgets.mainWindow)->region == 0;
}

// An overload beside the imported Type, which takes a value input and a number. Setting value()
// from code does not run the callback, hence the explicit call. The whole text arrives in one
// step, as a paste would.
void Type(Fl_Input* input, const std::string& text) {
  input->value(text.c_str());
  input->do_callback();
}
// Typing into a value input's own text field, one key at a time as FLTK
// calls back: the field's callback parses the text and calls the input back
// when its when() flags ask for it.
void TypeKeys(Fl_Value_Input* input, const std::string& keys) {
  // Emptying the text runs no callback, so the stored value stays as it was until the first key.
  // For "150" the callback then sees "1", "15" and "150", and a value accepted from a prefix
  // remains if a later key is refused. Empty keys call nothing back.
  input->input.value("");
  for (std::size_t typed = 1; typed <= keys.size(); ++typed) {
    input->input.value(keys.substr(0, typed).c_str());
    input->input.do_callback();
  }
}

// The states of a row of buttons, e.g. "0100".
std::string States(std::initializer_list<Fl_Check_Button*> row) {
  // The digits follow the order of the list, so the expected strings depend on the order written
  // in the helpers below.
  std::string states;
  for (Fl_Check_Button* button : row) states += button->value() ? '1' : '0';
  return states;
}
// A string with a single 1 checks two things at once: the chosen button is on and the others were
// turned off.
std::string Kinds() { return States({mainWidgets.cycloidCheck, mainWidgets.catenaryCheck, mainWidgets.readCsvCheck}); }
std::string Units() { return States({mainWidgets.mmCheck, mainWidgets.inchCheck}); }
std::string Papers() { return States({mainWidgets.letterCheck, mainWidgets.legalCheck, mainWidgets.a4Check, mainWidgets.a3Check}); }
std::string Formats() { return States({mainWidgets.pdfCheck, mainWidgets.psCheck, mainWidgets.dxfCheck, mainWidgets.csvCheck, mainWidgets.svgCheck}); }

// The text as displayed, rounded to the input's step. 200 mm in inches is 7.874..., shown as
// "7.87", while the state keeps the full value.
std::string Shown(Fl_Value_Input* input) { return input->input.value(); }
std::string Labels() {
  return std::string(mainWidgets.sizeAInput->label()) + "/" + mainWidgets.sizeBInput->label();
}
std::string FileField() { return mainWidgets.fileNameInput->value(); }
std::string StatusText() { return mainWidgets.statusOutput->value(); }

// FLTK opens DISPLAY when the first window is shown; it is closed again
// before its server ends.
class OwnDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    server_ = std::make_unique<PrivateXvfb>();
    // The last argument overwrites a DISPLAY inherited from the shell, so the windows open on the
    // private server. If that server did not start, the variable stays untouched and the fixture
    // fails before it opens a window.
    if (!server_->display().empty()) setenv("DISPLAY", server_->display().c_str(), 1);
  }
  // The order is fixed: window, connection, server. Xlib ends the process when it finds its server
  // gone, so the connection has to be closed while the server still runs.
  void TearDown() override {
    delete mainWidgets.mainWindow;
    mainWidgets.mainWindow = nullptr;
    // fl_display stays null if no window was ever shown, for example when Xvfb did not start.
    if (fl_display != nullptr) fl_close_display();
    server_.reset();
  }
  // The null test comes first because server_ is empty before SetUp and again after TearDown.
  static bool Started() { return server_ != nullptr && !server_->display().empty(); }

 private:
  // Static so that the fixture can ask Started() without a pointer to the environment object,
  // which gtest owns once it is registered.
  static std::unique_ptr<PrivateXvfb> server_;
};
std::unique_ptr<PrivateXvfb> OwnDisplay::server_;
::testing::Environment* const ownDisplay = ::testing::AddGlobalTestEnvironment(new OwnDisplay);

// Each test starts from a new window and reset state. A failed ASSERT in SetUp makes gtest skip
// the test body, so no test touches widgets without a display.
class InputHandling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OwnDisplay::Started()) << "Xvfb did not start";
    FreshWindow();
    ForgetRedraws();
  }
};

// One user action and its full effect. Only act is measured: the status line and the redraw flags
// are reset after before has run.
struct DispatchRow {
  const char* what;
  std::function<void()> before;  // brings the window into the row's starting state
  std::function<void()> act;
  std::function<void()> expect;
  const char* status;  // "" when the tail ran
  // Both flags are compared for equality, so false claims that no such redraw was asked for.
  bool previewRedrawn;
  bool windowRedrawn;
};

// The automatic name at the start values: curve, both sizes with two decimals, and the extension
// of the format. Rows expect it where an action must leave the name alone or bring it back.
const char kStart[] = "cycloid-w200.00-h20.00.pdf";

TEST_F(InputHandling, EveryDispatchRow) {
  // For rows that act directly on the fresh window.
  const auto nothing = [] {};
  const DispatchRow rows[] = {
      {"Caption off", nothing, [] { Click(mainWidgets.captionCheck); },
       [] { EXPECT_EQ(s.captionOn, 0); }, "", false, false},
      {"Redraw off still redraws the preview once", nothing, [] { Click(mainWidgets.redrawCheck); },
       [] { EXPECT_EQ(s.redrawOn, 0); }, "", true, false},
      {"Auto File Name off keeps the name", nothing, [] { Click(mainWidgets.autoNameCheck); },
       [] {
         EXPECT_EQ(s.autoFileName, 0);
         EXPECT_EQ(s.fileName, kStart);
       },
       "", false, false},
      {"Width typed", nothing, [] { Type(mainWidgets.sizeAInput, 150); },
       [] {
         // The name follows the size at once: 150 is written as w150.00, and the untouched height
         // stays h20.00.
         EXPECT_EQ(s.sizeA, 150.0);
         EXPECT_EQ(s.fileName, "cycloid-w150.00-h20.00.pdf");
       },
       "", true, false},
      {"Width typed with Redraw off", [] { Click(mainWidgets.redrawCheck); },
       [] { Type(mainWidgets.sizeAInput, 0.5); },
       [] {
         // An out-of-range width still reaches the state and the file name, and only the status
         // line reports it. The preview flag is false here because the row turned Redraw off
         // first, not because the width was refused.
         EXPECT_EQ(s.sizeA, 0.5) << "stored as typed, below the input's bounds";
         EXPECT_EQ(s.fileName, "cycloid-w0.50-h20.00.pdf");
       },
       "Width must be from 1 to 10000 mm", false, false},
      {"Height typed", nothing, [] { Type(mainWidgets.sizeBInput, 30.5); },
       [] { EXPECT_EQ(s.fileName, "cycloid-w200.00-h30.50.pdf"); }, "", true, false},
      {"Percent 150 typed", nothing, [] { TypeKeys(mainWidgets.percentInput, "150"); },
       [] { EXPECT_EQ(s.percent, 150); }, "", true, false},
      {"Percent 0150 is decimal 150, not octal 104", nothing,
       [] { TypeKeys(mainWidgets.percentInput, "0150"); }, [] { EXPECT_EQ(s.percent, 150); }, "",
       true, false},
      {"Percent 08 is 8, not a bad octal 0", nothing,
       [] { TypeKeys(mainWidgets.percentInput, "08"); }, [] { EXPECT_EQ(s.percent, 8); }, "Percent must be from 100 to 1000", true,
       false},
      {"Percent 0x10 is 0, not hex 16", nothing, [] { TypeKeys(mainWidgets.percentInput, "0x10"); },
       [] { EXPECT_EQ(s.percent, 0); }, "Percent must be from 100 to 1000", true, false},
      {"Percent 99.9 is cut to 99", nothing, [] { TypeKeys(mainWidgets.percentInput, "99.9"); },
       [] { EXPECT_EQ(s.percent, 99); }, "Percent must be from 100 to 1000", true, false},
      {"Percent -7.9 is cut to -7", nothing, [] { TypeKeys(mainWidgets.percentInput, "-7.9"); },
       [] { EXPECT_EQ(s.percent, -7); }, "Percent must be from 100 to 1000", true, false},
      {"Percent beyond int is the largest int", nothing,
       [] { TypeKeys(mainWidgets.percentInput, "99999999999999999999"); },
       [] { EXPECT_EQ(s.percent, std::numeric_limits<int>::max()); }, "Percent must be from 100 to 1000", true, false},
      {"Percent below int is the smallest int", nothing,
       [] { TypeKeys(mainWidgets.percentInput, "-99999999999999999999"); },
       [] { EXPECT_EQ(s.percent, std::numeric_limits<int>::min()); }, "Percent must be from 100 to 1000", true, false},
      {"Percent without digits is 0", nothing, [] { TypeKeys(mainWidgets.percentInput, "abc"); },
       [] { EXPECT_EQ(s.percent, 0); }, "Percent must be from 100 to 1000", true, false},
      // A drag with the mouse sets the value, which rewrites the text.
      {"Percent set as a value, as a drag sets it", nothing,
       [] { Type(mainWidgets.percentInput, 120); }, [] { EXPECT_EQ(s.percent, 120); }, "", true,
       false},
      {"Scale width typed", nothing, [] { Type(mainWidgets.scaleWidthInput, 1.5); },
       [] {
         // Each scale has its own input, so the other one must keep its 1.0.
         EXPECT_EQ(s.scaleWidth, 1.5);
         EXPECT_EQ(s.scaleHeight, 1.0);
       },
       "", true, false},
      {"Scale height typed", nothing, [] { Type(mainWidgets.scaleHeightInput, 0.25); },
       [] {
         EXPECT_EQ(s.scaleHeight, 0.25);
         EXPECT_EQ(s.fileName, kStart) << "scales are not part of the name";
       },
       "", true, false},
      {"Cycloid clicked while chosen stays chosen", nothing, [] { Click(mainWidgets.cycloidCheck); },
       [] {
         // The click itself turns the check button off, as FLTK does before the callback. The
         // callback has to turn it on again, or no kind would be chosen and Kinds() would give
         // "000".
         EXPECT_EQ(s.curveKind, Cycloid);
         EXPECT_EQ(Kinds(), "100");
         EXPECT_EQ(Labels(), "Width/Height");
       },
       "", false, true},
      {"Catenary", nothing, [] { Click(mainWidgets.catenaryCheck); },
       [] {
         // Choosing another curve changes labels, name prefixes and the curve's name, but not the
         // numbers: 200 and 20 appear again as L200.00 and D20.00.
         EXPECT_EQ(s.curveKind, Catenary);
         EXPECT_EQ(Kinds(), "010");
         EXPECT_EQ(Labels(), "Length/Depth");
         EXPECT_STREQ(s.curveName, "catenary");
         EXPECT_EQ(s.fileName, "catenary-L200.00-D20.00.pdf");
         EXPECT_EQ(s.sizeA, 200.0);
         EXPECT_EQ(s.percent, 115);
       },
       "", false, true},
      {"Cycloid after Catenary", [] { Click(mainWidgets.catenaryCheck); }, [] { Click(mainWidgets.cycloidCheck); },
       [] {
         EXPECT_EQ(Kinds(), "100");
         EXPECT_EQ(Labels(), "Width/Height");
         EXPECT_EQ(s.fileName, kStart);
       },
       "", false, true},
      {"Read CSV file enters CSV mode and stops", nothing, [] { Click(mainWidgets.readCsvCheck); },
       [] {
         // With no points loaded the callback returns before the tail, which is why its prompt is
         // still in the status line. The rest of the state this leaves is checked in
         // EnteringCsvModeWithoutPointsFromInches.
         EXPECT_EQ(s.curveKind, CsvCurve);
         EXPECT_EQ(Kinds(), "001");
       },
       "Enter csv file name and select Read CSV file again", false, true},
      {"PDF clicked while chosen stays chosen", nothing, [] { Click(mainWidgets.pdfCheck); },
       [] {
         EXPECT_EQ(s.outputFormat, Pdf);
         EXPECT_EQ(Formats(), "10000");
         EXPECT_EQ(s.fileName, kStart);
       },
       "", false, false},
      {"PS", nothing, [] { Click(mainWidgets.psCheck); },
       [] {
         EXPECT_EQ(s.outputFormat, Ps);
         EXPECT_EQ(Formats(), "01000");
         EXPECT_EQ(s.fileName, "cycloid-w200.00-h20.00.ps");
       },
       "", false, false},
      {"DXF", nothing, [] { Click(mainWidgets.dxfCheck); },
       [] {
         EXPECT_EQ(s.outputFormat, Dxf);
         EXPECT_EQ(Formats(), "00100");
         EXPECT_EQ(s.fileName, "cycloid-w200.00-h20.00.dxf");
       },
       "", false, false},
      {"CSV", [] { Click(mainWidgets.dxfCheck); }, [] { Click(mainWidgets.csvCheck); },
       [] {
         // Starting from DXF checks that the click turns off a button other than the default one:
         // "00100" becomes "00010".
         EXPECT_EQ(s.outputFormat, Csv);
         EXPECT_EQ(Formats(), "00010");
         EXPECT_EQ(s.fileName, "cycloid-w200.00-h20.00.csv");
       },
       "", false, false},
      {"SVG, from CSV: one format button on, the name ends in .svg",
       [] { Click(mainWidgets.csvCheck); }, [] { Click(mainWidgets.svgCheck); },
       [] {
         EXPECT_EQ(s.outputFormat, Svg);
         EXPECT_EQ(Formats(), "00001");
         EXPECT_EQ(s.fileName, "cycloid-w200.00-h20.00.svg");
       },
       "", false, false},
      {"Letter clicked while chosen stays chosen", nothing, [] { Click(mainWidgets.letterCheck); },
       [] {
         EXPECT_EQ(s.paper, Letter);
         EXPECT_EQ(Papers(), "1000");
       },
       "", false, false},
      {"Legal", nothing, [] { Click(mainWidgets.legalCheck); },
       [] {
         EXPECT_EQ(s.paper, Legal);
         EXPECT_EQ(Papers(), "0100");
       },
       "", false, false},
      {"A4 is the table's last row", nothing, [] { Click(mainWidgets.a4Check); },
       [] {
         // The digits are in the order of Papers(), where A4 is third and A3 fourth.
         EXPECT_EQ(s.paper, A4);
         EXPECT_EQ(Papers(), "0010");
       },
       "", false, false},
      {"A3", [] { Click(mainWidgets.a4Check); }, [] { Click(mainWidgets.a3Check); },
       [] {
         EXPECT_EQ(s.paper, A3);
         EXPECT_EQ(Papers(), "0001");
       },
       "", false, false},
      {"mm clicked while in force is turned back on", nothing, [] { Click(mainWidgets.mmCheck); },
       [] {
         // The unit is already mm, so the click must not convert. One more multiplication by 25.4
         // would turn 200 into 5080.
         EXPECT_EQ(s.unitIsMm, 1);
         EXPECT_EQ(Units(), "10");
         EXPECT_EQ(s.sizeA, 200.0);
       },
       "", false, false},
      {"inch", nothing, [] { Click(mainWidgets.inchCheck); },
       [] {
         // Exact comparison holds because the expected value is the same single division. 200 /
         // 25.4 is 7.874... and 20 / 25.4 is 0.787..., which the name rounds to 7.87 and 0.79.
         EXPECT_EQ(s.unitIsMm, 0);
         EXPECT_EQ(Units(), "01");
         EXPECT_EQ(s.sizeA, 200.0 / 25.4);
         EXPECT_EQ(s.fileName, "cycloid-w7.87-h0.79.pdf");
       },
       "", false, false},
      {"inch clicked while in force is turned back on", [] { Click(mainWidgets.inchCheck); },
       [] { Click(mainWidgets.inchCheck); },
       [] {
         // The first click, made in before, leaves about 7.87. A second division would bring it
         // down to about 0.31.
         EXPECT_EQ(Units(), "01");
         EXPECT_EQ(s.sizeA, 200.0 / 25.4) << "not divided twice";
       },
       "", false, false},
      {"File name typed with Auto File Name on is undone", nothing,
       [] { Type(mainWidgets.fileNameInput, "mine.pdf"); },
       [] { EXPECT_EQ(s.fileName, kStart); }, "", false, false},
      {"File name typed with Auto File Name off is kept", [] { Click(mainWidgets.autoNameCheck); },
       [] {
         // Two changes in one action: with Auto File Name on, the format click would build a new
         // name ending in .dxf and lose the typed one.
         Type(mainWidgets.fileNameInput, "mine.pdf");
         Click(mainWidgets.dxfCheck);
       },
       [] { EXPECT_EQ(s.fileName, "mine.pdf") << "also across a later change"; }, "", false,
       false},
      {"Title typed", nothing, [] { Type(mainWidgets.titleInput, "Door arch"); },
       [] { EXPECT_EQ(s.title, "Door arch"); }, "", false, false},
      {"Status output runs the tail alone", [] { s.sizeA = 123; },
       [] { mainWidgets.statusOutput->do_callback(); },
       [] { EXPECT_EQ(s.fileName, "cycloid-w123.00-h20.00.pdf"); }, "", false, false},
      {"Help output runs the tail alone", [] { s.sizeB = 4; },
       [] { mainWidgets.helpOutput->do_callback(); },
       [] { EXPECT_EQ(s.fileName, "cycloid-w200.00-h4.00.pdf"); }, "", false, false},
  };
  // The rows are independent, since each gets a window of its own, so their order does not matter.
  for (const DispatchRow& row : rows) {
    SCOPED_TRACE(row.what);
    FreshWindow();
    row.before();
    // Clicks made in before run the tail, which empties the status line, so the marker text has to
    // be put back.
    mainWidgets.statusOutput->value(kEarlierStatus);
    // Must come after the status text is set and directly before act, because both before and the
    // new text can leave damage behind.
    ForgetRedraws();
    row.act();
    row.expect();
    EXPECT_EQ(StatusText(), row.status);
    // Checked for every row: the name in use and the name shown must not drift apart, whichever of
    // the two the action changed.
    EXPECT_EQ(FileField(), s.fileName);
    EXPECT_EQ(PreviewRedrawn(), row.previewRedrawn);
    EXPECT_EQ(WindowRedrawn(), row.windowRedrawn);
  }
}

// The conversion has to work on the stored value, not the displayed one: 7.87 * 25.4 is 199.898,
// which would come back as "199.90", and 0.79 would come back as "20.07".
TEST_F(InputHandling, MmInchRoundTripKeepsTheFullValue) {
  Click(mainWidgets.inchCheck);
  EXPECT_EQ(Shown(mainWidgets.sizeAInput), "7.87");
  EXPECT_EQ(Shown(mainWidgets.sizeBInput), "0.79");
  EXPECT_NE(s.sizeA, 7.87);
  // The smallest second size depends on the unit, 0.03 in inches and 0.01 in mm, while the first
  // size keeps 1.0 in both.
  EXPECT_EQ(mainWidgets.sizeBInput->minimum(), 0.03);
  EXPECT_EQ(mainWidgets.sizeAInput->minimum(), 1.0);
  EXPECT_EQ(mainWidgets.sizeAInput->step(), 0.01);

  Click(mainWidgets.mmCheck);
  EXPECT_EQ(Units(), "10");
  EXPECT_EQ(Shown(mainWidgets.sizeAInput), "200.00");
  EXPECT_EQ(Shown(mainWidgets.sizeBInput), "20.00");
  // Dividing by 25.4 and multiplying again may miss 200 in the last bits, so this allows a tiny
  // difference. The name below can be compared exactly because it has only two decimals.
  EXPECT_NEAR(s.sizeA, 200.0, 1e-12);
  EXPECT_NEAR(s.sizeB, 20.0, 1e-12);
  EXPECT_EQ(mainWidgets.sizeBInput->minimum(), 0.01);
  EXPECT_EQ(mainWidgets.sizeBInput->maximum(), 10000.0);
  EXPECT_EQ(mainWidgets.sizeAInput->minimum(), 1.0);
  EXPECT_EQ(s.fileName, kStart);
}

// Inches, DXF and Catenary are chosen first so that unit, format and labels all differ from what
// CSV mode sets. Otherwise those checks would pass without any change.
TEST_F(InputHandling, EnteringCsvModeWithoutPointsFromInches) {
  Click(mainWidgets.inchCheck);
  Click(mainWidgets.dxfCheck);
  Click(mainWidgets.catenaryCheck);
  // The Catenary click has already asked for a whole-window redraw, which would satisfy the check
  // below by itself.
  ForgetRedraws();
  Click(mainWidgets.readCsvCheck);
  EXPECT_EQ(s.curveKind, CsvCurve);
  EXPECT_EQ(Kinds(), "001");
  EXPECT_EQ(Labels(), "Width/Height");
  EXPECT_EQ(s.sizeA, 0.0);
  EXPECT_EQ(s.sizeB, 0.0);
  EXPECT_EQ(Shown(mainWidgets.sizeAInput), "0.00");
  // The name is empty although Auto File Name is on, because the user has to enter the file to
  // read here.
  EXPECT_EQ(s.fileName, "");
  EXPECT_EQ(FileField(), "");
  EXPECT_EQ(s.outputFormat, Csv);
  EXPECT_EQ(Formats(), "00010");
  EXPECT_EQ(s.percent, 100);
  EXPECT_EQ(Shown(mainWidgets.percentInput), "100");
  EXPECT_EQ(s.unitIsMm, 1);
  EXPECT_EQ(Units(), "10");
  EXPECT_TRUE(WindowRedrawn());
  EXPECT_EQ(StatusText(), "Enter csv file name and select Read CSV file again");
}

TEST_F(InputHandling, EnteringCsvModeWithPointsReadEarlierTakesTheirExtent) {
  TempDir dir;
  // The points start away from zero on purpose of the check: x runs from 1500 to 2500, an extent
  // of 1000, and y from -5 to 40, an extent of 45. Taking the largest values would give 2500 and
  // 40.
  WriteWholeFile(dir.File("far.csv"), "1500,10\n2500,-5\n2000,40\n");
  // Loads the points without going through the window, so the click below is the first entry into
  // CSV mode and already finds points.
  ReadCsvCurve(dir.File("far.csv"));
  Click(mainWidgets.readCsvCheck);
  EXPECT_EQ(s.sizeA, 1000.0);
  EXPECT_EQ(s.sizeB, 45.0);
  EXPECT_EQ(Shown(mainWidgets.sizeAInput), "1000.00");
  EXPECT_EQ(Shown(mainWidgets.sizeBInput), "45.00");
  EXPECT_EQ(StatusText(), kEarlierStatus) << "the status line keeps its text";
}

TEST_F(InputHandling, CsvModeRefusesSizesPercentAndInches) {
  TempDir dir;
  WriteWholeFile(dir.File("three.csv"), "0,0\n100,20\n200,0\n");
  ReadCsvCurve(dir.File("three.csv"));
  Click(mainWidgets.readCsvCheck);
  // In CSV mode a typed name gets the extension of the current format, so "pts.txt" is kept as
  // "pts.csv".
  Type(mainWidgets.fileNameInput, "pts.txt");
  ASSERT_EQ(s.fileName, "pts.csv");
  const struct {
    const char* what;
    std::function<void()> act;
    const char* message;
    // A refused number still redraws the preview, while the refused unit does not.
    bool previewRedrawn;
  } refusals[] = {
      {"Width", [] { Type(mainWidgets.sizeAInput, 5); }, "Can't change Width in CSV file mode", true},
      {"Height", [] { Type(mainWidgets.sizeBInput, 5); }, "Can't change Height in CSV file mode", true},
      {"Percent", [] { Type(mainWidgets.percentInput, 150); }, "Can't change Percent in CSV file mode",
       true},
      {"inch", [] { Click(mainWidgets.inchCheck); }, "Can't change to inches in CSV file mode", false},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    // The window is not rebuilt between refusals, so the flag from the previous one would still be
    // set.
    ForgetRedraws();
    refusal.act();
    EXPECT_EQ(StatusText(), refusal.message) << "the tail would have cleared it";
    // Type has already put 5 or 150 into the input, so the callback must write the old value back
    // into the field as well as keep it in the state.
    EXPECT_EQ(s.sizeA, 200.0);
    EXPECT_EQ(s.sizeB, 20.0);
    EXPECT_EQ(Shown(mainWidgets.sizeAInput), "200.00");
    EXPECT_EQ(Shown(mainWidgets.sizeBInput), "20.00");
    EXPECT_EQ(s.percent, 100);
    EXPECT_EQ(Shown(mainWidgets.percentInput), "100");
    EXPECT_EQ(s.unitIsMm, 1);
    EXPECT_EQ(Units(), "10");
    EXPECT_EQ(PreviewRedrawn(), refusal.previewRedrawn);
  }
}

TEST_F(InputHandling, ReadingAFileInCsvModeAndLeavingIt) {
  TempDir dir;
  const std::string points = dir.File("arch.csv");
  // Lines end in CR LF here, while the other tests use LF alone, so both endings are covered.
  WriteWholeFile(points, "0,0\r\n100,20\r\n200,0\r\n");
  Click(mainWidgets.readCsvCheck);
  Type(mainWidgets.fileNameInput, points);
  ForgetRedraws();
  // The second click in CSV mode reads the named file; the first only entered the mode. The name
  // already ends in .csv, so the extension rule leaves the path as typed.
  Click(mainWidgets.readCsvCheck);
  EXPECT_EQ(Kinds(), "001") << "the click turned it off; reading turns it on";
  EXPECT_EQ(StatusText(), "Read 3 points from '" + points + "'");
  EXPECT_EQ(Shown(mainWidgets.sizeAInput), "200.00");
  EXPECT_EQ(Shown(mainWidgets.sizeBInput), "20.00");
  EXPECT_EQ(csvPoints.count, 3);
  EXPECT_TRUE(WindowRedrawn());

  const std::string missing = dir.File("gone.csv");
  // A file that cannot be opened must cost nothing: the earlier points and their size stay in
  // place.
  Type(mainWidgets.fileNameInput, missing);
  Click(mainWidgets.readCsvCheck);
  EXPECT_EQ(StatusText(), "Can't open file '" + missing + "': No such file or directory");
  EXPECT_EQ(s.sizeA, 200.0);
  EXPECT_EQ(csvPoints.count, 3);

  Click(mainWidgets.cycloidCheck);
  EXPECT_EQ(s.curveKind, Cycloid);
  EXPECT_EQ(Labels(), "Width/Height");
  EXPECT_EQ(s.percent, 115) << "the percent from before CSV mode";
  EXPECT_EQ(s.fileName, "cycloid-w200.00-h20.00.csv") << "the sizes from before, the format kept";

  // 50 differs from the points' width of 200, so the 200 found after the click can only come from
  // the points still loaded.
  Type(mainWidgets.sizeAInput, 50);
  Click(mainWidgets.readCsvCheck);
  EXPECT_EQ(s.sizeA, 200.0) << "the points stay loaded for the rest of the run";
}

// Sizes typed in inches, a visit to CSV mode with points far larger, and
// back: the window shows and uses what was typed.
TEST_F(InputHandling, LeavingCsvModeRestoresSizesPercentAndUnit) {
  TempDir dir;
  WriteWholeFile(dir.File("far.csv"), "0,0\n5000,700\n");
  ReadCsvCurve(dir.File("far.csv"));
  Click(mainWidgets.inchCheck);
  Type(mainWidgets.sizeAInput, 9);
  // 0.5 is reached through "0" and "0.", so the value saved on entering CSV mode must be the one
  // after the last key.
  TypeKeys(mainWidgets.sizeBInput, "0.5");
  TypeKeys(mainWidgets.percentInput, "150");
  Click(mainWidgets.readCsvCheck);
  ASSERT_EQ(s.curveKind, CsvCurve);
  EXPECT_EQ(Shown(mainWidgets.sizeAInput), "5000.00");
  // Each pass ends by entering CSV mode again, so the second pass also checks that the saved
  // values survive repeated visits.
  for (Fl_Check_Button* kind : {mainWidgets.catenaryCheck, mainWidgets.cycloidCheck}) {
    Click(kind);
    EXPECT_EQ(Shown(mainWidgets.sizeAInput), "9.00");
    EXPECT_EQ(Shown(mainWidgets.sizeBInput), "0.50");
    // Compared exactly: the typed inches come back as they were, whereas a trip through mm and
    // back could differ in the last bit.
    EXPECT_EQ(s.sizeA, 9.0);
    EXPECT_EQ(s.sizeB, 0.5);
    EXPECT_EQ(s.percent, 150);
    EXPECT_EQ(Shown(mainWidgets.percentInput), "150");
    EXPECT_EQ(Units(), "01");
    EXPECT_EQ(s.unitIsMm, 0);
    EXPECT_EQ(mainWidgets.sizeBInput->minimum(), 0.03) << "the inch field's smallest depth";
    // An empty refusal means the request is accepted, so the restored sizes are usable and not
    // merely displayed.
    EXPECT_EQ(RequestRefusal(RequestOfSettings(s)), "") << "Create Curve takes the sizes";
    Click(mainWidgets.readCsvCheck);
  }
  Click(mainWidgets.cycloidCheck);
  EXPECT_EQ(s.fileName, "cycloid-w9.00-h0.50.csv");
}

// The number is read from the front and the rest ignored: " +12.5mm" gives 12.5, "0x10" stops
// after the 0, and text without a number gives 0. Values out of range, such as -7, are stored as
// well.
TEST_F(InputHandling, SizesAndScalesAreReadInDecimalOnly) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0x10", 0},  {"900", 900}, {" +12.5mm", 12.5}, {"1e3", 1000}, {"abc", 0},
      {"-7", -7},
  };
  for (Fl_Value_Input* input : {mainWidgets.sizeAInput, mainWidgets.sizeBInput,
                                mainWidgets.scaleWidthInput, mainWidgets.scaleHeightInput}) {
    for (const auto& c : cases) {
      TypeKeys(input, c.text);
      // Finds the state field that belongs to the input just typed into.
      const double read = input == mainWidgets.sizeAInput   ? s.sizeA
                          : input == mainWidgets.sizeBInput ? s.sizeB
                          : input == mainWidgets.scaleWidthInput ? s.scaleWidth
                                                                  : s.scaleHeight;
      EXPECT_EQ(read, c.value) << input->label() << " typed as " << c.text;
    }
  }
  // Every shorter prefix, up to 1e99, still fits a double; only the last key overflows. NaN does
  // not equal itself, so isnan is needed here instead of EXPECT_EQ.
  TypeKeys(mainWidgets.sizeAInput, "1e999");
  EXPECT_TRUE(std::isnan(s.sizeA)) << "beyond a double: outside every range";
}

// A decimal comma would read as far as the comma ("1,5" as 1): the value
// before it stays and the status line says to type a point, whether the
// comma is typed key by key or pasted with the number.
TEST_F(InputHandling, ADecimalCommaKeepsTheValueAndAsksForAPoint) {
  const struct {
    Fl_Value_Input* input;
    // Points into the global state, which is overwritten in place and never moved, so the address
    // stays good.
    double* value;
    const char* status;
  } cases[] = {
      {mainWidgets.sizeAInput, &s.sizeA, "Width: '1,5' is not a number: type a decimal point"},
      {mainWidgets.sizeBInput, &s.sizeB, "Height: '1,5' is not a number: type a decimal point"},
      {mainWidgets.scaleWidthInput, &s.scaleWidth,
       "Scale width: '1,5' is not a number: type a decimal point"},
      {mainWidgets.scaleHeightInput, &s.scaleHeight,
       "Scale height: '1,5' is not a number: type a decimal point"},
  };
  for (const auto& c : cases) {
    TypeKeys(c.input, "1.25");
    ASSERT_EQ(*c.value, 1.25);
    // The whole text arrives in one callback, so no accepted prefix comes between and the earlier
    // 1.25 must remain.
    c.input->input.value("1,5");
    c.input->input.do_callback();
    EXPECT_EQ(*c.value, 1.25) << c.status;
    EXPECT_STREQ(mainWidgets.statusOutput->value(), c.status);
    // Key by key, "1" is accepted and stored, then "1," and "1,5" are refused, which leaves 1 and
    // not 1.25.
    TypeKeys(c.input, "1,5");
    EXPECT_EQ(*c.value, 1) << "the 1 typed before the comma";
    EXPECT_STREQ(mainWidgets.statusOutput->value(), c.status);
    TypeKeys(c.input, "1.5");
    EXPECT_EQ(*c.value, 1.5) << "a point is read again";
    // Looks only for the hint's own words, so another message in the status line would not fail
    // this check.
    EXPECT_EQ(std::string(mainWidgets.statusOutput->value()).find("decimal point"),
              std::string::npos)
        << c.status;
  }
}

TEST_F(InputHandling, CsvModeExtensionFollowsTheFormatWhileTyping) {
  Click(mainWidgets.readCsvCheck);
  // Typing at the end of the field, one key at a time.
  for (char key : std::string("data.txt")) Type(mainWidgets.fileNameInput, FileField() + key);
  // The callback rewrites the field during typing. Once it shows "data.csv", the next key makes
  // "data.csvx", which is cut back to "data.csv", so the remaining keys change nothing.
  EXPECT_EQ(FileField(), "data.csv");
  EXPECT_EQ(s.fileName, "data.csv");

  // The last dot decides, and it counts only when it is not the first character and the name is
  // longer than two characters: "my.data.txt" loses only "txt".
  const struct {
    std::string typed, kept;
  } names[] = {
      {"data", "data"},
      {".hidden", ".hidden"},  // the only dot is the first character
      {"ab", "ab"},
      {"a.", "a."},            // two characters are left alone
      {"a.b", "a.csv"},
      {"my.data.txt", "my.data.csv"},
      {".x.y", ".x.csv"},
  };
  for (const auto& name : names) {
    Type(mainWidgets.fileNameInput, name.typed);
    EXPECT_EQ(s.fileName, name.kept) << name.typed;
    EXPECT_EQ(FileField(), name.kept) << name.typed;
  }

  // The extension comes from the chosen output format, not from CSV mode itself.
  Click(mainWidgets.dxfCheck);
  Type(mainWidgets.fileNameInput, "data.txt");
  EXPECT_EQ(s.fileName, "data.dxf");

  // Turning Auto File Name off stops the rewriting, both while typing and when the format changes
  // later.
  Click(mainWidgets.autoNameCheck);
  Type(mainWidgets.fileNameInput, "data.txt");
  Click(mainWidgets.pdfCheck);
  EXPECT_EQ(s.fileName, "data.txt") << "with Auto File Name off the name stays as typed";
}

// times counts pieces, not bytes: 60 pieces of a two-byte character make 120 bytes.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(InputHandling, LongTextsAreCutAtCapacityOnWholeCharacters) {
  // With Auto File Name on, the typed name would be replaced by the built one and the cut could
  // not be seen.
  Click(mainWidgets.autoNameCheck);
  const std::string e = "\xC3\xA9";  // é, two bytes: the 99th byte would split one
  const struct {
    Fl_Input* input;
    std::string typed;
    // The limits are 99 bytes for the file name and 199 for the title. "ab" with 48 two-byte
    // characters takes 98 bytes and a 49th would need 100; in the title 99 of them take 198 and
    // the hundredth would need 200.
    std::string kept;
  } cases[] = {
      {mainWidgets.fileNameInput, Repeat("x", 150), Repeat("x", 99)},
      {mainWidgets.fileNameInput, "ab" + Repeat(e, 60), "ab" + Repeat(e, 48)},
      {mainWidgets.titleInput, Repeat("t", 250), Repeat("t", 199)},
      {mainWidgets.titleInput, Repeat(e, 100), Repeat(e, 99)},
  };
  for (const auto& c : cases) {
    Type(c.input, c.typed);
    EXPECT_EQ(std::string(c.input->value()), c.kept) << "the field shows what is used";
  }
  // The loop checked the fields only. The state must hold the same cut texts, here those of the
  // last case for each field.
  EXPECT_EQ(s.fileName, "ab" + Repeat(e, 48));
  EXPECT_EQ(s.title, Repeat(e, 99));
}

}  // namespace
