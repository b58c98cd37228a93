// The "Create Curve" command.
#pragma once

class Fl_Widget;

// The folder chooser: FLTK's fl_dir_chooser by default; tests answer it.
// Returns the chosen folder (text owned by the chooser) or null on cancel.
using DirChooser = char* (*)(const char* message, const char* folder, int relative);
extern DirChooser dirChooser;

// The question before an existing file is replaced: FLTK's fl_choice by
// default; tests answer it. The question is a printf format; the buttons
// are given right to left. Returns the number of the button pressed: 0 for
// the first, also when the dialog is closed or Escape pressed.
using ChoiceDialog = int (*)(const char* question, const char* b0, const char* b1, const char* b2,
                             ...);
extern ChoiceDialog replaceChoice;

// Asks for a folder (starting in the one chosen last), writes the current
// curve there as fileName in outputFolder and shows the returned status
// text; a folder written to is remembered for the next run. Inch sizes are converted to mm for every format but DXF. A cancelled
// chooser changes nothing. Where a regular file of that name exists (or a
// symbolic link names one), it first asks "'%s' already exists. Replace
// it?" in a dialog "Replace file" with the buttons "Cancel" (also Escape)
// and "Replace" (Alt+R; Return presses neither); Cancel writes nothing and
// shows "Not replaced: '%s'". A request refused before any writer
// (RequestRefusal: a value out of range, the file the curve was read from)
// shows its refusal without asking. Neither argument is read.
void OnCreateCurve(Fl_Widget* widget, void* data);
