#include "app/remembered_settings.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "output/diagnostics.h"
#include "output/file_result.h"
#include "output/preferences_file.h"

namespace {

// The window's own entries are in the file's top group.
const char kGroup[] = ".";

// Whether key holds a value in prefs, into *value.
bool FindRemembered(const Preferences& prefs, const char* key, std::string* value) {
  const PreferenceEntry* entry = FindPreference(prefs, kGroup, key);
  if (entry == nullptr) return false;
  *value = entry->value;
  return true;
}

// Stores value under key, merged with whatever else is stored meanwhile. A
// failure, and lines of the file that could not be kept, go to the console.
void Remember(const char* key, const std::string& value) {
  const FileResult result = UpdatePreferences(
      PreferencesPath(), [&](Preferences* prefs) { SetPreference(prefs, kGroup, key, value); });
  const std::string said = Written(result) ? result.note : result.message;
  if (!said.empty()) Diagnostic(said + "\n");
}

}  // namespace

Preferences RememberedNow() {
  Preferences prefs;
  std::string failure;
  if (!ReadPreferences(PreferencesPath(), &prefs, &failure)) return Preferences();
  return prefs;
}

double RememberedNumber(const char* key, double fallback) {
  return RememberedNumber(RememberedNow(), key, fallback);
}

double RememberedNumber(const Preferences& prefs, const char* key, double fallback) {
  std::string stored;
  if (!FindRemembered(prefs, key, &stored)) return fallback;
  double value = fallback;
  const char* end = stored.data() + stored.size();
  const auto [stop, error] = std::from_chars(stored.data(), end, value);
  return error == std::errc() && stop == end && std::isfinite(value) ? value : fallback;
}

void RememberNumber(const char* key, double value) {
  // The shortest text that reads back as the same number, in no locale.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  Remember(key, std::string(text, written.ptr));
}

std::string RememberedText(const char* key) {
  std::string stored;
  return FindRemembered(RememberedNow(), key, &stored) ? FltkUnescaped(stored) : std::string();
}

void RememberText(const char* key, const std::string& text) { Remember(key, FltkEscaped(text)); }
