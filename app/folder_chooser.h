// The folder chooser of "Create Curve" and "Print calibration page": a path
// field taken as typed, the folders inside the one it names (a double click
// enters one), "Up", and OK (Return) or Cancel (Escape). FLTK's own chooser
// changes its folder at every "/" typed and completes names as they are
// typed, which garbled a typed "/srv/jobs/out".
#pragma once

#include <string>
#include <vector>

// Shows the chooser titled `message` starting at `folder` (the current
// folder when null or empty) and waits for an answer. OK takes the field's
// text as typed, without a trailing "/" (a relative path is taken from the
// current folder, made absolute), when it names a folder; otherwise the
// chooser stays and says "No folder '%s'". Returns the chosen folder, text
// that the chooser owns until its next call, or null when cancelled or the
// window is closed. `relative` is not read: the folder is always absolute.
char* ChooseFolder(const char* message, const char* folder, int relative);

// The folders directly inside `folder`, by name, sorted; none when it is no
// folder or cannot be read.
std::vector<std::string> FoldersIn(const std::string& folder);
