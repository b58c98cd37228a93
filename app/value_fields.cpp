#include "app/value_fields.h"

#include <FL/Fl.H>
#include <FL/Fl_Value_Input.H>

void ShowFromStart(Fl_Value_Input* field, double value) {
  field->value(value);
  // Formatted anew also when the value stays: a new step changes its
  // decimals ("0" becomes "0.0").
  char text[128];
  field->format(text);
  field->input.value(text);
  field->input.position(0);
}

void FollowValue(Fl_Value_Input* field, double value) {
  if (Fl::focus() == &field->input && field->value() == value) return;
  ShowFromStart(field, value);
}
