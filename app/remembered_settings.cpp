#include "app/remembered_settings.h"

#include <FL/Fl_Preferences.H>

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
