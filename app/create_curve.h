// The "Create Curve" command.
#pragma once

class Fl_Widget;

// The folder chooser: FLTK's fl_dir_chooser by default; tests answer it.
// Returns the chosen folder (text owned by the chooser) or null on cancel.
using DirChooser = char* (*)(const char* message, const char* folder, int relative);
extern DirChooser dirChooser;

// Asks for a folder (starting in the one chosen last), writes the current
// curve there as outputFolder + "/" + fileName and shows the returned status
// text; a folder written to is remembered for the next run. Inch sizes are
// converted to mm for every format but DXF. A cancelled chooser changes
// nothing. Neither argument is read.
void OnCreateCurve(Fl_Widget* widget, void* data);
