/*
 * Compares an output path with the curve's source, first by resolved spelling, then by device and
 * inode, and words a match as a refusal.
 */
#include "request/own_input.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "output/file_text.h"

namespace {

bool SamePath(const std::string& a, const std::string& b) {
  std::error_code error;
  // Resolves the part that exists and normalises the rest, so a missing file can still match.
  const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const std::filesystem::path second = std::filesystem::weakly_canonical(b, error);
  return !error && first == second;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  // Both stat calls must succeed before their fields are read.
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool NamesOneFile(const std::string& a, const std::string& b) {
  return SamePath(a, b) || SameFile(a, b);
}

std::string OwnInputRefusal(const CurveRequest& request) {
  // With no source, the file system is not consulted.
  if (request.sourcePath.empty() || !NamesOneFile(request.path, request.sourcePath))
    return std::string();
  return FormatText("Can't write over '%s': the curve was read from it", request.path.c_str());
}
