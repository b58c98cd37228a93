#include "app/value_fields.h"

#include <FL/Fl_Value_Input.H>

void ShowFromStart(Fl_Value_Input* field, double value) {
  field->value(value);
  field->input.position(0);
}
