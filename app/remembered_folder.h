// The folder that "Create Curve" last wrote to, kept for the next run in the
// user's FLTK preferences ($HOME/.fltk/didovavuz/didovavuz.prefs).
#pragma once

#include <string>

// The folder kept by RememberFolder, in this run or an earlier one; the
// current folder when none is kept or the kept one is no longer a folder;
// "" when the current folder cannot be read either.
std::string RememberedFolder();

// Keeps folder for RememberedFolder and the next run; any text, control
// characters and backslashes included, reads back unchanged. A preferences
// file that cannot be written is left as it is: the folder is then not kept
// beyond this run.
void RememberFolder(const std::string& folder);
