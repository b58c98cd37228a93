#include "app/remembered_folder.h"

#include <FL/Fl_Preferences.H>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/remembered_settings.h"

namespace {

const char kFolderKey[] = "lastFolder";

std::string CurrentFolder() {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::current_path(failed);
  return failed ? std::string() : folder.string();
}

}  // namespace

std::string RememberedFolder() {
  // Opened afresh on each call, so that the file named by $HOME now is read.
  Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
  char* kept = nullptr;
  preferences.get(kFolderKey, kept, "");
  const std::string folder = kept != nullptr ? kept : "";
  std::free(kept);
  std::error_code ignored;
  if (folder.empty() || !std::filesystem::is_directory(folder, ignored)) return CurrentFolder();
  return folder;
}

void RememberFolder(const std::string& folder) {
  Fl_Preferences preferences(Fl_Preferences::USER, kPreferencesVendor, kPreferencesApplication);
  preferences.set(kFolderKey, folder.c_str());
  preferences.flush();
}
