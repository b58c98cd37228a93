// The "Create Curve" command.
#pragma once

class Fl_Widget;

// The folder chooser: FLTK's fl_dir_chooser by default; tests answer it.
using DirChooser = char* (*)(const char* message, const char* folder, int relative);
extern DirChooser dirChooser;

// Asks for a folder, writes the current curve there and shows the status text.
void OnCreateCurve(Fl_Widget* widget, void* data);
