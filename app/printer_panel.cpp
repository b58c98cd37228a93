#include "app/printer_panel.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Preferences.H>
#include <FL/Fl_Value_Input.H>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/remembered_settings.h"
#include "app/settings_effect.h"
#include "app/settings_request.h"
#include "app/workshop_settings.h"
#include "app/workshop_widgets.h"
#include "output/file_text.h"
#include "output/preferences_file.h"
#include "request/calibration_file.h"
#include "request/print_options.h"
#include "request/printer_profiles.h"

PrinterWidgets printerWidgets;

namespace {

const char kProfileKey[] = "printerProfile";
// The preferences group under which request/printer_profiles.h keeps them.
const char kPrintersGroup[] = "printers";

// The choice's items from 1, as last read from the preferences.
std::vector<std::string> shownProfiles;

// The profiles stored now, by name; a group that is no profile's name (put
// there by hand) is left out.
std::vector<std::string> StoredProfiles() {
  Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
  std::vector<std::string> names;
  // Opening a group that does not exist would make it.
  if (!preferences.groupExists(kPrintersGroup)) return names;
  Fl_Preferences printers(preferences, kPrintersGroup);
  for (int i = 0; i < printers.groups(); ++i) {
    const char* name = printers.group(i);
    if (name != nullptr && PrinterNameRefusal(name).empty()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The items are made under placeholders and then named: Fl_Menu_::add reads
// "/", "&" and a leading "_" in a label, and merges an item into one of the
// same label, where replace() takes a name as it is.
void ShowProfiles() {
  shownProfiles = StoredProfiles();
  Fl_Choice* choice = printerWidgets.profileChoice;
  choice->clear();
  choice->add("none");
  int chosen = 0;
  for (std::size_t i = 0; i < shownProfiles.size(); ++i) {
    const int item = choice->add(FormatText("#%zu", i).c_str());
    choice->replace(item, shownProfiles[i].c_str());
    if (shownProfiles[i] == appState.printer.profile) chosen = item;
  }
  choice->value(chosen);
}

void ShowRefusal(const std::string& text) { workshopWidgets.refusalLine->value(text.c_str()); }

void UsePrinter(const PrinterCorrection& printer) {
  appState.printer = printer;
  RememberText(kProfileKey, printer.profile);
  ShowProfiles();
  SettingsTakeEffect();
}

// The lengths' refusal as a request gives it. A request takes two zeros for
// no correction, a profile needs both lengths: a zero x is then refused on
// its own.
std::string LengthsRefusal(const PrinterCorrection& lengths) {
  CurveRequest check;
  check.correction = lengths;
  if (lengths.measuredX == 0 && lengths.measuredY == 0)
    check.correction.measuredY = kCalibrationBarY;
  return PrintOptionsRefusal(check, kPrintOptionLabels);
}

Fl_Button* Button(int x, int y, int w, const char* label, Fl_Callback* callback) {
  auto* button = new Fl_Button(x, y, w, kSettingRowHeight - 5, label);
  button->callback(callback);
  return button;
}

Fl_Value_Input* LengthInput(int x, int y, int w, const char* label, const ValueRange& range,
                            double nominal) {
  auto* input = new Fl_Value_Input(x, y, w, kSettingRowHeight - 5, label);
  input->step(0.01);
  input->bounds(range.low, range.high);
  input->value(nominal);
  return input;
}

}  // namespace

int BuildPrinterPanel(int x, int y, int w) {
  PrinterWidgets& pw = printerWidgets;
  pw.profileChoice = new Fl_Choice(x, y, w, kSettingRowHeight - 5, "Printer");
  pw.profileChoice->callback(OnProfileChosen);
  ShowProfiles();
  y += kSettingRowHeight;
  pw.removeButton = Button(x, y, w, "Remove", OnRemoveProfile);
  y += kSettingRowHeight;
  pw.nameInput = new Fl_Input(x, y, w, kSettingRowHeight - 5, "Name");
  y += kSettingRowHeight;
  pw.xInput = LengthInput(x, y, w, kPrintOptionLabels.printerX, kPrinterXRange, kCalibrationBarX);
  y += kSettingRowHeight;
  pw.yInput = LengthInput(x, y, w, kPrintOptionLabels.printerY, kPrinterYRange, kCalibrationBarY);
  y += kSettingRowHeight;
  pw.addButton = Button(x, y, w, "Add printer", OnAddProfile);
  y += kSettingRowHeight;
  // Under the labels too: the longest label of the column.
  pw.calibrationButton = Button(10, y, x + w - 10, "Print calibration page", OnPrintCalibration);
  return y + kSettingRowHeight;
}

void OnProfileChosen(Fl_Widget*, void*) {
  const int item = printerWidgets.profileChoice->value();
  PrinterCorrection chosen;
  if (item >= 1 && item <= static_cast<int>(shownProfiles.size())) {
    const std::string& name = shownProfiles[static_cast<std::size_t>(item - 1)];
    const std::string failure = LoadPrinterProfile(PreferencesPath(), name, &chosen);
    if (!failure.empty()) {
      ShowProfiles();
      ShowRefusal(failure);
      return;
    }
  }
  UsePrinter(chosen);
}

void OnAddProfile(Fl_Widget*, void*) {
  const PrinterWidgets& pw = printerWidgets;
  PrinterCorrection added;
  added.profile = pw.nameInput->value();
  added.measuredX = pw.xInput->value();
  added.measuredY = pw.yInput->value();
  std::string refusal = PrinterNameRefusal(added.profile);
  if (refusal.empty()) refusal = LengthsRefusal(added);
  const FileResult saved = refusal.empty() ? SavePrinterProfile(PreferencesPath(), added.profile,
                                                                added.measuredX, added.measuredY)
                                           : RefusedFile(refusal);
  // Used as stored, so that this run corrects as the next one will.
  const std::string failure = Written(saved)
                                  ? LoadPrinterProfile(PreferencesPath(), added.profile, &added)
                                  : StatusText(saved);
  if (!failure.empty()) {
    ShowRefusal(failure);
    return;
  }
  UsePrinter(added);
}

void OnRemoveProfile(Fl_Widget*, void*) {
  const std::string name = appState.printer.profile;
  if (name.empty()) return;
  {
    Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
    Fl_Preferences printers(preferences, kPrintersGroup);
    printers.deleteGroup(name.c_str());
    preferences.flush();
  }
  UsePrinter(PrinterCorrection());
}

void OnPrintCalibration(Fl_Widget*, void*) {
  if (!ChooseOutputFolder()) return;
  const PaperSize paper = appState.paper;
  const std::string path = JoinPath(appState.outputFolder, CalibrationFileName(paper, Pdf));
  ShowWriteResult(WriteUnlessKept(path, [&] { return MakeCalibrationFile(path, paper, Pdf); }));
}

void TakeRememberedPrinter() {
  const std::string name = RememberedText(kProfileKey);
  PrinterCorrection kept;
  if (!name.empty() && LoadPrinterProfile(PreferencesPath(), name, &kept).empty())
    appState.printer = kept;
}
