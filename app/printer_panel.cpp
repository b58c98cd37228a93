#include "app/printer_panel.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_ask.H>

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

void ShowRefusal(const std::string& text) { ShowBothStatus(text); }

// The printer in force from now, and what was done, in both windows (the
// early refusal instead, should the settings have one).
void UsePrinter(const PrinterCorrection& printer, const std::string& done) {
  appState.printer = printer;
  RememberText(kProfileKey, printer.profile);
  ShowProfiles();
  SettingsTakeEffect();
  if (EarlyRefusal().empty()) ShowBothStatus(done);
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

// A measured bar's length, always in mm, its unit beside it.
Fl_Value_Input* LengthInput(int x, int y, int w, int unitW, const char* label,
                            const ValueRange& range, double nominal) {
  auto* input = new Fl_Value_Input(x, y, w, kSettingRowHeight - 5, label);
  input->step(0.01);
  input->bounds(range.low, range.high);
  input->value(nominal);
  auto* unit = new Fl_Box(x + w + 2, y, unitW, kSettingRowHeight - 5, "mm");
  unit->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return input;
}

// Remove is the third button, as Replace is (create_curve.cpp).
bool MayRemove(const std::string& name) {
  fl_message_title("Remove printer");
  return removeChoice("Remove the printer profile '%s'? Its lengths are lost.", "Cancel", nullptr,
                      "&Remove", name.c_str()) == 2;
}

}  // namespace

ChoiceDialog removeChoice = fl_choice;

int BuildPrinterPanel(int left, int x, int y, int w, int unitW) {
  PrinterWidgets& pw = printerWidgets;
  pw.profileChoice = new ProfileChoice(x, y, w, kSettingRowHeight - 5, "Printer");
  pw.profileChoice->callback(OnProfileChosen);
  pw.profileChoice->tooltip("The printer whose measured lengths correct PDF and PostScript pages");
  ShowProfiles();
  y += kSettingRowHeight;
  pw.removeButton = Button(x, y, w, "Remove", OnRemoveProfile);
  pw.removeButton->tooltip("Deletes the chosen printer profile, after asking");
  y += kSettingRowHeight;
  pw.nameInput = new Fl_Input(x, y, w, kSettingRowHeight - 5, "Name");
  pw.nameInput->tooltip("The new profile's name: letters, digits, blanks, - and _");
  y += kSettingRowHeight;
  pw.xInput = LengthInput(x, y, w, unitW, kPrintOptionLabels.printerX, kPrinterXRange,
                          kCalibrationBarX);
  pw.xInput->tooltip("The calibration page's 250 mm bar as printed, measured");
  y += kSettingRowHeight;
  pw.yInput = LengthInput(x, y, w, unitW, kPrintOptionLabels.printerY, kPrinterYRange,
                          kCalibrationBarY);
  pw.yInput->tooltip("The calibration page's 180 mm bar as printed, measured");
  y += kSettingRowHeight;
  pw.addButton = Button(x, y, w, "Add printer", OnAddProfile);
  pw.addButton->tooltip("Keeps the name and lengths as a profile and chooses it");
  y += kSettingRowHeight;
  // Under the labels too: the longest label of the column.
  pw.calibrationButton = Button(left, y, x + w - left, "Print calibration page", OnPrintCalibration);
  pw.calibrationButton->tooltip("Writes a page with a 250 mm and a 180 mm bar to print and measure");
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
  UsePrinter(chosen, chosen.profile.empty()
                         ? std::string("No printer correction")
                         : FormatText("Printer '%s' corrects the pages", chosen.profile.c_str()));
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
  UsePrinter(added, FormatText("Added printer '%s': %.2f by %.2f mm", added.profile.c_str(),
                               added.measuredX, added.measuredY));
}

void OnRemoveProfile(Fl_Widget*, void*) {
  const std::string name = appState.printer.profile;
  if (name.empty()) {
    ShowBothStatus("Choose a printer profile to remove");
    return;
  }
  if (!MayRemove(name)) {
    ShowBothStatus(FormatText("Kept printer '%s'", name.c_str()));
    return;
  }
  const FileResult removed = RemovePrinterProfile(PreferencesPath(), name);
  if (!Written(removed)) {
    ShowRefusal(StatusText(removed));
    return;
  }
  if (!removed.note.empty()) Diagnostic(removed.note + "\n");
  UsePrinter(PrinterCorrection(), FormatText("Removed printer '%s'", name.c_str()));
}

void OnPrintCalibration(Fl_Widget*, void*) {
  Paper paper;
  const std::string refusal = PaperOfSettings(appState, &paper);
  if (!refusal.empty()) {
    ShowRefusal(refusal);
    return;
  }
  if (!ChooseOutputFolder()) return;
  const std::string path = JoinPath(appState.outputFolder, CalibrationFileName(paper, Pdf));
  ShowWriteResult(WriteUnlessKept(path, [&] { return MakeCalibrationFile(path, paper, Pdf); }));
}

void TakeRememberedPrinter() {
  const std::string name = RememberedText(kProfileKey);
  PrinterCorrection kept;
  if (!name.empty() && LoadPrinterProfile(PreferencesPath(), name, &kept).empty())
    appState.printer = kept;
}
