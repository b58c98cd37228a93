// The workshop window's own settings and printer profiles, driven through
// their widgets under Xvfb with a HOME of its own: each setting reaching the
// plan line and the file that its consumer reads (ezdxf, rsvg-convert,
// pdfinfo, pdftotext), the overlap in the window's unit and refused naming
// the field, every value kept for the next run; a profile added (or refused
// naming the field), chosen, used and removed; the calibration page written
// by its button.
#include "app/workshop_settings.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Preferences.H>
#include <FL/Fl_Value_Input.H>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/printer_panel.h"
#include "app/remembered_settings.h"
#include "app/settings_effect.h"
#include "app/settings_request.h"
#include "app/workshop_job.h"
#include "app/workshop_window.h"
#include "output/preferences_file.h"
#include "request/printer_profiles.h"
#include "tests/app/widget_driving.h"
#include "tests/app/workshop_jobs_end.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::Click;
using testing_support::Type;

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

void TypeText(Fl_Input* input, const char* text) {
  input->value(text);
  input->do_callback();
}
void Choose(Fl_Choice* choice, int item) {
  choice->value(item);
  choice->do_callback();
}

std::string Text(const Fl_Output* output) {
  // What the workshop shows once it has made its picture of the settings.
  EXPECT_TRUE(SettleWorkshop(60));
  return output->value() ? output->value() : "";
}
std::string Status() { return Text(mainWidgets.statusOutput); }
std::string Refusal() { return Text(workshopWidgets.statusArea); }

std::string chosenFolder;
char* AnswerChooser(const char*, const char*, int) {
  return chosenFolder.empty() ? nullptr : const_cast<char*>(chosenFolder.c_str());
}
int replaceAnswer = 2;
int AnswerReplace(const char*, const char*, const char*, const char*, ...) { return replaceAnswer; }
// Remove's question and its buttons as asked, and the answer given.
std::string removeQuestion;
int removeAnswer = 2;
int AnswerRemove(const char* question, const char* b0, const char*, const char* b2, ...) {
  removeQuestion = std::string(question) + " [" + b0 + "|" + b2 + "]";
  return removeAnswer;
}

using testing_support::RowLabelled;

using testing_support::WidgetOfRow;

// Sets the row labelled `label` through its widget, as the user does.
void SetRow(const std::string& label, double value) {
  const SettingRow& row = RowLabelled(label);
  Fl_Widget* widget = WidgetOfRow(workshopWidgets.window, row);
  ASSERT_NE(widget, nullptr) << label;
  switch (row.widget) {
    case SettingWidget::Choice:
      Choose(static_cast<Fl_Choice*>(widget), static_cast<int>(value));
      return;
    case SettingWidget::Check:
      static_cast<Fl_Check_Button*>(widget)->value(value != 0 ? 1 : 0);
      break;
    case SettingWidget::Number: case SettingWidget::Length:
      static_cast<Fl_Value_Input*>(widget)->value(value);
      break;
    case SettingWidget::Flags: {
      // Each item turned on or off as the user picks it.
      auto* menu = static_cast<Fl_Menu_Button*>(widget);
      auto* items = const_cast<Fl_Menu_Item*>(menu->menu());
      for (int i = 0; i + 1 < menu->size(); ++i) {
        if ((static_cast<unsigned>(value) >> i) & 1u) items[i].set();
        else items[i].clear();
      }
      break;
    }
  }
  widget->do_callback();
}
Fl_Value_Input* OverlapInput() {
  return static_cast<Fl_Value_Input*>(WidgetOfRow(workshopWidgets.window, RowLabelled("Overlap")));
}

// The choice's items after "none".
std::vector<std::string> ProfileItems() {
  std::vector<std::string> items;
  Fl_Choice* choice = printerWidgets.profileChoice;
  EXPECT_STREQ(choice->text(0), "none");
  for (int i = 1; i < choice->size() - 1; ++i) items.push_back(choice->text(i));
  return items;
}
int ItemOf(const std::string& name) {
  const std::vector<std::string> items = ProfileItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == name) return static_cast<int>(i) + 1;
  return -1;
}
std::string ChosenItem() {
  return printerWidgets.profileChoice->text() ? printerWidgets.profileChoice->text() : "";
}
void AddProfile(const char* name, double x, double y) {
  TypeText(printerWidgets.nameInput, name);
  Type(printerWidgets.xInput, x);
  Type(printerWidgets.yInput, y);
  printerWidgets.addButton->do_callback();
}

// What the consumers read from a written file.
// Whether the file states $INSUNITS, and the unit ezdxf then takes (its
// default, metres, 6, without): "True 4" for millimetres.
std::string InsUnits(const std::string& path) {
  return RunCommand("/usr/bin/python3 -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                    "print(\"$INSUNITS\" in open(sys.argv[1]).read(), "
                    "d.header.get(\"$INSUNITS\"))' " +
                    ShellQuote(path)).output;
}
// The DXF as ezdxf reads it: its version and unit, its curve's type, its
// vertex count or, where it has arcs, "bulged", and its first and last x
// (the cycloid's 115 % of 200 mm, 220.9 mm, is 8.697 in).
std::string DxfForm(const std::string& path) {
  return RunCommand("/usr/bin/python3 -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                    "e = list(d.modelspace())[0]; p = [(v[0], v[4]) for v in e.get_points()] "
                    "if e.dxftype() == \"LWPOLYLINE\" else [(v.dxf.location.x, v.dxf.bulge) "
                    "for v in e.vertices]; print(d.dxfversion, d.header.get(\"$INSUNITS\"), "
                    "e.dxftype(), \"bulged\" if any(b for _, b in p) else len(p), "
                    "\"%.3f %.3f\" % (p[0][0], p[-1][0]))' " +
                    ShellQuote(path)).output;
}
// Whether rsvg-convert draws red: the laser style's cut line, so thin that
// it is drawn as a light red on the white.
std::string RedPixels(const std::string& path) {
  const std::string png = path + ".png";
  const std::string failure = svg_check::Render("rsvg", path, 254, png);
  if (!failure.empty()) return failure;
  const svg_check::Image image = svg_check::ReadPng(png);
  int red = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = image.At(x, y);
      red += p[0] > 200 && p[1] + 40 < p[0] && p[2] + 40 < p[0];
    }
  return red > 0 ? "red" : "no red";
}
// The size of page 2, the first sheet after the assembly page: "612 x 792".
std::string SheetSize(const std::string& path) {
  const std::string info = RunCommand("pdfinfo -f 2 -l 2 " + ShellQuote(path)).output;
  const std::size_t at = info.find("Page    2 size:");
  if (at == std::string::npos) return info;
  const std::size_t start = info.find_first_not_of(' ', at + 15);
  return info.substr(start, info.find(" pts", start) - start);
}
// The page text's line from `start` to its end, or "" when there is none.
std::string TextFrom(const std::string& path, const std::string& start) {
  const std::string text = pdf_check::PageText(path);
  const std::size_t at = text.find(start);
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\n', at) - at);
}
std::string OverlapNote(const std::string& path) { return TextFrom(path, "overlap "); }
std::string CorrectionLine(const std::string& path) { return TextFrom(path, "Printer correction"); }

class WorkshopSettingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("HOME", home_->path().c_str(), 1);
    BuildMainWindow();
    dirChooser = AnswerChooser;
    replaceChoice = AnswerReplace;
    removeChoice = AnswerRemove;
    mainWidgets.mainWindow->show();
    OnMoreButton(nullptr, nullptr);
    Fl::check();
  }
  void SetUp() override {
    // The cycloid at its start values, in mm, as PDF on Letter, with every
    // workshop setting at its start value and no printer.
    if (!mainWidgets.cycloidCheck->value()) Click(mainWidgets.cycloidCheck);
    if (!mainWidgets.mmCheck->value()) Click(mainWidgets.mmCheck);
    Type(mainWidgets.sizeAInput, 200);
    Type(mainWidgets.sizeBInput, 20);
    if (!mainWidgets.letterCheck->value()) Click(mainWidgets.letterCheck);
    if (!mainWidgets.pdfCheck->value()) Click(mainWidgets.pdfCheck);
    const AppState start;
    for (const SettingRow& row : WorkshopSettingRows()) SetRow(row.label, row.get(start));
    Choose(printerWidgets.profileChoice, 0);
    chosenFolder = out_.path();
    replaceAnswer = 2;
  }
  // Create Curve into out_; the status it shows.
  std::string CreateCurve() {
    mainWidgets.createButton->do_callback();
    return Status();
  }
  std::string Written() const { return out_.File(appState.fileName); }
  static TempDir* home_;
  TempDir out_;
};
TempDir* WorkshopSettingsTest::home_ = new TempDir;

// Each setting changes the file as its consumer reads it, and the plan line
// shown before is what Create Curve reports after (the preview follows too).
TEST_F(WorkshopSettingsTest, EachSettingReachesThePlanAndTheFile) {
  struct Case {
    const char* what;
    Fl_Check_Button* MainWidgets::*format;
    double width, height;
    const char* row;
    double value;
    std::string (*probe)(const std::string& path);
    const char* expected;
  } cases[] = {
      {"DXF units off: no $INSUNITS", &MainWidgets::dxfCheck, 200, 20, "DXF units", 0, InsUnits,
       "False 6\n"},
      {"DXF units on: millimetres", &MainWidgets::dxfCheck, 200, 20, "DXF units", 1, InsUnits,
       "True 4\n"},
      {"DXF units inch: converted", &MainWidgets::dxfCheck, 200, 20, "DXF units", 3, DxfForm,
       "AC1009 1 POLYLINE 111 -4.349 4.349\n"},
      {"DXF R2000", &MainWidgets::dxfCheck, 200, 20, "DXF version", 1, DxfForm,
       "AC1015 1 LWPOLYLINE 111 -4.349 4.349\n"},
      {"arcs", &MainWidgets::dxfCheck, 200, 20, "Arcs", 1, DxfForm,
       "AC1015 1 LWPOLYLINE bulged -4.349 4.349\n"},
      {"SVG plain: black", &MainWidgets::svgCheck, 200, 20, "SVG style", 0, RedPixels, "no red"},
      {"SVG laser: cut in red", &MainWidgets::svgCheck, 200, 20, "SVG style", 1, RedPixels, "red"},
      {"laser cuts nothing: no red", &MainWidgets::svgCheck, 200, 20, "Laser cuts", 0, RedPixels,
       "no red"},
      {"sheets landscape", &MainWidgets::pdfCheck, 1200, 150, "Sheets", 0, SheetSize, "792 x 612"},
      {"sheets portrait", &MainWidgets::pdfCheck, 1200, 150, "Sheets", 1, SheetSize, "612 x 792"},
      {"sheets auto, for fewer sheets", &MainWidgets::pdfCheck, 500, 200, "Sheets", 2, SheetSize,
       "612 x 792"},
      {"overlap by default", &MainWidgets::pdfCheck, 1200, 150, "Overlap", 10, OverlapNote,
       "overlap 10 mm"},
      {"overlap 15 mm", &MainWidgets::pdfCheck, 1200, 150, "Overlap", 15, OverlapNote,
       "overlap 15 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(mainWidgets.sizeAInput, c.width);
    Type(mainWidgets.sizeBInput, c.height);
    if (!(mainWidgets.*c.format)->value()) Click(mainWidgets.*c.format);
    SetRow(c.row, c.value);
    EXPECT_EQ(Refusal(), "");
    const std::string plan = Text(workshopWidgets.planLine);
    const std::string created = "Created file " + Written();
    const bool sheets = plan.find("sheets") != std::string::npos;
    EXPECT_EQ(CreateCurve(), sheets ? created + ": " + plan : created);
    EXPECT_EQ(c.probe(Written()), c.expected);
  }
}

// Whatever roles a laser cuts, the button says so within its own width:
// the list where it fits, else its first role and how many more.
TEST_F(WorkshopSettingsTest, TheLaserCutsButtonShowsItsRolesWithinItsWidth) {
  auto* menu = static_cast<Fl_Menu_Button*>(
      WidgetOfRow(workshopWidgets.window, RowLabelled("Laser cuts")));
  ASSERT_NE(menu, nullptr);
  const struct {
    double flags;
    const char* shown;
  } cases[] = {{0, "none"}, {1, "curve"}, {1 | 4, "curve +1"}, {2 | 4 | 8, "offsets +2"}};
  for (const auto& c : cases) {
    SetRow("Laser cuts", c.flags);
    EXPECT_STREQ(menu->label(), c.shown) << c.flags;
    int width = 0, height = 0;
    menu->measure_label(width, height);
    EXPECT_LE(width, menu->w() - menu->h()) << c.shown;
  }
}

TEST_F(WorkshopSettingsTest, PortraitSheetsShowInThePlanAtOnce) {
  Type(mainWidgets.sizeAInput, 1200);
  Type(mainWidgets.sizeBInput, 150);
  const std::string landscape = Text(workshopWidgets.planLine);
  SetRow("Sheets", 1);
  EXPECT_NE(Text(workshopWidgets.planLine), landscape);
  EXPECT_EQ(Text(workshopWidgets.planLine), "8 sheets of Letter and an assembly page");
}

// The overlap is typed in the window's unit, follows a unit change, and a
// value outside its range is refused, naming the field, before and at
// Create Curve.
TEST_F(WorkshopSettingsTest, OverlapIsInTheWindowsUnit) {
  Type(mainWidgets.sizeAInput, 1200);
  Type(mainWidgets.sizeBInput, 150);
  SetRow("Overlap", 15);
  Click(mainWidgets.inchCheck);
  EXPECT_DOUBLE_EQ(appState.overlap, 15 / 25.4);
  EXPECT_DOUBLE_EQ(OverlapInput()->value(), 15 / 25.4) << "the widget shows inches";
  const struct {
    double inches;
    const char* refusal;
  } cases[] = {{0.1, "Overlap must be from 0.2 to 1.2 in"},
               {1.3, "Overlap must be from 0.2 to 1.2 in"},
               {0.2, ""},
               {1.2, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inches);
    SetRow("Overlap", c.inches);
    EXPECT_EQ(Refusal(), c.refusal);
    const std::string status = CreateCurve();
    if (*c.refusal != '\0') {
      EXPECT_EQ(status, c.refusal);
    }
  }
  EXPECT_EQ(OverlapNote(Written()), "overlap 1.20 in");
  Click(mainWidgets.mmCheck);
  EXPECT_DOUBLE_EQ(OverlapInput()->value(), 1.2 * 25.4);
  SetRow("Overlap", 4);
  EXPECT_EQ(Refusal(), "Overlap must be from 5 to 30 mm");
}

// Every value is kept as it is set and taken back at the next start, the
// overlap in mm whatever the unit it was typed in; the main window's own
// settings start from their start values.
TEST_F(WorkshopSettingsTest, SettingsAndTheProfileAreKeptForTheNextRun) {
  AddProfile("kept", 252, 181);
  SetRow("DXF units", 3);
  SetRow("DXF version", 1);
  SetRow("Arcs", 1);
  SetRow("SVG style", 1);
  SetRow("Laser cuts", 1 | 4);
  SetRow("Sheets", 2);
  Click(mainWidgets.inchCheck);
  SetRow("Overlap", 0.8);
  const AppState before = appState;
  appState = AppState();
  TakeRememberedSettings(WorkshopSettingRows());
  TakeRememberedPrinter();
  EXPECT_EQ(appState.dxfUnits, DxfUnitChoice::Inches);
  EXPECT_EQ(appState.dxfVersion, DxfVersionChoice::R2000);
  EXPECT_TRUE(appState.arcs);
  EXPECT_TRUE(appState.svgLaser);
  EXPECT_EQ(appState.laserCut, RoleBit(Role::Curve) | RoleBit(Role::Former))
      << "the first and third of curve, offsets, former, marks";
  EXPECT_EQ(appState.sheets, SheetOrientation::Fewest);
  EXPECT_DOUBLE_EQ(appState.overlap, 0.8 * 25.4) << "taken back in mm, the unit a run starts in";
  EXPECT_EQ(appState.printer.profile, "kept");
  EXPECT_EQ(appState.printer.measuredX, 252);
  EXPECT_EQ(appState.printer.measuredY, 181);
  EXPECT_EQ(appState.unitIsMm, 1);
  EXPECT_EQ(appState.sizeA, 200);
  const std::string prefs = ReadWholeFile(home_->File(".fltk/didovavuz/didovavuz.prefs"));
  EXPECT_NE(prefs.find("printerProfile:kept"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("sheetOrientation:2"), std::string::npos) << prefs;

  // A kept profile that is gone, and values no row can take, leave the
  // start values.
  appState = AppState();
  RememberText("printerProfile", "gone");
  RememberNumber("overlap", 31);
  RememberNumber("sheetOrientation", 3);
  TakeRememberedSettings(WorkshopSettingRows());
  TakeRememberedPrinter();
  EXPECT_EQ(appState.printer.profile, "");
  EXPECT_EQ(appState.overlap, 0) << "the default";
  EXPECT_EQ(appState.sheets, SheetOrientation::Landscape);
  appState = before;
  Click(mainWidgets.mmCheck);
  OnRemoveProfile(nullptr, nullptr);
}

// The paper is the machine's: whichever window sets it, it is kept for the
// next start, and the main window's four buttons show it, or none of them a
// paper they do not name. A sheet's and a roll's sides are rows of their
// own, active only for their paper, refused out of range before Create.
TEST_F(WorkshopSettingsTest, ThePaperIsKeptForTheNextRunWhicheverWindowSetsIt) {
  Fl_Choice* paper = workshopWidgets.paperChoice;
  const AppState before = appState;
  const auto restart = [] {
    appState = AppState();
    appState.percent = DefaultPercent();
    TakeRememberedSettings(WorkshopSettingRows());
    ShowPaperButtons();
  };
  const auto buttons = [] {
    std::string on;
    for (Fl_Check_Button* b : {mainWidgets.letterCheck, mainWidgets.legalCheck,
                               mainWidgets.a4Check, mainWidgets.a3Check})
      on += b->value() ? b->label() : "-";
    return on;
  };

  Click(mainWidgets.a4Check);
  EXPECT_STREQ(paper->text(), "A4") << "the workshop follows the main window";
  restart();
  EXPECT_EQ(RequestOfSettings(appState).paper, A4);
  EXPECT_EQ(buttons(), "--A4-");

  Choose(paper, paper->find_index("A0"));
  EXPECT_EQ(buttons(), "----") << "A0 has no button of its own";
  Type(mainWidgets.sizeAInput, 3000);
  Type(mainWidgets.sizeBInput, 900);
  const std::string plan = Text(workshopWidgets.planLine);
  EXPECT_NE(plan.find(" sheets of A0 and an assembly page"), std::string::npos) << plan;
  EXPECT_EQ(CreateCurve(), "Created file " + Written() + ": " + plan);
  EXPECT_EQ(SheetSize(Written()), "3370 x 2384");
  restart();
  EXPECT_STREQ(paper->text(), "A0");
  EXPECT_EQ(buttons(), "----");

  Choose(paper, paper->find_index("Roll"));
  SetRow("Roll width", 610);
  EXPECT_TRUE(WidgetOfRow(workshopWidgets.window, RowLabelled("Roll width"))->active());
  EXPECT_FALSE(WidgetOfRow(workshopWidgets.window, RowLabelled("Sheet width"))->active());
  EXPECT_EQ(RequestOfSettings(appState).paper.name, "610 mm roll");
  SetRow("Roll width", 150);
  EXPECT_EQ(Refusal(), "A roll must be from 200 to 1600 mm wide");
  EXPECT_EQ(CreateCurve(), "A roll must be from 200 to 1600 mm wide");
  SetRow("Roll width", 610);
  restart();
  EXPECT_EQ(appState.paperShape, PaperShape::Roll);
  EXPECT_EQ(appState.rollWidth, 610);
  EXPECT_EQ(buttons(), "----");

  Choose(paper, paper->find_index("Sheet"));
  SetRow("Sheet width", 600);
  SetRow("Sheet height", 900);
  Click(mainWidgets.inchCheck);
  EXPECT_DOUBLE_EQ(appState.sheetWidth, 600 / 25.4) << "the sides follow the unit";
  restart();
  const Paper sheet = RequestOfSettings(appState).paper;
  EXPECT_EQ(sheet.name, "600 x 900 mm") << "taken back in mm, the unit a run starts in";
  EXPECT_EQ(sheet.widthPt, 1701);
  EXPECT_EQ(sheet.heightPt, 2551);
  const std::string prefs = ReadWholeFile(home_->File(".fltk/didovavuz/didovavuz.prefs"));
  EXPECT_NE(prefs.find("sheetHeight:900"), std::string::npos) << prefs;
  appState = before;
  Click(mainWidgets.mmCheck);
  Click(mainWidgets.letterCheck);
}

// A profile is refused naming the field, in the refusal line, and nothing is
// stored; a good one is stored, listed and chosen, corrects the template,
// and is removed again.
TEST_F(WorkshopSettingsTest, AProfileIsAddedChosenAndRemoved) {
  const struct {
    const char* name;
    double x, y;
    const char* refusal;
  } refused[] = {
      {"", 250, 180, "'' is not a printer name: use 1 to 32 letters, digits, - and _"},
      {"my printer", 250, 180,
       "'my printer' is not a printer name: use 1 to 32 letters, digits, - and _"},
      {"office", 237.4, 180, "Printer x must be from 237.5 to 262.5 mm"},
      {"office", 262.6, 180, "Printer x must be from 237.5 to 262.5 mm"},
      {"office", 250, 170.9, "Printer y must be from 171 to 189 mm"},
      {"office", 0, 0, "Printer x must be from 237.5 to 262.5 mm"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.refusal);
    AddProfile(c.name, c.x, c.y);
    EXPECT_EQ(Refusal(), c.refusal);
    EXPECT_TRUE(ProfileItems().empty());
    EXPECT_EQ(ChosenItem(), "none");
  }

  AddProfile("office", 251.25, 178.5);
  EXPECT_EQ(Refusal(), "Added printer 'office': 251.25 by 178.50 mm");
  EXPECT_EQ(Status(), Refusal()) << "both windows say so";
  EXPECT_EQ(ChosenItem(), "office");
  PrinterCorrection stored;
  EXPECT_EQ(LoadPrinterProfile(PreferencesPath(), "office", &stored), "");
  EXPECT_EQ(stored.measuredX, 251.25);
  EXPECT_EQ(stored.measuredY, 178.5);
  AddProfile("_lab", 249, 180);  // a leading "_" is a menu divider to FLTK
  EXPECT_EQ(ProfileItems(), (std::vector<std::string>{"_lab", "office"}));
  EXPECT_EQ(ChosenItem(), "_lab");

  Choose(printerWidgets.profileChoice, ItemOf("office"));
  EXPECT_EQ(appState.printer.profile, "office");
  CreateCurve();
  EXPECT_EQ(CorrectionLine(Written()), "Printer correction x 0.9950, y 1.0084 (printer office)");
  EXPECT_EQ(pdf_check::CheckPdf(Written()), "");
  Choose(printerWidgets.profileChoice, 0);
  CreateCurve();
  EXPECT_EQ(CorrectionLine(Written()), "") << "none: no correction";

  Choose(printerWidgets.profileChoice, ItemOf("_lab"));
  EXPECT_EQ(Refusal(), "Printer '_lab' corrects the pages");
  // Remove asks first; Cancel (and Escape, which answers 0) keeps it.
  removeAnswer = 0;
  printerWidgets.removeButton->do_callback();
  EXPECT_EQ(removeQuestion,
            "Remove the printer profile '%s'? Its lengths are lost. [Cancel|&Remove]");
  EXPECT_EQ(Refusal(), "Kept printer '_lab'");
  EXPECT_EQ(ProfileItems(), (std::vector<std::string>{"_lab", "office"}));
  EXPECT_EQ(appState.printer.profile, "_lab");
  removeAnswer = 2;
  printerWidgets.removeButton->do_callback();
  EXPECT_EQ(Refusal(), "Removed printer '_lab'");
  EXPECT_EQ(ProfileItems(), std::vector<std::string>{"office"});
  EXPECT_EQ(ChosenItem(), "none");
  EXPECT_EQ(appState.printer.profile, "");
  EXPECT_EQ(LoadPrinterProfile(PreferencesPath(), "_lab", &stored),
            "No printer profile '_lab' in " + PreferencesPath());
  removeQuestion.clear();
  printerWidgets.removeButton->do_callback();  // with none chosen: nothing to ask
  EXPECT_EQ(removeQuestion, "");
  EXPECT_EQ(Refusal(), "Choose a printer profile to remove");
  EXPECT_EQ(ProfileItems(), std::vector<std::string>{"office"});

  // Removed behind the window's back (here by FLTK itself): the choice says
  // why and keeps the profile in force.
  {
    Fl_Preferences preferences(Fl_Preferences::USER, "didovavuz", "didovavuz");
    Fl_Preferences printers(preferences, "printers");
    printers.deleteGroup("office");
  }
  Choose(printerWidgets.profileChoice, ItemOf("office"));
  EXPECT_EQ(Refusal(), "No printer profile 'office' in " + PreferencesPath());
  EXPECT_EQ(appState.printer.profile, "");
  EXPECT_TRUE(ProfileItems().empty());
}

// The button asks for a folder as Create Curve does and writes the page for
// the window's paper there; Cancel in the chooser or the replace dialog
// writes nothing.
TEST_F(WorkshopSettingsTest, TheCalibrationPageIsWrittenByItsButton) {
  Click(mainWidgets.a4Check);
  printerWidgets.calibrationButton->do_callback();
  const std::string page = out_.File("calibration-a4.pdf");
  EXPECT_EQ(Status(), "Created file " + page);
  EXPECT_EQ(pdf_check::CheckPdf(page), "");
  EXPECT_NE(pdf_check::PageText(page).find("Didovavuz printer calibration, A4"), std::string::npos);
  EXPECT_EQ(RunCommand("pdfinfo " + ShellQuote(page) + " | grep 'Page size'").output,
            "Page size:       842 x 595 pts (A4)\n");

  replaceAnswer = 0;
  printerWidgets.calibrationButton->do_callback();
  EXPECT_EQ(Status(), "Not replaced: '" + page + "'");
  chosenFolder.clear();
  mainWidgets.statusOutput->value("");
  printerWidgets.calibrationButton->do_callback();
  EXPECT_EQ(Status(), "") << "a cancelled chooser changes nothing";
}

}  // namespace

// What is drawn beside the curve, set in the workshop: the request carries
// it, the DXF holds its layers (ezdxf), a unit switch keeps the lengths, and
// an offset too deep for the curve is refused in the workshop before Create
// Curve, in the words Create Curve then shows.
TEST_F(WorkshopSettingsTest, OffsetsFormerAndMarksReachTheRequestAndTheDxf) {
  Type(mainWidgets.sizeAInput, 900);
  Type(mainWidgets.sizeBInput, 300);
  Click(mainWidgets.dxfCheck);
  SetRow("Offset 1", -18);
  SetRow("Offset 2", 25);
  SetRow("Former base", 100);
  SetRow("Divisions", 9);
  const CurveRequest request = RequestOfSettings(appState);
  EXPECT_EQ(request.offsets, (std::vector<double>{-18, 25}));
  EXPECT_EQ(request.formerBase, 100);
  EXPECT_EQ(request.divisions, 9);
  EXPECT_EQ(Refusal(), "");
  EXPECT_EQ(CreateCurve(),
            "Created file " + Written() + " with 2 offsets, a former and the marks of 9 parts");
  const testing_support::CommandResult layers = testing_support::RunCommand(
      "/usr/bin/python3 -c \"import ezdxf, collections; d = ezdxf.readfile('" + Written() +
      "'); print(sorted(collections.Counter(e.dxf.layer for e in d.modelspace()).items()))\"");
  // Each offset on its own layer; the labels: two distances, eight numbers.
  EXPECT_EQ(layers.output, "[('0', 1), ('FORMER', 1), ('LABELS', 10), ('MARKS', 8), "
                           "('OFFSET1', 1), ('OFFSET2', 1)]\n");
  Click(mainWidgets.inchCheck);
  EXPECT_NEAR(RequestOfSettings(appState).offsets[0], -18 / 25.4, 1e-12) << "inches now";
  Click(mainWidgets.mmCheck);
  EXPECT_NEAR(RequestOfSettings(appState).offsets[0], -18, 1e-9);
  Click(mainWidgets.pdfCheck);
  Type(mainWidgets.sizeAInput, 900);
  Type(mainWidgets.sizeBInput, 300);
  SetRow("Offset 1", 0);
  SetRow("Offset 2", 0);
  SetRow("Former base", 0);
  SetRow("Divisions", 0);
  // The circular arch: radius 487.5 mm, less than the offset below it.
  for (int line = 1; line <= workshopWidgets.kindList->size(); ++line) {
    if (std::string(workshopWidgets.kindList->text(line)) != "circular arch") continue;
    workshopWidgets.kindList->value(line);
    workshopWidgets.kindList->do_callback();
  }
  ASSERT_EQ(appState.curveKind, CircularArch);
  SetRow("Offset 1", -500);
  const std::string refusal =
      "Offset -500.00 mm leaves nothing of the curve: its smallest radius of curvature on that "
      "side is 487.50 mm";
  EXPECT_EQ(Refusal(), refusal);
  EXPECT_EQ(CreateCurve(), refusal);
  EXPECT_FALSE(testing_support::FileExists(Written()));
  SetRow("Offset 1", 0);
}
