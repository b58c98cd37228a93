/*
 * Keeps one folder path under a single preferences key and checks on reading that it still exists.
 */
#include "app/remembered_folder.h"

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
  const std::string folder = RememberedText(kFolderKey);
  std::error_code ignored;
  // With the error_code overload, a folder that cannot be examined counts as missing instead of
  // throwing.
  if (folder.empty() || !std::filesystem::is_directory(folder, ignored)) return CurrentFolder();
  return folder;
}

void RememberFolder(const std::string& folder) { RememberText(kFolderKey, folder); }
