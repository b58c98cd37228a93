/*
 * Keeps pairs of measured bar lengths as named groups in a preferences file, and saves, removes,
 * loads and lists them. The two writers hand their change to UpdatePreferences as a callback,
 * while the two readers search what ReadPreferences filled in. Lengths are checked against the
 * same ranges on saving and on loading, since the file may hold values that were not stored
 * through here.
 */
#include "request/printer_profiles.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "output/file_text.h"
#include "output/preferences_file.h"
#include "request/print_options.h"

namespace {

const char kBadName[] = "'%s' is not a printer name: use 1 to 32 letters, digits, - and _";
const char kNoProfile[] = "No printer profile '%s' in %s";
const char kBadProfile[] = "Printer profile '%s' in %s: %s";
const char kPrintersGroup[] = "./printers/";
// Each key is one letter and its terminating null; a longer key needs a larger second dimension.
const char kLengthKeys[2][2] = {"x", "y"};
constexpr std::size_t kLongestName = 32;

bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// A stored length: the whole value a number, read in no locale.
bool ReadLength(const PreferenceEntry* entry, double* length) {
  if (entry == nullptr) return false;
  const char* end = entry->value.data() + entry->value.size();
  const auto [stop, error] = std::from_chars(entry->value.data(), end, *length);
  // Parsing stops at the first character that cannot belong to the number, so "250mm" yields 250
  // but stops short of the end and is refused. An empty value gives an error.
  return error == std::errc() && stop == end;
}

}  // namespace

std::string PrinterNameRefusal(const std::string& name) {
  bool good = !name.empty() && name.size() <= kLongestName;
  // An empty or overlong name has already made the result false, and no later character can turn
  // it true again.
  for (char c : name) good = good && NameCharacter(c);
  return good ? std::string() : FormatText(kBadName, CutForMessage(name).c_str());
}

std::string PrinterGroup(const std::string& name) { return kPrintersGroup + name; }

FileResult SavePrinterProfile(const std::string& prefsPath, const std::string& name,
                              double measuredX, double measuredY) {
  std::string refusal = PrinterNameRefusal(name);
  if (refusal.empty()) refusal = PrinterLengthsRefusal(measuredX, measuredY, kPrintOptionLabels);
  if (!refusal.empty()) return RefusedFile(refusal);
  return UpdatePreferences(prefsPath, [&](Preferences* prefs) {
    // %g keeps six significant digits, so 250.1234 is stored as 250.123.
    SetPreference(prefs, PrinterGroup(name), kLengthKeys[0], FormatText("%g", measuredX));
    SetPreference(prefs, PrinterGroup(name), kLengthKeys[1], FormatText("%g", measuredY));
  });
}

FileResult RemovePrinterProfile(const std::string& prefsPath, const std::string& name) {
  return UpdatePreferences(
      prefsPath, [&](Preferences* prefs) { RemovePreferenceGroup(prefs, PrinterGroup(name)); });
}

std::string LoadPrinterProfile(const std::string& prefsPath, const std::string& name,
                               PrinterCorrection* correction) {
  Preferences prefs;
  std::string failure;
  if (!ReadPreferences(prefsPath, &prefs, &failure)) return failure;
  // Filled locally and copied out only after the last check, so a failed load leaves *correction
  // as it was.
  PrinterCorrection loaded;
  loaded.profile = name;
  const std::string group = PrinterGroup(name);
  if (!ReadLength(FindPreference(prefs, group, kLengthKeys[0]), &loaded.measuredX) ||
      !ReadLength(FindPreference(prefs, group, kLengthKeys[1]), &loaded.measuredY)) {
    const std::string skipped = SkippedLinesNote(prefs, prefsPath);
    return FormatText(kNoProfile, name.c_str(), prefsPath.c_str()) +
           (skipped.empty() ? "" : "; " + skipped);
  }
  const std::string refusal =
      PrinterLengthsRefusal(loaded.measuredX, loaded.measuredY, kPrintOptionLabels);
  if (!refusal.empty())
    return FormatText(kBadProfile, name.c_str(), prefsPath.c_str(), refusal.c_str());
  *correction = loaded;
  return std::string();
}

std::string StoredPrinterProfiles(const std::string& prefsPath, std::vector<std::string>* names) {
  names->clear();
  Preferences prefs;
  std::string failure;
  if (!ReadPreferences(prefsPath, &prefs, &failure)) return failure;
  const std::string below = kPrintersGroup;
  for (const PreferenceGroup& group : prefs.groups) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (group.path.rfind(below, 0) != 0) continue;
    const std::string name = group.path.substr(below.size());
    // A deeper group such as "./printers/a/b" gives "a/b", which is left out because a name cannot
    // hold a slash.
    if (PrinterNameRefusal(name).empty()) names->push_back(name);
  }
  // Sorts by character code: capitals come before small letters, "Zeta" before "alpha".
  std::sort(names->begin(), names->end());
  return std::string();
}
