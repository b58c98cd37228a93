// Helpers shared by the fuzz targets: a scratch folder for the files a target
// writes, and property checks that stop the run as a finding.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_support {

// A folder made once per process, named for the process, and removed when it
// exits normally or on a broken property. It lies on tmpfs where there is
// one, because every output file is synced before it is renamed into place,
// and a synced write to disk would dominate each run. A process killed by a
// sanitizer cannot clean up, so each new one first removes the folders of
// processes that no longer run.
class Scratch {
 public:
  Scratch() {
    const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    RemoveFoldersOfEndedProcesses(base);
    std::string pattern = base + "/" + kPrefix + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = name.data();
  }
  ~Scratch() { Remove(); }
  void Remove() const {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  static constexpr const char* kPrefix = "didovavuz-fuzz-";

  static void RemoveFoldersOfEndedProcesses(const std::string& base) {
    std::error_code ignored;
    const std::string prefix = kPrefix;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        std::filesystem::remove_all(entry.path(), ignored);
    }
  }

  std::string path_;
};

inline const Scratch& ScratchRecord() {
  static const Scratch scratch;
  return scratch;
}

inline const std::string& ScratchFolder() { return ScratchRecord().path(); }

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
      fuzz_support::ScratchRecord().Remove();                                    \
      std::abort();                                                              \
    }                                                                            \
  } while (false)

}  // namespace fuzz_support
