#include "app/input_handling.h"

void OnInputChanged(Fl_Widget*, void*) {}
