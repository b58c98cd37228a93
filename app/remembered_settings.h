// Numbers and texts kept for the next run in the user's FLTK preferences, the store
// the remembered folder uses ($HOME/.fltk/didovavuz/didovavuz.prefs), each
// under a key of its own. The store is opened afresh on each call, so that
// the file named by $HOME now is read.
#pragma once

#include <string>

// The program's name in the preferences: its folder and file.
constexpr char kPreferencesVendor[] = "didovavuz";
constexpr char kPreferencesApplication[] = "didovavuz";

// The number kept under key, or fallback when none is kept (or the kept text
// is no number).
double RememberedNumber(const char* key, double fallback);

// Keeps value under key for RememberedNumber and the next run. A preferences
// file that cannot be written is left as it is.
void RememberNumber(const char* key, double value);

// The text kept under key, or "" when none is kept.
std::string RememberedText(const char* key);

// Keeps text under key for RememberedText and the next run; any text,
// control characters and backslashes included, reads back unchanged. A
// preferences file that cannot be written is left as it is.
void RememberText(const char* key, const std::string& text);
