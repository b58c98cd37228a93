// The window's widgets driven as the user drives them, without a pointer:
// each sets what the user's action would set and runs the widget's callback.
#pragma once

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <string>

#include "app/workshop_settings.h"

namespace testing_support {

// A click on a check or radio button: FLTK flips the button before calling
// back.
inline void Click(Fl_Check_Button* button) {
  button->value(!button->value());
  button->do_callback();
}

// A number typed into a value input.
inline void Type(Fl_Value_Input* input, double value) {
  input->value(value);
  input->do_callback();
}

// The workshop's setting row of that label.
inline const SettingRow& RowLabelled(const std::string& label) {
  for (const SettingRow& row : WorkshopSettingRows())
    if (label == row.label) return row;
  ADD_FAILURE() << "no row " << label;
  return WorkshopSettingRows().front();
}

// The widget of a panel row: the one whose user data is the row.
inline Fl_Widget* WidgetOfRow(Fl_Group* group, const SettingRow& row) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (child->user_data() == &row) return child;
    if (Fl_Group* inner = child->as_group()) {
      if (Fl_Widget* found = WidgetOfRow(inner, row)) return found;
    }
  }
  return nullptr;
}

}  // namespace testing_support
