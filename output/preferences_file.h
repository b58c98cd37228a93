// The program's preferences file, the one the window keeps through FLTK's
// Fl_Preferences ($HOME/.fltk/didovavuz/didovavuz.prefs), read and written
// as plain text so that a front end without FLTK shares it. The format is
// FLTK 1.3's: three header lines, then groups "[./path]" each followed by
// its entries "name:value" (or a bare name); a value longer than 60 bytes
// goes on after its first 60 on lines of 80 that start with "+". Values are
// kept as stored (FLTK's escapes untouched), so every entry this program
// does not know survives a rewrite unchanged.
#pragma once

#include <string>
#include <vector>

#include "output/file_result.h"

struct PreferenceEntry {
  std::string name;
  std::string value;     // as stored, FLTK's escapes included
  bool hasValue = true;  // false: a line without ":" (FLTK keeps it as a name)
};

struct PreferenceGroup {
  std::string path;  // "." for the root, "./printers/office" below it
  std::vector<PreferenceEntry> entries;
};

struct Preferences {
  std::vector<PreferenceGroup> groups;  // in file order, "." first
};

// The file of the user's preferences, from $HOME; "" when HOME is not set.
std::string PreferencesPath();

// Reads the text of a preferences file as FLTK does: the first three lines
// skipped, entries before any group in ".", a group named twice merged.
Preferences ParsePreferences(const std::string& text);
// The text FLTK would write for prefs: the header, then every group.
std::string PreferencesText(const Preferences& prefs);

// Reads path into *prefs: true with no groups for a file that does not
// exist; false, with *failure saying why, for one that cannot be read.
bool ReadPreferences(const std::string& path, Preferences* prefs, std::string* failure);
// Writes prefs to path through the safe save, making its folders first.
FileResult WritePreferences(const std::string& path, const Preferences& prefs);

// The entry named `name` of group `path`, or null.
const PreferenceEntry* FindPreference(const Preferences& prefs, const std::string& path,
                                      const std::string& name);
// Sets the entry (and makes its group) as FLTK's set() on a plain value does.
void SetPreference(Preferences* prefs, const std::string& path, const std::string& name,
                   const std::string& value);
