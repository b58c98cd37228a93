// Number fields too narrow for some of their values: "1200.00" in a field
// with room for six characters.
#pragma once

class Fl_Value_Input;

// Sets the field's value, its text with the decimals of its step, and
// scrolls the text home, so that it shows the leading digits ("1200.00"
// shows its "1"); FLTK leaves the cursor at the end of a new text, scrolled
// to show the last digits.
void ShowFromStart(Fl_Value_Input* field, double value);

// ShowFromStart, but for a field the user is typing in that already holds
// the value: its text stays as typed, and the typing goes on where it is.
void FollowValue(Fl_Value_Input* field, double value);
