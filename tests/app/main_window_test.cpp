// The main window read back through FLTK after BuildMainWindow, without the
// event loop: every widget's class, place, label, start value and settings.
#include "app/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/create_curve.h"
#include "app/help_page.h"
#include "app/input_handling.h"
#include "app/preview.h"
#include "app/status_line.h"
#include "app/workshop_window.h"

// Xlib's macros (None, Bool, Status) clash with names in other headers: last.
#include <FL/x.H>

namespace {

// One row per widget, in creation order: row by row, left to right, the
// order in which Tab takes them. `value` is what the widget shows:
// "on"/"off" for a check button, the text of a value input (its decimals
// follow the step), the text of an input or output; null for a button.
struct WidgetRow {
  // Names the row in failure traces and is the entry TabWalk records, so the handle lists in the
  // Tab test must use the same spelling.
  const char* handle;
  // Copied from mainWidgets when the table is built, so a table made before BuildMainWindow would
  // not hold the built widgets.
  Fl_Widget* widget;
  // A reference is enough: type_info objects live until the program ends.
  const std::type_info& type;
  int x, y, w, h;
  const char* label;
  const char* value;
  // Other rows carry 0, 0, 0, which ExpectValue does not compare.
  double step, low, high;  // value inputs only
  Fl_When when;
  Fl_Boxtype box;
  Fl_Callback* callback;
};

// Builds a fresh table on each call. A row's index is also the widget's child index in the window,
// so a widget added to the window needs its row at the same position, and the count in
// EveryWidgetInTableOrder raised.
std::vector<WidgetRow> WidgetTable() {
  const Fl_When release = FL_WHEN_RELEASE;
  // Value inputs add FL_WHEN_NOT_CHANGED to this, so FLTK also calls back when an entry is
  // confirmed without a change; the two plain text inputs use it alone.
  const Fl_When changed = FL_WHEN_CHANGED;
  // The callback of the inputs, the check buttons and also the two read-only fields at the end;
  // the four push buttons each have their own.
  Fl_Callback* const change = OnInputChanged;
  const auto& button = typeid(Fl_Button);
  const auto& check = typeid(Fl_Check_Button);
  const auto& number = typeid(Fl_Value_Input);
  const auto& input = typeid(Fl_Input);
  const auto& link = typeid(HelpLink);
  const auto& status = typeid(StatusLine);
  return {
      {"createButton", mainWidgets.createButton, button, 5, 5, 100, 25, "Create Curve", nullptr, 0, 0, 0,
       release, FL_UP_BOX, OnCreateCurve},
      {"previewBox", mainWidgets.previewBox, button, 110, 5, 280, 105, nullptr, nullptr, 0, 0, 0, release,
       FL_FREE_BOXTYPE, OnPreviewPressed},
      {"exitButton", mainWidgets.exitButton, button, 400, 5, 100, 25, "exit", nullptr, 0, 0, 0, release,
       FL_UP_BOX, OnExit},
      {"mmCheck", mainWidgets.mmCheck, check, 5, 30, 100, 25, "mm", "on", 0, 0, 0, release, FL_NO_BOX,
       change},
      {"inchCheck", mainWidgets.inchCheck, check, 55, 30, 50, 25, "inch", "off", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"percentInput", mainWidgets.percentInput, number, 450, 35, 50, 25, "Percent", "115", 1, 100, 1000,
       static_cast<Fl_When>(changed | FL_WHEN_NOT_CHANGED), FL_DOWN_BOX, change},
      {"sizeAInput", mainWidgets.sizeAInput, number, 50, 55, 55, 25, "Width", "200.00", 0.01, 1, 10000,
       static_cast<Fl_When>(changed | FL_WHEN_NOT_CHANGED), FL_DOWN_BOX, change},
      {"captionCheck", mainWidgets.captionCheck, check, 400, 60, 100, 25, "Caption", "on", 0, 0, 0,
       release, FL_NO_BOX, change},
      {"sizeBInput", mainWidgets.sizeBInput, number, 50, 85, 55, 25, "Height", "20.00", 0.01, 1, 10000,
       static_cast<Fl_When>(changed | FL_WHEN_NOT_CHANGED), FL_DOWN_BOX, change},
      {"redrawCheck", mainWidgets.redrawCheck, check, 400, 85, 100, 25, "Redraw", "on", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"cycloidCheck", mainWidgets.cycloidCheck, check, 100, 115, 80, 25, "Cycloid", "on", 0, 0, 0,
       release, FL_NO_BOX, change},
      {"catenaryCheck", mainWidgets.catenaryCheck, check, 200, 115, 90, 25, "Catenary", "off", 0, 0, 0,
       release, FL_NO_BOX, change},
      {"readCsvCheck", mainWidgets.readCsvCheck, check, 300, 115, 90, 25, "Read CSV file", "off", 0, 0, 0,
       release, FL_NO_BOX, change},
      {"autoNameCheck", mainWidgets.autoNameCheck, check, 0, 145, 125, 25, "Auto File Name", "on", 0, 0, 0,
       release, FL_NO_BOX, change},
      {"fileNameInput", mainWidgets.fileNameInput, input, 220, 145, 280, 25, "File name",
       "cycloid-w200.00-h20.00.pdf", 0, 0, 0, changed, FL_DOWN_BOX, change},
      {"titleInput", mainWidgets.titleInput, input, 40, 175, 460, 25, "Title", "", 0, 0, 0, changed,
       FL_DOWN_BOX, change},
      {"letterCheck", mainWidgets.letterCheck, check, 0, 205, 100, 25, "Letter", "on", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"legalCheck", mainWidgets.legalCheck, check, 60, 205, 50, 25, "Legal", "off", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"a4Check", mainWidgets.a4Check, check, 120, 205, 50, 25, "A4", "off", 0, 0, 0, release, FL_NO_BOX,
       change},
      {"a3Check", mainWidgets.a3Check, check, 165, 205, 50, 25, "A3", "off", 0, 0, 0, release, FL_NO_BOX,
       change},
      {"svgCheck", mainWidgets.svgCheck, check, 250, 205, 50, 25, "SVG", "off", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"pdfCheck", mainWidgets.pdfCheck, check, 300, 205, 100, 25, "PDF", "on", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"psCheck", mainWidgets.psCheck, check, 350, 205, 50, 25, "PS", "off", 0, 0, 0, release, FL_NO_BOX,
       change},
      {"dxfCheck", mainWidgets.dxfCheck, check, 400, 205, 50, 25, "DXF", "off", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"csvCheck", mainWidgets.csvCheck, check, 450, 205, 50, 25, "CSV", "off", 0, 0, 0, release,
       FL_NO_BOX, change},
      {"scaleWidthInput", mainWidgets.scaleWidthInput, number, 150, 240, 100, 25, "Scale width:", "1.000",
       0.001, 0.1, 2, static_cast<Fl_When>(changed | FL_WHEN_NOT_CHANGED), FL_DOWN_BOX, change},
      {"scaleHeightInput", mainWidgets.scaleHeightInput, number, 350, 240, 100, 25, "Scale height:",
       "1.000", 0.001, 0.1, 2, static_cast<Fl_When>(changed | FL_WHEN_NOT_CHANGED), FL_DOWN_BOX, change},
      {"moreButton", mainWidgets.moreButton, button, 455, 240, 50, 25, "More...", nullptr, 0, 0, 0,
       release, FL_UP_BOX, OnMoreButton},
      {"statusOutput", mainWidgets.statusOutput, status, 50, 275, 400, 25, "Status:", "", 0, 0, 0, release,
       FL_THIN_DOWN_FRAME, change},
      {"helpOutput", mainWidgets.helpOutput, link, 200, 310, 300, 20, "For help, open the web page ",
       HelpPageAddress(), 0, 0, 0, release, FL_FLAT_BOX, change},
  };
}

// Building a std::string from a null pointer is undefined, so null becomes a visible word. A
// missing label therefore equals another missing label but differs from an empty one.
std::string Text(const char* text) { return text ? text : "(none)"; }

// An address with each %XX turned back into its byte.
std::string PercentDecoded(const std::string& address) {
  std::string decoded;
  for (std::size_t i = 0; i < address.size(); ++i) {
    // Decodes only when two characters follow the percent sign. With "%20" at the very end of a
    // text of length n, i is n-3 and i + 2 is n-1, still inside; a shorter tail is copied as it
    // stands.
    if (address[i] == '%' && i + 2 < address.size()) {
      // "20" read in base 16 is 32, a blank. std::stoi throws when it finds no hex number there,
      // which ends the test as a failure.
      decoded += static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16));
      // Skips the two digits; the loop's own step then leaves the percent sign behind.
      i += 2;
    } else {
      decoded += address[i];
    }
  }
  return decoded;
}

// Chooses the check by the row's type, and the casts rely on that type being the widget's real
// class: when a widget changes class, its row must change too. A plain Fl_Button matches no
// branch, as it shows no value.
void ExpectValue(const WidgetRow& row) {
  Fl_Widget* widget = row.widget;
  if (row.type == typeid(Fl_Check_Button)) {
    auto* check = static_cast<Fl_Check_Button*>(widget);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    EXPECT_EQ(check->value(), std::string(row.value) == "on" ? 1 : 0);
    // The rows of check buttons are radio groups only through the change
    // callback; FLTK itself must not switch the neighbours off.
    EXPECT_EQ(check->type(), FL_TOGGLE_BUTTON);
  } else if (row.type == typeid(Fl_Value_Input)) {
    auto* number = static_cast<Fl_Value_Input*>(widget);
    EXPECT_EQ(Text(number->input.value()), row.value);
    // The text alone is not enough: a value of 200.004 would also show as "200.00" with a step of
    // 0.01.
    EXPECT_DOUBLE_EQ(number->value(), std::atof(row.value));
    // FLTK keeps the step as a quotient of two numbers, so it may differ from the literal by
    // rounding; the bounds are stored as given and compared exactly.
    EXPECT_DOUBLE_EQ(number->step(), row.step);
    EXPECT_EQ(number->minimum(), row.low);
    EXPECT_EQ(number->maximum(), row.high);
  } else if (row.type == typeid(Fl_Input) || row.type == typeid(Fl_Output) ||
             row.type == typeid(HelpLink) || row.type == typeid(StatusLine)) {
    // Fl_Input_ is the FLTK base that holds the text, so one cast serves all these classes as long
    // as HelpLink and StatusLine derive from it.
    EXPECT_EQ(Text(static_cast<Fl_Input_*>(widget)->value()), row.value);
  }
}

// Positions count from the window's top left corner, not the screen's, so they hold wherever the
// window is placed. All four are EXPECTs, so one failure shows the whole displacement.
void ExpectPlace(const WidgetRow& row) {
  EXPECT_EQ(row.widget->x(), row.x);
  EXPECT_EQ(row.widget->y(), row.y);
  EXPECT_EQ(row.widget->w(), row.w);
  EXPECT_EQ(row.widget->h(), row.h);
}

// The widgets are global and built once for all tests of this suite. A test that resizes or shows
// the window, or switches the curve, must undo that before it ends, or the start values the others
// expect are gone.
class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BuildMainWindow(); }
};

TEST_F(MainWindowTest, WindowTitleSizeAndNoResizable) {
  Fl_Window* window = mainWidgets.mainWindow;
  ASSERT_NE(window, nullptr);
  // typeid of the dereferenced pointer gives the run-time class, so a derived window such as
  // Fl_Double_Window would fail here.
  EXPECT_TRUE(typeid(*window) == typeid(Fl_Window)) << "single-buffered";
  EXPECT_EQ(Text(window->label()), "cycloid, Version 3.4.3");
  EXPECT_EQ(Text(MainWindowTitle()), "cycloid, Version 3.4.3");
  EXPECT_STREQ(appState.curveName, "cycloid");
  EXPECT_EQ(window->w(), 512);
  EXPECT_EQ(window->h(), 335);
  EXPECT_EQ(window->resizable(), nullptr);
  EXPECT_EQ(Text(window->xclass()), "didovavuz") << "the desktop entry's StartupWMClass";
  // Holds in any test order only because the tests that show the window hide it again.
  EXPECT_FALSE(window->shown()) << "building does not show the window";
}

TEST_F(MainWindowTest, EveryWidgetInTableOrder) {
  const std::vector<WidgetRow> table = WidgetTable();
  // Checked before the loop so that child(i) stays in range, and so that a widget without a row is
  // noticed.
  ASSERT_EQ(mainWidgets.mainWindow->children(), static_cast<int>(table.size()));
  // Catches a widget that was removed together with its row, which the comparison above would let
  // pass.
  ASSERT_EQ(table.size(), 30u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const WidgetRow& row = table[i];
    SCOPED_TRACE(row.handle);
    // Stops here on a missing widget, since the checks below dereference it.
    ASSERT_NE(row.widget, nullptr);
    EXPECT_EQ(mainWidgets.mainWindow->child(static_cast<int>(i)), row.widget) << "creation order";
    EXPECT_TRUE(typeid(*row.widget) == row.type) << typeid(*row.widget).name();
    ExpectPlace(row);
    EXPECT_EQ(Text(row.widget->label()), Text(row.label));
    ExpectValue(row);
    EXPECT_EQ(row.widget->when(), row.when);
    EXPECT_EQ(row.widget->box(), row.box);
    EXPECT_EQ(row.widget->callback(), row.callback);
    EXPECT_EQ(row.widget->user_data(), nullptr) << "callbacks take no user data";
  }
}

TEST_F(MainWindowTest, StateTextsMatchTheFields) {
  // The name is made of the start values in the table: cycloid, 200.00 wide, 20.00 high, PDF.
  EXPECT_EQ(appState.fileName, "cycloid-w200.00-h20.00.pdf");
  EXPECT_EQ(Text(mainWidgets.fileNameInput->value()), appState.fileName);
  // This test runs from the build folder, which holds a copy of the page.
  // The address is percent-encoded (a blank in the folder is %20): decoded,
  // it is the copy's path.
  const std::string build = std::filesystem::path(DIDOVAVUZ_PROGRAM).parent_path().string();
  EXPECT_EQ(PercentDecoded(HelpPageAddress()), "file://" + build + "/docs/help.html");
  EXPECT_EQ(Text(mainWidgets.helpOutput->tooltip()), HelpPageAddress()) << "the whole address";
}

TEST_F(MainWindowTest, PreviewBoxTypeIsRegistered) {
  // get_boxtype returns the drawing function registered for the slot; without it the preview
  // button would not be drawn by DrawPreviewBox.
  EXPECT_EQ(Fl::get_boxtype(FL_FREE_BOXTYPE), DrawPreviewBox);
  // The insets leave a frame of one pixel on each side: the 280 by 105 preview at 110, 5 has an
  // inside of 278 by 103 at 111, 6.
  EXPECT_EQ(Fl::box_dx(FL_FREE_BOXTYPE), 1);
  EXPECT_EQ(Fl::box_dy(FL_FREE_BOXTYPE), 1);
  EXPECT_EQ(Fl::box_dw(FL_FREE_BOXTYPE), 2);
  EXPECT_EQ(Fl::box_dh(FL_FREE_BOXTYPE), 2);
}

TEST_F(MainWindowTest, EnlargedWindowKeepsEveryWidgetInPlace) {
  // Twice the built size. With a resizable set, FLTK would stretch or move children here; without
  // one the preview, for example, stays 280 by 105 at 110, 5.
  mainWidgets.mainWindow->size(1024, 670);
  for (const WidgetRow& row : WidgetTable()) {
    SCOPED_TRACE(row.handle);
    ExpectPlace(row);
  }
  // Puts the shared window back to its built size for the other tests.
  mainWidgets.mainWindow->size(512, 335);
}

TEST_F(MainWindowTest, RadioRowsAreDrawnRoundAndSwitchesSquare) {
  const MainWidgets& w = mainWidgets;
  // Two units, three curves, four papers and five formats: 14 buttons, which with the three
  // switches below are the table's 17 check buttons. Their FLTK type is the same, so the shape of
  // the mark is what tells a choice from a switch.
  for (Fl_Check_Button* radio : {w.mmCheck, w.inchCheck, w.cycloidCheck, w.catenaryCheck,
                                 w.readCsvCheck, w.letterCheck, w.legalCheck, w.a4Check,
                                 w.a3Check, w.svgCheck, w.pdfCheck, w.psCheck, w.dxfCheck,
                                 w.csvCheck}) {
    SCOPED_TRACE(radio->label());
    EXPECT_EQ(radio->down_box(), FL_ROUND_DOWN_BOX);
  }
  for (Fl_Check_Button* toggle : {w.captionCheck, w.redrawCheck, w.autoNameCheck})
    EXPECT_EQ(toggle->down_box(), FL_DOWN_BOX) << toggle->label();
}

// The widget that has the keyboard focus, a value input for its text field.
Fl_Widget* FocusedWidget() {
  for (const WidgetRow& row : WidgetTable()) {
    if (Fl::focus() == row.widget) return row.widget;
    // Fl_Value_Input hands the focus to the text field inside it, so Fl::focus() is that inner
    // widget, which has no row of its own.
    if (row.type == typeid(Fl_Value_Input) &&
        Fl::focus() == &static_cast<Fl_Value_Input*>(row.widget)->input)
      return row.widget;
  }
  // Null or a widget outside the table; TabWalk records either as "(other)".
  return Fl::focus();
}

// The handles Tab visits from the Create Curve button, once round.
std::vector<std::string> TabWalk() {
  std::vector<std::string> visited;
  mainWidgets.createButton->take_focus();
  // More steps than there are widgets, so the walk ends even if the focus never returns to the
  // first one; the overlong list then fails the comparison.
  for (int step = 0; step < 40; ++step) {
    Fl_Widget* focused = FocusedWidget();
    std::string handle = "(other)";
    for (const WidgetRow& row : WidgetTable())
      if (row.widget == focused) handle = row.handle;
    // Back at the start: the first handle is not recorded twice.
    if (!visited.empty() && handle == visited.front()) break;
    visited.push_back(handle);
    // Fl::handle reads the key from these globals, so they must be set before each call. A state
    // of 0 means no Shift, which would make Tab walk backwards.
    Fl::e_keysym = FL_Tab;
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, mainWidgets.mainWindow);
  }
  return visited;
}

// Tab takes the rows as they stand on screen; the status line (and the
// sizes in CSV mode, which cannot be typed) take no focus.
TEST_F(MainWindowTest, TabFollowsTheRowsAndSkipsReadOnlyFields) {
  mainWidgets.mainWindow->show();
  // Lets FLTK process the pending window events before keys are sent.
  Fl::check();
  const std::vector<std::string> all = {
      "createButton", "previewBox",    "exitButton",      "mmCheck",          "inchCheck",
      "percentInput", "sizeAInput",    "captionCheck",    "sizeBInput",       "redrawCheck",
      "cycloidCheck", "catenaryCheck", "readCsvCheck",    "autoNameCheck",    "fileNameInput",
      "titleInput",   "letterCheck",   "legalCheck",      "a4Check",          "a3Check",
      "svgCheck",     "pdfCheck",      "psCheck",         "dxfCheck",         "csvCheck",
      "scaleWidthInput", "scaleHeightInput", "moreButton", "helpOutput"};
  // 29 handles: the 30 rows without statusOutput.
  EXPECT_EQ(TabWalk(), all);
  // do_callback runs the callback without a click and does not toggle the button itself, so the
  // switch of mode is the callback's work.
  mainWidgets.readCsvCheck->do_callback();  // into CSV mode
  std::vector<std::string> csv;
  for (const std::string& handle : all)
    if (handle != "sizeAInput" && handle != "sizeBInput") csv.push_back(handle);
  EXPECT_EQ(TabWalk(), csv);
  // Leaves CSV mode, both to test the way back and to restore the curve the other tests start
  // from.
  mainWidgets.cycloidCheck->do_callback();
  EXPECT_EQ(TabWalk(), all) << "the sizes take the focus again";
  mainWidgets.mainWindow->hide();
}

// The minimum size reaches the window system only through the size hints of
// the shown window, so this one needs a display (the tests run under Xvfb).
TEST_F(MainWindowTest, ShownWindowAsksForMinimumSizeAndNoMaximum) {
  mainWidgets.mainWindow->show();
  Fl::check();
  // fl_xid needs a window that exists on the X server, so the test stops here if showing it
  // failed.
  ASSERT_TRUE(mainWidgets.mainWindow->shown());
  XSizeHints hints{};
  long supplied = 0;
  // Returns 0 when the window has no such hints. The flags in hints tell which of its fields are
  // set, so each is tested before its numbers count.
  ASSERT_NE(XGetWMNormalHints(fl_display, fl_xid(mainWidgets.mainWindow), &hints, &supplied), 0);
  ASSERT_TRUE(hints.flags & PMinSize);
  // The same 512 by 335 as the built size: the user may enlarge the window but not shrink it until
  // widgets are cut off.
  EXPECT_EQ(hints.min_width, 512);
  EXPECT_EQ(hints.min_height, 335);
  EXPECT_FALSE(hints.flags & PMaxSize) << hints.max_width << "x" << hints.max_height;
  EXPECT_FALSE(hints.flags & PResizeInc);
  EXPECT_FALSE(hints.flags & PAspect);
  mainWidgets.mainWindow->hide();
}

}  // namespace
