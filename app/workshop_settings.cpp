/*
 * Builds a settings panel from a table of rows and carries values between widgets, appState and
 * the remembered preferences. A user's change runs through OnSettingChanged, which writes
 * appState, remembers the value and lets it take effect; ShowSettingValues goes the other way,
 * from appState to the widgets. A widget finds its row through its user data, and its callback
 * marks it as one of the panel's. Lengths are in the window's unit in appState and in the fields,
 * but in mm in the ranges and the preferences, with MmPerValue as the factor between the two.
 */
#include "app/workshop_settings.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Value_Input.H>

#include <cmath>
#include <limits>

#include "app/remembered_settings.h"
#include "app/settings_effect.h"
#include "curves/int_conversion.h"
#include "curves/units.h"
#include "request/print_options.h"

namespace {

// Millimetres in one unit of the row's value: a length is in the window's.
double MmPerValue(const SettingRow& row) {
  // Multiplying by this goes from the window's unit to mm, dividing goes back: in inches, 2
  // becomes 50.8.
  return row.widget == SettingWidget::Length && !appState.unitIsMm ? kMmPerInch : 1.0;
}

// The casts rely on the widget being of the class that SettingWidgetOf makes for the same row.
double WidgetValue(Fl_Widget* widget, const SettingRow& row) {
  switch (row.widget) {
    case SettingWidget::Choice: return static_cast<Fl_Choice*>(widget)->value();
    case SettingWidget::Check: return static_cast<Fl_Check_Button*>(widget)->value();
    case SettingWidget::Number: case SettingWidget::Length: break;
  }
  return static_cast<Fl_Value_Input*>(widget)->value();
}

// The widget's user data is its row, which lives as long as the program.
void OnSettingChanged(Fl_Widget* widget, void* data) {
  const SettingRow& row = *static_cast<const SettingRow*>(data);
  // appState comes first: RememberSetting reads the value back through row.get, so what is kept is
  // what set made of it, such as 7 for 7.9 divisions.
  row.set(appState, WidgetValue(widget, row));
  RememberSetting(row);
  SettingsTakeEffect();
}

// Both ends belong to the range. NaN fails both comparisons and so lies in no range.
bool InRange(double value, const ValueRange& range) {
  return value >= range.low && value <= range.high;
}

// Step and bounds before the value: the input formats its text with as many
// decimals as the step has when the value is set.
void ShowValue(Fl_Widget* widget, const SettingRow& row) {
  const double value = row.get(appState);
  switch (row.widget) {
    case SettingWidget::Choice: {
      // The value is a whole index within the row's range: held as a double.
      int index = 0;
      // An index outside the choices shows the first entry; appState itself is not changed.
      if (!InRange(value, row.range) || !TruncateToInt(value, &index)) index = 0;
      static_cast<Fl_Choice*>(widget)->value(index);
      return;
    }
    case SettingWidget::Check:
      static_cast<Fl_Check_Button*>(widget)->value(value != 0 ? 1 : 0);
      return;
    case SettingWidget::Number: case SettingWidget::Length: break;
  }
  auto* input = static_cast<Fl_Value_Input*>(widget);
  const double scale = MmPerValue(row);
  input->step(row.step);
  // Only the bounds are converted, since get already gives the window's unit: an offset's limit of
  // 1000 mm is shown as about 39.37 in. The step is the same number in either unit.
  input->bounds(row.range.low / scale, row.range.high / scale);
  input->value(value);
}

// The widget joins the current FLTK group, which then owns it. It is 5 pixels lower than its row,
// which leaves a gap before the next.
Fl_Widget* SettingWidgetOf(const SettingRow& row, int x, int y, int w) {
  const int h = kSettingRowHeight - 5;
  switch (row.widget) {
    case SettingWidget::Choice: {
      auto* choice = new Fl_Choice(x, y, w, h, row.label);
      // add() splits the text at each "|" into separate entries, whose positions are the values of
      // the setting.
      choice->add(row.choices);
      return choice;
    }
    case SettingWidget::Check: {
      auto* check = new Fl_Check_Button(x, y, w, h, row.label);
      // A check button's label normally lies inside it; here it goes to the left, as in the other
      // rows.
      check->align(FL_ALIGN_LEFT);
      return check;
    }
    case SettingWidget::Number: case SettingWidget::Length: break;
  }
  return new Fl_Value_Input(x, y, w, h, row.label);
}

// An offset's field: either way up to the largest offset; 0 draws none.
constexpr ValueRange kOffsetRowRange{-1000, 1000};

// The orientation of the choice "Landscape|Portrait|Auto" at index.
SheetOrientation OrientationAt(double index) {
  // Thresholds rather than equality, so a value between two indexes takes the lower one: 1.7 gives
  // Upright. The order must match IndexOf and the row's choices text.
  if (index >= 2) return SheetOrientation::Fewest;
  return index >= 1 ? SheetOrientation::Upright : SheetOrientation::Landscape;
}
double IndexOf(SheetOrientation sheets) {
  switch (sheets) {
    case SheetOrientation::Landscape: return 0;
    case SheetOrientation::Upright: return 1;
    case SheetOrientation::Fewest: return 2;
  }
  // For a value that is none of the enumerators: the first choice.
  return 0;
}

}  // namespace

// The table is made on the first call and is not changed afterwards, because the widgets keep
// pointers to its rows. The lambdas capture nothing, which is what lets them become plain function
// pointers. A row's key is the name its value is kept under, so a renamed key no longer finds the
// value kept before.
const std::vector<SettingRow>& WorkshopSettingRows() {
  static const std::vector<SettingRow> kRows = {
      {"DXF units", "dxfUnits", SettingWidget::Check, {0, 1}, 0, nullptr,
       [](const AppState& s) { return s.dxfUnits ? 1.0 : 0.0; },
       [](AppState& s, double v) { s.dxfUnits = v != 0; }},
      {"SVG style", "svgStyle", SettingWidget::Choice, {0, 1}, 0, "Plain|Laser",
       [](const AppState& s) { return s.svgLaser ? 1.0 : 0.0; },
       [](AppState& s, double v) { s.svgLaser = v != 0; }},
      {"Sheets", "sheetOrientation", SettingWidget::Choice, {0, 2}, 0, "Landscape|Portrait|Auto",
       [](const AppState& s) { return IndexOf(s.sheets); },
       [](AppState& s, double v) { s.sheets = OrientationAt(v); }},
      {"Overlap", "overlap", SettingWidget::Length, kOverlapMmRange, 0.01, nullptr,
       [](const AppState& s) {
         // An overlap of 0 stands for the default: the field shows kDefaultOverlapMm in the
         // window's unit while appState keeps the 0.
         return s.overlap != 0 ? s.overlap : InShownUnit(kDefaultOverlapMm, s.unitIsMm != 0);
       },
       [](AppState& s, double v) { s.overlap = v; }},
      // Beside the curve; 0 draws none.
      {"Offset 1", "offset1", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[0]; },
       [](AppState& s, double v) { s.offsets[0] = v; }},
      {"Offset 2", "offset2", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[1]; },
       [](AppState& s, double v) { s.offsets[1] = v; }},
      {"Offset 3", "offset3", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[2]; },
       [](AppState& s, double v) { s.offsets[2] = v; }},
      {"Offset 4", "offset4", SettingWidget::Length, kOffsetRowRange, 0.1, nullptr,
       [](const AppState& s) { return s.offsets[3]; },
       [](AppState& s, double v) { s.offsets[3] = v; }},
      {"Former base", "formerBase", SettingWidget::Length, {0, 10000}, 1, nullptr,
       [](const AppState& s) { return s.formerBase; },
       [](AppState& s, double v) { s.formerBase = v; }},
      {"Divisions", "divisions", SettingWidget::Number, {0, 999}, 1, nullptr,
       [](const AppState& s) { return static_cast<double>(s.divisions); },
       [](AppState& s, double v) {
         int parts = 0;
         // Fractions are cut off, 12.9 to 12, and a value that TruncateToInt refuses becomes 0.
         s.divisions = TruncateToInt(v, &parts) ? parts : 0;
       }},
      {"Stations", "stationSpacing", SettingWidget::Length, {0, 1000}, 1, nullptr,
       [](const AppState& s) { return s.stationSpacing; },
       [](AppState& s, double v) { s.stationSpacing = v; }},
  };
  return kRows;
}

void BuildSettingsPanel(const SettingRow* rows, std::size_t count, int x, int y, int w) {
  for (const SettingRow* row = rows; row != rows + count; ++row) {
    Fl_Widget* widget = SettingWidgetOf(*row, x, y, w);
    // FLTK's user data is a plain void*, hence the const_cast; OnSettingChanged turns it back into
    // a const row and does not write through it.
    widget->callback(OnSettingChanged, const_cast<SettingRow*>(row));
    // Setting a value from code does not run the widget's callback, so this neither remembers
    // anything nor starts a recomputation.
    ShowValue(widget, *row);
    y += kSettingRowHeight;
  }
}

void ShowSettingValues(Fl_Group* group) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    // Comparing the callback picks out the panel's own widgets. Only their user data is a
    // SettingRow, so the cast would be wrong for other children of the group.
    if (child->callback() == OnSettingChanged)
      ShowValue(child, *static_cast<const SettingRow*>(child->user_data()));
    if (Fl_Group* inner = child->as_group()) ShowSettingValues(inner);
  }
}

// A length is converted with the unit in force now, so appState's value must already be in that
// unit: 2 in is kept as 50.8.
void RememberSetting(const SettingRow& row) {
  RememberNumber(row.key, row.get(appState) * MmPerValue(row));
}

void TakeRememberedSettings(const std::vector<SettingRow>& rows) {
  for (const SettingRow& row : rows) {
    // Nothing kept reads as NaN, which no range holds: the start value stays
    // as it is, not set again as what it shows.
    const double kept = RememberedNumber(row.key, std::numeric_limits<double>::quiet_NaN());
    // The range is in mm, so it is tested before the conversion. The division uses the unit in
    // appState, which must therefore be settled before this runs: 50.8 kept becomes 2 in inches.
    if (std::isfinite(kept) && InRange(kept, row.range)) row.set(appState, kept / MmPerValue(row));
  }
}
