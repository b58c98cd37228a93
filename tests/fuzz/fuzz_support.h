// Helpers shared by the fuzz targets: a scratch folder for the files a target
// writes, and property checks that stop the run as a finding.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_support {

// A folder made once per process and removed when it exits normally. It lies
// on tmpfs where there is one, because every output file is synced before it
// is renamed into place, and a synced write to disk would dominate each run.
class Scratch {
 public:
  Scratch() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/didovavuz-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = name.data();
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path();
}

// The names of the entries of a folder, in no particular order.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// What the current input set, in words, for the report of a finding.
inline std::string& InputDescription() {
  static std::string description;
  return description;
}

// A broken property is a finding: say which and for what input, then abort
// so that libFuzzer saves the input that broke it.
#define FUZZ_CHECK(condition, ...)                                               \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n  ", #condition,        \
                   __FILE__, __LINE__);                                          \
      std::fprintf(stderr, __VA_ARGS__);                                         \
      std::fprintf(stderr, "\n  input: %s\n",                                   \
                   fuzz_support::InputDescription().c_str());                    \
      std::abort();                                                              \
    }                                                                            \
  } while (false)

}  // namespace fuzz_support
