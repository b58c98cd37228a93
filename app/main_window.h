// The program's only window: every control in a fixed layout.
#pragma once

class Fl_Widget;

// Builds the main window and its 29 widgets at the start values of appState
// and stores their handles in mainWidgets. Sets curveName, composes fileName,
// registers the preview's box type and starts outputFolder at the folder
// written to last (remembered_folder.h). Does not show the window.
void BuildMainWindow();

// The window title: "cycloid, Version 3.4.3" (the kind name at start-up).
const char* MainWindowTitle();

void OnExit(Fl_Widget* widget, void* data);            // ends the process, status 0
void OnPreviewPressed(Fl_Widget* widget, void* data);  // does nothing
