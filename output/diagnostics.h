// Diagnostic lines: what the program tells the console while it writes a
// file. They all go to stderr, and never change a file; a front end that
// wants silence turns them off.
#pragma once

#include <string>

// Writes text (one or more whole lines, each ending in "\n") to stderr while
// diagnostics are on.
void Diagnostic(const std::string& text);

// On at start. The window leaves them on; the command line turns them on only
// when asked.
void SetDiagnosticsOn(bool on);
