// Numbers and texts kept for the next run in the user's preferences
// (output/preferences_file.h, $HOME/.fltk/didovavuz/didovavuz.prefs, in
// FLTK's format), the store the remembered folder and the printer profiles
// use, each under a key of its own. The file is read afresh on each call, so
// that the file named by $HOME now is read, and each change is merged under
// the file's lock with what the command line or another window stores.
#pragma once

#include <string>

#include "output/preferences_file.h"

// The preferences as stored now, read once for the places that take several
// remembered values together (the settings at start-up): a preferences file
// may hold thousands of printer profiles. Empty when it cannot be read.
Preferences RememberedNow();

// The number kept under key in prefs, or fallback when none is kept (or the
// kept text is no finite number).
double RememberedNumber(const Preferences& prefs, const char* key, double fallback);
// The same, read from the file now.
double RememberedNumber(const char* key, double fallback);

// Keeps value under key for RememberedNumber and the next run. A preferences
// file that cannot be written is left as it is, and the console says why.
void RememberNumber(const char* key, double value);

// The text kept under key, or "" when none is kept.
std::string RememberedText(const char* key);

// Keeps text under key for RememberedText and the next run; any text,
// control characters and backslashes included, reads back unchanged. A
// preferences file that cannot be written is left as it is, and the console
// says why.
void RememberText(const char* key, const std::string& text);
