#include "app/remembered_settings.h"

#include <FL/Fl_Preferences.H>

#include <cstdlib>

double RememberedNumber(const char* key, double fallback) {
  Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
  double value = fallback;
  preferences.get(key, value, fallback);
  return value;
}

void RememberNumber(const char* key, double value) {
  Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
  preferences.set(key, value);
  preferences.flush();
}

std::string RememberedText(const char* key) {
  Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
  char* kept = nullptr;
  preferences.get(key, kept, "");
  const std::string text = kept != nullptr ? kept : "";
  std::free(kept);
  return text;
}

void RememberText(const char* key, const std::string& text) {
  Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
  preferences.set(key, text.c_str());
  preferences.flush();
}
