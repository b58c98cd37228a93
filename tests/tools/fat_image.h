// A small FAT file system, as on a USB stick, mounted in a temporary folder:
// made with mkfs.vfat, mounted by the kernel's vfat driver where it has one,
// else through FUSE by fusefat (which, like the kernel's FAT, gives files no
// O_TMPFILE, no hard links and no Unix modes; through FUSE it has no
// RENAME_NOREPLACE either). Needs root and those tools (scripts/install-deps); without them
// mounted() is false, why() says what is missing, and the test should skip.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/tools/test_support.h"

namespace testing_support {

class FatImage {
 public:
  FatImage() : image_(dir_.File("stick.img")), path_(dir_.File("stick")) {
    std::filesystem::create_directory(path_);
    const std::string image = ShellQuote(image_), folder = ShellQuote(path_);
    if (RunCommand("truncate -s 16M " + image + " && mkfs.vfat " + image).exitCode != 0) {
      why_ = "mkfs.vfat (dosfstools) cannot make a FAT image here";
      return;
    }
    if (RunCommand("mount -o loop " + image + " " + folder).exitCode == 0) {
      kernel_ = true;
    } else if (RunCommand("fusefat -o rw+ " + image + " " + folder).exitCode != 0) {
      why_ = "neither the kernel (vfat) nor fusefat can mount a FAT image here";
      return;
    }
    struct stat folderInfo, parentInfo;
    mounted_ = stat(path_.c_str(), &folderInfo) == 0 &&
               stat(dir_.path().c_str(), &parentInfo) == 0 &&
               folderInfo.st_dev != parentInfo.st_dev;
    if (!mounted_) why_ = "the FAT image did not mount";
  }
  ~FatImage() {
    if (mounted_) RunCommand((kernel_ ? "umount " : "fusermount -u ") + ShellQuote(path_));
  }
  FatImage(const FatImage&) = delete;
  FatImage& operator=(const FatImage&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  TempDir dir_;
  std::string image_, path_, why_;
  bool mounted_ = false;
  bool kernel_ = false;
};

}  // namespace testing_support
