// The main window: every control in a fixed layout; its "More..." button
// opens the workshop window (workshop_window.h).
#pragma once

class Fl_Widget;

// Builds the main window and its 30 widgets at the start values of appState
// and stores their handles in mainWidgets. Sets curveName, composes fileName,
// registers the preview's box type, starts outputFolder at the folder
// written to last (remembered_folder.h) and takes the workshop's remembered
// settings (workshop_settings.h). Does not show the window.
void BuildMainWindow();

// The window title: "cycloid, Version 3.4.3" (the kind name at start-up).
const char* MainWindowTitle();

void OnExit(Fl_Widget* widget, void* data);            // ends the process, status 0
void OnPreviewPressed(Fl_Widget* widget, void* data);  // does nothing
// Closing the main window (Escape, the window manager) ends the program as
// it did before there was a second window: the workshop closes with it.
void OnMainWindowClosed(Fl_Widget* window, void* data);
