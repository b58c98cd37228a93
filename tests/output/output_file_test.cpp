#include "output/output_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "output/text_sink.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

int FilesIn(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++count;
  }
  return count;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  OutputFile out;
  if (!OpenOutputFile(out, path)) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), out.file);
  return CommitOutputFile(out);
}

TEST(OutputFile, ReplacesTheTargetOnlyWhenComplete) {
  TempDir dir;
  const std::string path = dir.File("curve.txt");
  ASSERT_TRUE(WriteFile(path, "first"));
  EXPECT_EQ(ReadWholeFile(path), "first");
  ASSERT_TRUE(WriteFile(path, "second, longer"));
  EXPECT_EQ(ReadWholeFile(path), "second, longer");
  EXPECT_EQ(FilesIn(dir.path()), 1) << "no temporary file is left";
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & 0044, 0u) << "readable like a file made by fopen";
}

// The bytes through a sink, committed with it; a sink that refused a
// replacement fails the commit like a write error would.
bool WriteThroughSink(const std::string& path, const std::string& text, bool refuseOne) {
  OutputFile out;
  if (!OpenOutputFile(out, path)) return false;
  const auto sink = NewTextSink(out.file);
  Append(*sink, text);
  if (refuseOne) ReplaceAppended(*sink, SinkOffset(*sink) + 1, 1, "x");
  return CommitOutputFile(out, *sink);
}

TEST(OutputFile, ASinkIsCommittedOnlyWhenItHasNotFailed) {
  TempDir dir;
  const std::string path = dir.File("curve.ps");
  ASSERT_TRUE(WriteThroughSink(path, "first\nline\n", false));
  EXPECT_EQ(ReadWholeFile(path), "first\r\nline\r\n") << "every byte flushed before the rename";
  EXPECT_FALSE(WriteThroughSink(path, "second\n", true));
  EXPECT_EQ(ReadWholeFile(path), "first\r\nline\r\n") << "the old file stays";
  EXPECT_FALSE(WriteThroughSink(dir.File("new.ps"), "second\n", true));
  EXPECT_FALSE(FileExists(dir.File("new.ps")));
  EXPECT_EQ(FilesIn(dir.path()), 1) << "no temporary file is left";
}

TEST(OutputFile, DiscardLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("curve.txt");
  WriteWholeFile(path, "old");
  OutputFile out;
  ASSERT_TRUE(OpenOutputFile(out, path));
  std::fputs("half", out.file);
  DiscardOutputFile(out);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(OutputFile, RefusesPathsThatCannotBeAFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  const std::string cases[] = {
      dir.File("missing/curve.pdf"),  // no such folder
      dir.path() + "/",               // an empty file name
      dir.File("folder"),             // a folder of that name
      "",
  };
  for (const auto& path : cases) {
    OutputFile out;
    EXPECT_FALSE(OpenOutputFile(out, path)) << path;
    EXPECT_EQ(out.file, nullptr);
  }
  EXPECT_EQ(FilesIn(dir.path()), 1) << "only the folder made above";
}

TEST(OutputFile, FullDiskKeepsTheOldFileByteForByte) {
  TempDir dir;
  const std::string mountPoint = dir.File("small");
  std::filesystem::create_directory(mountPoint);
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  }
  const std::string path = mountPoint + "/curve.pdf";
  const std::string old(20000, 'o');
  WriteWholeFile(path, old);
  const std::string tooBig(100000, 'n');
  EXPECT_FALSE(WriteFile(path, tooBig));
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(FilesIn(mountPoint), 1) << "the temporary file is removed";
  EXPECT_FALSE(WriteFile(mountPoint + "/new.pdf", tooBig));
  EXPECT_FALSE(FileExists(mountPoint + "/new.pdf")) << "no partial file";
  EXPECT_FALSE(WriteThroughSink(path, tooBig, false)) << "the sink's write fails";
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(FilesIn(mountPoint), 1);
  umount(mountPoint.c_str());
}

TEST(OutputFile, StatusTexts) {
  EXPECT_EQ(CreatedFileStatus("/tmp/a b.pdf"), "Created file /tmp/a b.pdf");
  EXPECT_EQ(CantOpenStatus("/x/"), "Can't open file '/x/'");
  EXPECT_EQ(CantWriteStatus("/x/y.ps"), "Can't write file '/x/y.ps'");
  const std::string longPath(400, 'p');
  EXPECT_EQ(CreatedFileStatus(longPath).size(), 13 + longPath.size()) << "never cut";
}

}  // namespace
