#include "app/printer_panel.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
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
#include "output/diagnostics.h"
#include "output/file_text.h"
#include "output/preferences_file.h"
#include "request/calibration_file.h"
#include "request/print_options.h"
#include "request/printer_profiles.h"

PrinterWidgets printerWidgets;

namespace {

const char kProfileKey[] = "printerProfile";

// The choice's items from 1, as last read from the preferences.
std::vector<std::string> shownProfiles;

// The profiles stored now, by name (none when the file cannot be read), and
// the one in force even when it has been removed meanwhile, so that the
// choice shows the correction the files get.
std::vector<std::string> StoredProfiles() {
  std::vector<std::string> names;
  StoredPrinterProfiles(PreferencesPath(), &names);
  const std::string& inForce = appState.printer.profile;
  if (!inForce.empty() && !std::binary_search(names.begin(), names.end(), inForce))
    names.insert(std::lower_bound(names.begin(), names.end(), inForce), inForce);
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

// The profile choice, which reads the stored profiles again whenever it is
// shown or opened: the command line may have stored some meanwhile.
class ProfileChoice : public Fl_Choice {
 public:
  ProfileChoice(int x, int y, int w, int h, const char* label) : Fl_Choice(x, y, w, h, label) {}
  int handle(int event) override {
    if (event == FL_SHOW || event == FL_PUSH || event == FL_KEYBOARD) ShowProfiles();
    return Fl_Choice::handle(event);
  }
};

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
  pw.profileChoice = new ProfileChoice(x, y, w, kSettingRowHeight - 5, "Printer");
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
  const FileResult saved =
      SavePrinterProfile(PreferencesPath(), added.profile, added.measuredX, added.measuredY);
  if (!saved.note.empty()) Diagnostic(saved.note + "\n");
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
  const FileResult removed = RemovePrinterProfile(PreferencesPath(), name);
  if (!Written(removed)) {
    ShowRefusal(StatusText(removed));
    return;
  }
  if (!removed.note.empty()) Diagnostic(removed.note + "\n");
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
