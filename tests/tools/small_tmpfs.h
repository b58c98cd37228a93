// A 64 KiB tmpfs mounted inside a temporary folder, for tests of what the
// writers do when the disk fills up, or mounted read-only: a folder that
// stays unwritable for root too. Needs the right to mount (tests run as
// root); without it mounted() is false and the test should skip.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <string>

#include "tests/tools/test_support.h"

namespace testing_support {

class SmallTmpfs {
 public:
  explicit SmallTmpfs(bool readOnly = false) : path_(dir_.File("small")) {
    std::filesystem::create_directory(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=64k") == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) umount(path_.c_str());
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Number of entries in the file system's root.
  int Entries() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      (void)entry;
      ++count;
    }
    return count;
  }

 private:
  TempDir dir_;
  std::string path_;
  bool mounted_ = false;
};

}  // namespace testing_support
