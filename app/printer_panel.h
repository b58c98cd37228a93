// The workshop window's printer profiles (request/printer_profiles.h): a
// choice of the stored profiles and "none", whose lengths correct the PDF
// and PostScript templates (appState.printer) and which is kept for the
// next run; a profile added by its name and measured lengths, the chosen one
// removed, and the calibration page to measure them on.
#pragma once

#include "app/create_curve.h"

class Fl_Button;
class Fl_Choice;
class Fl_Input;
class Fl_Value_Input;
class Fl_Widget;

// The widgets, made by BuildPrinterPanel and owned by its window.
struct PrinterWidgets {
  Fl_Choice* profileChoice = nullptr;  // item 0 "none", then the profiles by name
  Fl_Button* removeButton = nullptr;
  Fl_Input* nameInput = nullptr;
  Fl_Value_Input* xInput = nullptr;  // the measured bars, mm
  Fl_Value_Input* yInput = nullptr;
  Fl_Button* addButton = nullptr;
  Fl_Button* calibrationButton = nullptr;
};
extern PrinterWidgets printerWidgets;

// The panel's rows from (x, y) downward, kSettingRowHeight apart, w wide with
// their labels to their left, inside the current group: the profile choice
// (the stored profiles as they are now, the chosen one marked), "Remove",
// the name and the lengths "Printer x" and "Printer y" (with "mm" unitW wide
// beside them), "Add printer" and, from `left`, "Print calibration page".
// Returns the y below the last row.
int BuildPrinterPanel(int left, int x, int y, int w, int unitW);

// The question before a profile is removed: FLTK's fl_choice by default;
// tests answer it (as replaceChoice, create_curve.h).
extern ChoiceDialog removeChoice;

// The choice's callback: "none" ends the correction; a profile is read from
// the preferences (LoadPrinterProfile) into appState.printer, or, when it can
// no longer be read, the status says why and the choice goes back to the
// profile in force. The chosen name ("" for none) is kept for the next run,
// the settings take effect (settings_effect.h), and the status says which
// printer now corrects the pages.
void OnProfileChosen(Fl_Widget* widget, void* data);

// "Add printer": refuses a bad name (PrinterNameRefusal) or a length out of
// its range ("Printer x must be from 237.5 to 262.5 mm"), in the status of
// both windows, else stores the profile (SavePrinterProfile; its failure in
// the status too), chooses it and says so ("Added printer 'office': 251.50
// by 178.50 mm").
void OnAddProfile(Fl_Widget* widget, void* data);

// "Remove": asks "Remove the printer profile '%s'? ..." (removeChoice; Cancel
// or Escape keeps it: "Kept printer '%s'"), then deletes the chosen profile
// from the preferences, chooses "none" and says "Removed printer '%s'"; with
// "none" chosen it says "Choose a printer profile to remove".
void OnRemoveProfile(Fl_Widget* widget, void* data);

// "Print calibration page": asks for a folder as Create Curve does and writes
// calibration-<paper>.pdf there (MakeCalibrationFile) for the window's paper,
// asking before it replaces a file; its status in both windows.
void OnPrintCalibration(Fl_Widget* widget, void* data);

// At start-up: the profile kept from the last run into appState.printer,
// when it can still be read; otherwise no correction.
void TakeRememberedPrinter();
