#include "app/workshop_settings.h"

#include <FL/Fl_Choice.H>
#include <FL/Fl_Value_Input.H>

#include <cmath>

#include "app/remembered_settings.h"
#include "app/settings_effect.h"

namespace {

double WidgetValue(Fl_Widget* widget, const SettingRow& row) {
  if (row.widget == SettingWidget::Choice) return static_cast<Fl_Choice*>(widget)->value();
  return static_cast<Fl_Value_Input*>(widget)->value();
}

// The widget's user data is its row, which lives as long as the program.
void OnSettingChanged(Fl_Widget* widget, void* data) {
  const SettingRow& row = *static_cast<const SettingRow*>(data);
  row.set(appState, WidgetValue(widget, row));
  RememberSetting(row);
  SettingsTakeEffect();
}

bool InRange(double value, const ValueRange& range) {
  return value >= range.low && value <= range.high;
}

Fl_Widget* SettingWidgetOf(const SettingRow& row, int x, int y, int w) {
  const double value = row.get(appState);
  if (row.widget == SettingWidget::Choice) {
    auto* choice = new Fl_Choice(x, y, w, kSettingRowHeight - 5, row.label);
    choice->add(row.choices);
    // The value is a whole index within the row's range: held as a double.
    choice->value(InRange(value, row.range) ? static_cast<int>(value) : 0);
    return choice;
  }
  auto* input = new Fl_Value_Input(x, y, w, kSettingRowHeight - 5, row.label);
  input->step(row.step);
  input->bounds(row.range.low, row.range.high);
  input->value(value);
  return input;
}

}  // namespace

const std::vector<SettingRow>& WorkshopSettingRows() {
  static const std::vector<SettingRow> kRows = {};
  return kRows;
}

void BuildSettingsPanel(const std::vector<SettingRow>& rows, int x, int y, int w) {
  for (const SettingRow& row : rows) {
    Fl_Widget* widget = SettingWidgetOf(row, x, y, w);
    widget->callback(OnSettingChanged, const_cast<SettingRow*>(&row));
    y += kSettingRowHeight;
  }
}

void RememberSetting(const SettingRow& row) { RememberNumber(row.key, row.get(appState)); }

void TakeRememberedSettings(const std::vector<SettingRow>& rows) {
  for (const SettingRow& row : rows) {
    const double kept = RememberedNumber(row.key, row.get(appState));
    if (std::isfinite(kept) && InRange(kept, row.range)) row.set(appState, kept);
  }
}
