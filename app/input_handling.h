// The one change callback behind every control but "Create Curve", "exit"
// and the preview.
#pragma once

class Fl_Widget;

// Updates appState from the calling widget, keeps the check-button rows
// behaving as radio groups, converts sizes on a unit change, enters and
// leaves CSV mode, asks for preview redraws, recomposes the file name and
// clears the status line.
void OnInputChanged(Fl_Widget* widget, void* data);
