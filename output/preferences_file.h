// The program's preferences file ($HOME/.fltk/didovavuz/didovavuz.prefs),
// the one reader and writer of it for both front ends. The format is FLTK
// 1.3's Fl_Preferences, so that files written by earlier versions read and
// FLTK reads what is written here: three header lines, then groups
// "[./path]" each followed by its entries "name:value" (or a bare name); a
// value longer than 60 bytes goes on after its first 60 on lines of 80 that
// start with "+". Values are kept as stored (FLTK's escapes untouched), so
// every entry this program does not know survives a rewrite unchanged.
//
// Any bytes read do no harm. What FLTK's own reader would misread is skipped
// and counted (SkippedLinesNote tells the user): a group not named "." or
// "./..." together with its entries, a line holding a NUL or another control
// byte, a "+" line that continues no entry. A file that is not a regular
// file (a FIFO, a device) or is larger than kMostPreferencesBytes is not
// read at all. Reading takes time linear in the file's size.
//
// Changes go through UpdatePreferences: read, changed and written back under
// a lock, so that saves from several processes at once (the window and the
// command line among them) are merged and none is lost.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "output/file_result.h"

// A larger file is refused: preferences are a few kilobytes.
constexpr std::size_t kMostPreferencesBytes = 8u << 20;

struct PreferenceEntry {
  std::string name;
  std::string value;     // as stored, FLTK's escapes included
  bool hasValue = true;  // false: a line without ":" (FLTK keeps it as a name)
};

struct PreferenceGroup {
  std::string path;  // "." for the root, "./printers/office" below it
  std::vector<PreferenceEntry> entries;
};

// What the reader skipped: how many lines, and the first of them (its
// number from 1 in the file, its bytes).
struct SkippedLines {
  std::size_t count = 0;
  std::size_t firstNumber = 0;
  std::string first;
};

struct Preferences {
  std::vector<PreferenceGroup> groups;  // in file order
  SkippedLines skipped;
};

// The file of the user's preferences, from $HOME; "" when HOME is not set.
std::string PreferencesPath();

// Reads the text of a preferences file as FLTK does: the first three lines
// skipped, entries before any group in ".", a group named twice merged, an
// entry named twice in a group taking the later value; what FLTK would
// misread skipped (above).
Preferences ParsePreferences(const std::string& text);
// The text FLTK would write for prefs: the header, then every group, "."
// first.
std::string PreferencesText(const Preferences& prefs);
// "" when nothing was skipped, else e.g. "Skipped 3 lines of
// '/home/a/.fltk/didovavuz/didovavuz.prefs' that are not FLTK preferences,
// from line 4: '[printers/office]'" (the line cut to 80 bytes, its control
// bytes shown as "?").
std::string SkippedLinesNote(const Preferences& prefs, const std::string& path);

// Reads path into *prefs: true with no groups for a file that does not
// exist; false, with *failure saying why, for one that cannot be read or is
// not read: "Can't read the preferences 'PATH': <reason>", the reason the
// system's, "it is not a regular file" or "it is larger than 8388608
// bytes". Never blocks on a FIFO.
bool ReadPreferences(const std::string& path, Preferences* prefs, std::string* failure);
// Writes prefs to path through the safe save, making its folders first.
FileResult WritePreferences(const std::string& path, const Preferences& prefs);

// Reads path, lets change alter what was read and writes the result back,
// all while holding the lock of the preferences (flock on path + ".lock",
// made beside it), so that concurrent updates are merged. Waits up to
// kPreferencesLockSeconds for a lock that another process holds. Created
// with path, its note SkippedLinesNote when the read skipped lines (they are
// not written back); or failed with why: the read's failure (nothing is
// written then), "Can't lock the preferences 'PATH': ...", the write's.
using PreferencesChange = std::function<void(Preferences*)>;
constexpr int kPreferencesLockSeconds = 10;
FileResult UpdatePreferences(const std::string& path, const PreferencesChange& change);

// The entry named `name` of group `path`, or null.
const PreferenceEntry* FindPreference(const Preferences& prefs, const std::string& path,
                                      const std::string& name);
// Sets the entry (and makes its group) as FLTK's set() on a plain value does.
void SetPreference(Preferences* prefs, const std::string& path, const std::string& name,
                   const std::string& value);
// Removes group `path` and every group below it, as FLTK's deleteGroup does.
void RemovePreferenceGroup(Preferences* prefs, const std::string& path);

// A text as FLTK's set(key, text) stores it: the backslash, the line ends,
// and every byte below 0x20 or from 0x7F up escaped ("\\", "\n", "\r",
// "\ooo" in octal), so that the file holds printable ASCII only.
std::string FltkEscaped(const std::string& text);
// A stored value as FLTK's get(key, text) gives it back: the escapes above
// undone; a backslash before anything else is dropped with the byte after it.
std::string FltkUnescaped(const std::string& value);
