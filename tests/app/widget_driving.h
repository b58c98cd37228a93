// The window's widgets driven as the user drives them, without a pointer:
// each sets what the user's action would set and runs the widget's callback.
#pragma once

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Value_Input.H>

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

}  // namespace testing_support
