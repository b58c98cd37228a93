// The workshop window's settings panel: each setting is one row of a table
// (its label, the widget that sets it, its range, where its value lives in
// appState), and the panel is built from the table. A value set there is
// kept for the next run (remembered_settings.h) and taken back at start-up.
//
// A setting joins in three steps: its field in AppState (app_state.h), its
// line in RequestOfSettings (settings_request.cpp), and its row in
// WorkshopSettingRows (workshop_settings.cpp).
#pragma once

#include <vector>

#include "app/app_state.h"
#include "request/curve_kinds.h"

class Fl_Group;
class Fl_Widget;

enum class SettingWidget {
  Number,  // an Fl_Value_Input from range.low to range.high by step
  Choice,  // an Fl_Choice of `choices` ("mm|inch"): the value is the index
  Check,   // an Fl_Check_Button: the value is 1 when on, 0 when off
  // An Fl_Value_Input of a length that get and set give in the window's
  // unit, by step in either unit; the range is in mm (shown over 25.4 in
  // inches), and the length is remembered in mm.
  Length,
  // An Fl_Menu_Button of `choices` that each turn on or off, showing those
  // on: the value has bit i set for choice i on.
  Flags,
};

// Where the workshop window puts a row: its group.
enum class SettingPlace { Extras, File, Sheets, Shape };

struct SettingRow {
  const char* label;
  const char* key;  // its name in the remembered preferences
  SettingWidget widget;
  ValueRange range;     // Choice: 0 to the last index
  double step;          // Number and Length only (a Length's in mm)
  const char* choices;  // Choice only
  double (*get)(const AppState& state);
  void (*set)(AppState& state, double value);
  // A setting of the machine (printer, paper, the files' style) is kept for
  // the next run; a value of the job (an offset, the former) starts empty.
  bool remembered = true;
  const char* tooltip = nullptr;
  double inchStep = 0;  // a Length's step in inches; 0: step
  SettingPlace place = SettingPlace::Extras;
  // Whether the row applies to the settings as they stand (a roll's width
  // to a roll); its widget is inactive while it does not. Null: always.
  bool (*applies)(const AppState& state) = nullptr;
};

// The key of the paper's row: the main window's paper buttons keep the
// paper under it too.
constexpr char kPaperSettingKey[] = "paper";

// The settings of the window, in the panel's order.
const std::vector<SettingRow>& WorkshopSettingRows();

// The height of one row of the panel, pixels.
constexpr int kSettingRowHeight = 30;

// Builds one widget per row, from (x, y) downward, kSettingRowHeight apart,
// each w wide with its label to its left and, for a length, its unit ("mm"
// or "in", unitW wide) to its right, showing the row's value in appState
// with the unit's decimals, inside the current group. A change sets
// appState through the row, keeps the value when the row is remembered
// (RememberSetting) and lets it take effect (settings_effect.h). The rows
// must outlive the widgets. Returns the y below the last row.
int BuildSettingsPanel(const SettingRow* rows, std::size_t count, int x, int y, int w, int unitW);

// Shows in each widget of the panel in group (built by BuildSettingsPanel,
// at any depth) its row's value in appState as it now stands, in the
// window's unit for a length, active when its row applies.
void ShowSettingValues(Fl_Group* group);

// Keeps the row's value in appState for the next run (a length in mm), when
// the row is remembered.
void RememberSetting(const SettingRow& row);

// The widget of the row whose key is key among group's children (built by
// BuildSettingsPanel), or null.
Fl_Widget* SettingWidgetOf(Fl_Group* group, const char* key);

// RememberSetting of the row whose key is key, if there is one.
void RememberSettingOf(const char* key);

// Sets appState through each remembered row from the value kept for it,
// when one is kept and lies within the row's range (a length's in mm); a
// row with no such value, and every row of the job, keeps its start value.
void TakeRememberedSettings(const std::vector<SettingRow>& rows);
