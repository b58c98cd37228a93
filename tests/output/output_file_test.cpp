/*
 * Exercises saving through a temporary file: a target gets its new bytes when the save commits,
 * and a failed, discarded or killed save leaves the old file and no debris. Most cases go through
 * OpenOutputFile, a stdio write to out.file, then CommitOutputFile or DiscardOutputFile, and
 * compare the folder's contents afterwards. Many run twice, steered by the global
 * outputFileTriesTmpfile, once with an unnamed temporary file and once with a named one. Cases
 * about signals, FIFOs and races put the save in a child process and judge it by its exit status,
 * its text and what remains on disk.
 */
#include "output/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "output/text_sink.h"
#include "tests/tools/child_process.h"
#include "tests/tools/fat_image.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ChildResult;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::RunInChild;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Counts the direct entries of a folder, hidden files, links and subfolders included, without
// descending. A named temporary file therefore raises the count by one, while an O_TMPFILE file
// has no directory entry and does not show.
int FilesIn(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++count;
  }
  return count;
}

// One whole save. The result of fwrite is dropped on purpose of the callers' checks: a short write
// has to come back as a false commit, which the full-disk test relies on.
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
  // 0044 is the read bit of group and of others, and one of them is enough. Under a umask of 022 a
  // new file has 0644, and 0644 & 0044 is 0044; under 077 it would be 0, so the check presumes a
  // umask that leaves one of these bits.
  EXPECT_NE(info.st_mode & 0044, 0u) << "readable like a file made by fopen";
}

// The bytes through a sink, committed with it; a sink that refused a
// replacement fails the commit like a write error would.
bool WriteThroughSink(const std::string& path, const std::string& text, bool refuseOne) {
  OutputFile out;
  if (!OpenOutputFile(out, path)) return false;
  const auto sink = NewTextSink(out.file);
  Append(*sink, text);
  // The range starts past the sink's current offset, so there is no appended byte to replace and
  // the sink refuses. The result is not looked at here, which leaves the commit as the one place
  // that can report it.
  if (refuseOne) ReplaceAppended(*sink, SinkOffset(*sink) + 1, 1, "x");
  return CommitOutputFile(out, *sink);
}

TEST(OutputFile, ASinkIsCommittedOnlyWhenItHasNotFailed) {
  TempDir dir;
  const std::string path = dir.File("curve.ps");
  ASSERT_TRUE(WriteThroughSink(path, "first\nline\n", false));
  // The text sink writes each "\n" as "\r\n", so the 11 bytes appended here become 13 in the file.
  EXPECT_EQ(ReadWholeFile(path), "first\r\nline\r\n") << "every byte flushed before the rename";
  EXPECT_FALSE(WriteThroughSink(path, "second\n", true));
  EXPECT_EQ(ReadWholeFile(path), "first\r\nline\r\n") << "the old file stays";
  // The same failure without an earlier file: the target must not come into being at all, so the
  // count below still finds just curve.ps.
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
  std::filesystem::create_symlink("loop", dir.File("loop"));
  const struct {
    std::string path;
    std::string refusal;
  } cases[] = {
      {dir.File("missing/curve.pdf"),
       "Can't open file '" + dir.File("missing/curve.pdf") + "': No such file or directory"},
      {dir.path() + "/", "Can't open file '" + dir.path() + "/': Is a directory"},  // no file name
      {dir.File("folder"), "'" + dir.File("folder") + "' is not a regular file"},
      {dir.File("loop"),  // a link to itself
       "Can't open file '" + dir.File("loop") + "': Too many levels of symbolic links"},
      {"", "Can't open file '': No such file or directory"},
  };
  // A new OutputFile per row keeps the stream and refusal text of one case from passing for the
  // result of the next.
  for (const auto& c : cases) {
    OutputFile out;
    EXPECT_FALSE(OpenOutputFile(out, c.path)) << c.path;
    EXPECT_EQ(out.file, nullptr);
    EXPECT_EQ(out.refusal, c.refusal);
  }
  EXPECT_EQ(FilesIn(dir.path()), 2) << "only the folder and the link made above";
}

TEST(OutputFile, FullDiskKeepsTheOldFileByteForByte) {
  TempDir dir;
  const std::string mountPoint = dir.File("small");
  std::filesystem::create_directory(mountPoint);
  // Mounting needs privileges, so the test is skipped where they are lacking. The size leaves
  // 65536 bytes: the old file of 20000 fits, a new one of 100000 does not, whether or not the old
  // one is there.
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
  // The same overflow by way of the sink, with no refused replacement: here the failed write alone
  // must make the commit return false.
  EXPECT_FALSE(WriteThroughSink(path, tooBig, false)) << "the sink's write fails";
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(FilesIn(mountPoint), 1);
  // The checks above use EXPECT, which goes on after a failure, so the small file system is
  // unmounted even when one of them fails. An ASSERT among them would return early and leave it
  // mounted.
  umount(mountPoint.c_str());
}

TEST(OutputFile, StatusTexts) {
  EXPECT_EQ(CreatedFileStatus("/tmp/a b.pdf"), "Created file /tmp/a b.pdf");
  EXPECT_EQ(CantOpenStatus("/x/"), "Can't open file '/x/'");
  EXPECT_EQ(CantWriteStatus("/x/y.ps"), "Can't write file '/x/y.ps'");
  EXPECT_EQ(NotRegularFileStatus("a/fifo"), "'a/fifo' is not a regular file");
  EXPECT_EQ(CantOpenStatus("/x/", EACCES), "Can't open file '/x/': Permission denied");
  EXPECT_EQ(CantWriteStatus("y.ps", ENOSPC), "Can't write file 'y.ps': No space left on device");
  // "Created file " has 13 characters, so the full text must be 413 long; a status put together in
  // a shorter fixed buffer would show here.
  const std::string longPath(400, 'p');
  EXPECT_EQ(CreatedFileStatus(longPath).size(), 13 + longPath.size()) << "never cut";
}

// Runs the scope with the named temporary file of file systems without
// O_TMPFILE (named = true) or with the unnamed one of Linux file systems.
class TemporaryFileKind {
 public:
  // The choice is a process-wide flag, and the destructor sets it to true instead of the value
  // found before. Two such objects must therefore not overlap. Being scoped, the flag is also put
  // back when an ASSERT or a skip leaves the test early, and copying is ruled out because a copy's
  // end would reset it too soon.
  explicit TemporaryFileKind(bool named) { outputFileTriesTmpfile = !named; }
  ~TemporaryFileKind() { outputFileTriesTmpfile = true; }
  TemporaryFileKind(const TemporaryFileKind&) = delete;
  TemporaryFileKind& operator=(const TemporaryFileKind&) = delete;
};

const char* KindName(bool named) { return named ? "named temporary file" : "O_TMPFILE"; }

// Uses lstat, so a symbolic link is reported as a link and not as its target. The struct is zeroed
// first: if lstat fails, the mode stays 0 and matches no file kind. EXPECT is needed because
// ASSERT cannot be used in a function that returns a value.
struct stat StatOf(const std::string& path) {
  struct stat info;
  std::memset(&info, 0, sizeof info);
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

// True if an entry's name begins with the prefix; rfind with position 0 compares just the start.
// This is wider than the form the cleanup removes, since a name such as ".didovavuz-backup" counts
// here too.
bool HasTemporaryName(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".didovavuz-", 0) == 0) return true;
  return false;
}

TEST(OutputFile, BothTemporaryFilesCreateAndReplaceAtomically) {
  for (bool named : {false, true}) {
    TemporaryFileKind kind(named);
    TempDir dir;
    const std::string path = dir.File("curve.csv");
    ASSERT_TRUE(WriteFile(path, "new file")) << KindName(named);
    EXPECT_EQ(ReadWholeFile(path), "new file");

    // The same object is opened again after each commit below, so a commit has to leave it ready
    // for another open.
    OutputFile out;
    ASSERT_TRUE(OpenOutputFile(out, path));
    std::fputs("replaced", out.file);
    // Without the flush the new bytes could still sit in the stdio buffer, and the next check
    // would say little about where they go.
    std::fflush(out.file);
    EXPECT_EQ(ReadWholeFile(path), "new file") << "the old bytes stay until the commit";
    // Before the commit a named temporary file is visible in the folder, and an unnamed one is
    // not. This also proves that the flag really selected the kind being tested.
    EXPECT_EQ(HasTemporaryName(dir.path()), named) << KindName(named);
    ASSERT_TRUE(CommitOutputFile(out));
    EXPECT_EQ(ReadWholeFile(path), "replaced");

    // A file that appears at the target during the write is replaced too.
    const std::string late = dir.File("late.csv");
    ASSERT_TRUE(OpenOutputFile(out, late));
    std::fputs("ours", out.file);
    WriteWholeFile(late, "someone else's");
    ASSERT_TRUE(CommitOutputFile(out)) << KindName(named);
    EXPECT_EQ(ReadWholeFile(late), "ours");

    // A folder that appears there cannot be replaced: the commit fails.
    const std::string taken = dir.File("taken");
    ASSERT_TRUE(OpenOutputFile(out, taken));
    std::fputs("lost", out.file);
    std::filesystem::create_directory(taken);
    WriteWholeFile(taken + "/inside", "kept");
    EXPECT_FALSE(CommitOutputFile(out)) << KindName(named);
    EXPECT_EQ(ReadWholeFile(taken + "/inside"), "kept");
    // The three entries are curve.csv, late.csv and the folder taken.
    EXPECT_EQ(FilesIn(dir.path()), 3) << KindName(named) << ": no temporary file is left";
  }
}

TEST(OutputFile, ReplacedFileKeepsItsPermissionBitsNewFileGetsTheUmask) {
  for (bool named : {false, true}) {
    TemporaryFileKind kind(named);
    TempDir dir;
    // Every mode in the list lets the owner read and write, so the file, which is reused from
    // round to round, can be filled again by the next one.
    for (mode_t mode : {0600, 0640, 0755, 0604}) {
      const std::string path = dir.File("private");
      WriteWholeFile(path, "old");
      ASSERT_EQ(chmod(path.c_str(), mode), 0);
      ASSERT_TRUE(WriteFile(path, "new"));
      EXPECT_EQ(ReadWholeFile(path), "new");
      // The mask 07777 covers the set-user-ID, set-group-ID and sticky bits as well, so a save
      // that added one of them would fail too.
      EXPECT_EQ(StatOf(path).st_mode & 07777, mode) << KindName(named);
    }
    for (mode_t mask : {022, 077}) {
      // The number is printed in decimal, giving "new-18" for 022 and "new-63" for 077. Each name
      // is new in the folder, so the umask decides the mode and no older file does.
      const std::string path = dir.File("new-" + std::to_string(mask));
      const mode_t previous = umask(mask);
      const bool written = WriteFile(path, "new");
      // The umask belongs to the whole process. It is put back before the ASSERT, which could
      // otherwise return with the changed mask still in force for later tests.
      umask(previous);
      ASSERT_TRUE(written);
      // 0666 & ~022 is 0644, and 0666 & ~077 is 0600.
      EXPECT_EQ(StatOf(path).st_mode & 07777, 0666 & ~mask) << KindName(named);
    }
  }
}

TEST(OutputFile, ReplacedFileKeepsItsGroupWherePermitted) {
  const gid_t otherGroup = getegid() + 4242;
  for (bool named : {false, true}) {
    TemporaryFileKind kind(named);
    TempDir dir;
    const std::string path = dir.File("shared");
    WriteWholeFile(path, "old");
    // An owner of -1 leaves the user as it is and changes the group alone. Setting this up needs
    // the right to give files away to a foreign group, hence the skip.
    if (chown(path.c_str(), static_cast<uid_t>(-1), otherGroup) != 0)
      GTEST_SKIP() << "only root can give a file a group it is not in";
    ASSERT_TRUE(WriteFile(path, "new"));
    EXPECT_EQ(StatOf(path).st_gid, otherGroup) << KindName(named);
  }
}

TEST(OutputFile, SymbolicLinksAreWrittenThrough) {
  for (bool named : {false, true}) {
    TemporaryFileKind kind(named);
    TempDir dir;
    std::filesystem::create_directory(dir.File("elsewhere"));
    WriteWholeFile(dir.File("here.csv"), "old");
    WriteWholeFile(dir.File("elsewhere/there.csv"), "old");
    const struct {
      const char* what;
      std::string link;
      std::string to;      // what the link holds
      std::string target;  // the file that gets the bytes
    } cases[] = {
        {"relative link in the same folder", dir.File("a.csv"), "here.csv", dir.File("here.csv")},
        {"absolute link into another folder", dir.File("b.csv"), dir.File("elsewhere/there.csv"),
         dir.File("elsewhere/there.csv")},
        {"link to a link", dir.File("c.csv"), "a.csv", dir.File("here.csv")},
        {"relative link into a folder", dir.File("d.csv"), "elsewhere/there.csv",
         dir.File("elsewhere/there.csv")},
        {"dangling link", dir.File("e.csv"), "elsewhere/new.csv", dir.File("elsewhere/new.csv")},
    };
    for (const auto& c : cases) {
      // Links are made row by row, and the order matters: "c.csv" points to "a.csv", which an
      // earlier row created. Its chain runs c.csv, a.csv, here.csv, and the bytes must land in
      // here.csv.
      std::filesystem::create_symlink(c.to, c.link);
      // The text differs per row because here.csv and there.csv are each the target of two links.
      // With equal bytes, a save that went astray could pass on what an earlier row had written.
      const std::string bytes = std::string("through ") + c.what;
      ASSERT_TRUE(WriteFile(c.link, bytes)) << c.what << ", " << KindName(named);
      EXPECT_TRUE(S_ISLNK(StatOf(c.link).st_mode)) << c.what << ": the link stays a link";
      EXPECT_EQ(std::filesystem::read_symlink(c.link).string(), c.to) << c.what;
      EXPECT_TRUE(S_ISREG(StatOf(c.target).st_mode)) << c.what;
      EXPECT_EQ(ReadWholeFile(c.target), bytes) << c.what << ", " << KindName(named);
    }
    EXPECT_EQ(FilesIn(dir.path()), 7) << "the folder, here.csv and the five links";
    EXPECT_EQ(FilesIn(dir.File("elsewhere")), 2) << "there.csv and new.csv, no temporary file";
  }
}

// A unix socket bound to path, which stays when the descriptor is closed.
bool MakeSocketAt(const std::string& path) {
  sockaddr_un address;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // A path as long as sun_path is refused so that a terminating zero still fits; that zero comes
  // from the memset, as memcpy copies the characters alone.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound =
      fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return bound;
}

TEST(OutputFile, WhatIsNotARegularFileIsRefusedUnopenedAndLeftAlone) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("folder"));
  ASSERT_TRUE(MakeSocketAt(dir.File("socket")));
  std::filesystem::create_symlink("fifo", dir.File("link-to-fifo"));
  const struct {
    std::string path;
    std::string kindAfter;  // the kind the entry itself still has
  } cases[] = {
      {dir.File("fifo"), "fifo"},
      {dir.File("folder"), "folder"},
      {dir.File("socket"), "socket"},
      {dir.File("link-to-fifo"), "link"},
  };
  for (bool named : {false, true}) {
    for (const auto& c : cases) {
      // In a child, so that a save that opened the FIFO fails instead of
      // waiting for a reader for good.
      const ChildResult child = RunInChild([&] {
        TemporaryFileKind kind(named);
        OutputFile out;
        const bool opened = OpenOutputFile(out, c.path);
        // An open that wrongly succeeds is discarded, so that the parent's checks on the entry's
        // kind and on the count are not disturbed by an unfinished save.
        if (opened) DiscardOutputFile(out);
        return std::string(opened ? "opened" : "refused") + ": " + out.refusal;
      });
      ASSERT_TRUE(child.returned) << c.path << ": " << child.text;
      // The message names the path the caller gave. For "link-to-fifo" that is the link, although
      // the FIFO behind it is what causes the refusal.
      EXPECT_EQ(child.text, "refused: '" + c.path + "' is not a regular file") << KindName(named);
      const mode_t mode = StatOf(c.path).st_mode;
      const std::string kindAfter = S_ISFIFO(mode)   ? "fifo"
                                    : S_ISDIR(mode)  ? "folder"
                                    : S_ISSOCK(mode) ? "socket"
                                    : S_ISLNK(mode)  ? "link"
                                                     : "other";
      EXPECT_EQ(kindAfter, c.kindAfter) << c.path;
    }
  }
  EXPECT_TRUE(S_ISFIFO(StatOf(dir.File("fifo")).st_mode)) << "the link's FIFO stays one too";
  EXPECT_EQ(FilesIn(dir.path()), 4) << "no temporary file is left";
}

// A child that writes a large file slowly through the safe save: it says when
// 4 MiB are written and keeps writing until it is killed.
pid_t StartSlowWriter(const std::string& path, bool named, bool ignoreHangUp, int* ready) {
  // The pipe carries the ready message. The caller gets the read end in *ready and must close it,
  // and must also wait for the child.
  int channel[2];
  if (pipe(channel) != 0) return -1;
  const pid_t child = fork();
  if (child != 0) {
    // The parent gives up its write end. If the child ends before sending its byte, the caller's
    // read then returns 0 instead of blocking for good.
    close(channel[1]);
    *ready = channel[0];
    return child;
  }
  close(channel[0]);
  // A bound on the child's life: if the test stops without killing it, SIGALRM ends it after a
  // minute.
  alarm(60);
  for (int caught : {SIGINT, SIGTERM, SIGHUP}) {
    // A test runner that ignores one would hide what the save does with it.
    struct sigaction current;
    if (sigaction(caught, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
      std::signal(caught, SIG_DFL);
  }
  // Comes after the loop above, which would undo it, and before the open, because the save looks
  // at the signal settings when it first names a temporary file.
  if (ignoreHangUp) std::signal(SIGHUP, SIG_IGN);
  outputFileTriesTmpfile = !named;
  OutputFile out;
  // The child leaves through _exit here and below, so it neither runs the test program's exit
  // handlers nor writes out stdio buffers copied from the parent by fork.
  if (!OpenOutputFile(out, path)) _exit(2);
  const std::vector<char> chunk(64 * 1024, 'x');
  // 64 chunks of 64 KiB make 4 MiB. They are flushed before the ready byte is sent, so the parent
  // can count on a file of at least that size.
  for (int i = 0; i < 64; ++i) std::fwrite(chunk.data(), 1, chunk.size(), out.file);
  std::fflush(out.file);
  if (write(channel[1], "w", 1) != 1) _exit(2);
  // The first round still writes at the end, which adds one chunk; after the seek, later rounds
  // overwrite offset 0 and the size no longer grows. With a pause of at least 1 ms each, 50000
  // rounds take 50 seconds or more, long enough for the parent's signal to arrive during the
  // writing.
  for (int i = 0; i < 50000; ++i) {
    std::fwrite(chunk.data(), 1, chunk.size(), out.file);
    std::fflush(out.file);
    std::fseek(out.file, 0, SEEK_SET);  // rewrites the start: the file stays at 4 MiB
    usleep(1000);
  }
  DiscardOutputFile(out);
  _exit(3);
}

// SIGKILL cannot be caught, so those rows rest on the unnamed file vanishing with its process. The
// other rows need the save to remove its named file on the signal and then still let the process
// die by that same signal.
TEST(OutputFile, KilledDuringALargeWriteLeavesNothingBehind) {
  const struct {
    const char* what;
    bool named;
    bool existing;  // a file of the target's name is there before
    int signal;
  } cases[] = {
      {"kill -9 while writing an unnamed file", false, false, SIGKILL},
      {"kill -9 while an unnamed file replaces one", false, true, SIGKILL},
      {"SIGTERM while writing a named file", true, false, SIGTERM},
      {"SIGINT while a named file replaces one", true, true, SIGINT},
      {"SIGHUP while writing a named file", true, false, SIGHUP},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.File("large.pdf");
    if (c.existing) WriteWholeFile(path, "old");
    int ready = -1;
    const pid_t child = StartSlowWriter(path, c.named, false, &ready);
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(read(ready, &byte, 1), 1) << c.what << ": the writer did not start";
    close(ready);
    // For example, a named file that replaces an existing one gives 1 + 1 = 2 entries, and an
    // unnamed new one gives 0.
    EXPECT_EQ(FilesIn(dir.path()), (c.existing ? 1 : 0) + (c.named ? 1 : 0))
        << c.what << ": only a named temporary file shows while writing";
    kill(child, c.signal);
    int status = 0;
    // Waiting comes before the folder is counted, since until the child has ended its temporary
    // file may still be there.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
        << c.what << ": the process ends by the signal";
    EXPECT_EQ(FilesIn(dir.path()), c.existing ? 1 : 0) << c.what;
    if (c.existing) {
      EXPECT_EQ(ReadWholeFile(path), "old") << c.what;
    }
  }
}

TEST(OutputFile, AnIgnoredHangUpStaysIgnored) {
  // The save looks at the signals once per process, when it first names a
  // temporary file; ctest runs each test in a process of its own.
  struct sigaction current;
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
  if (current.sa_handler != SIG_DFL) GTEST_SKIP() << "signals already caught in this process";
  TempDir dir;
  int ready = -1;
  const pid_t child = StartSlowWriter(dir.File("large.pdf"), true, true, &ready);
  ASSERT_GT(child, 0);
  char byte = 0;
  ASSERT_EQ(read(ready, &byte, 1), 1);
  close(ready);
  // SIGHUP is sent first: had it not been ignored, it would end the child and be the signal
  // reported by waitpid. SIGTERM then shows that the other signals are still handled and that the
  // temporary file goes away.
  kill(child, SIGHUP);
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << "SIGHUP, ignored as under nohup, did not end the writer";
  EXPECT_EQ(FilesIn(dir.path()), 0);
}

// In folder, a writer killed with SIGKILL leaves its named temporary file;
// the next named save into the folder removes it once it is an hour old, and
// leaves every file that may still be someone's: one a user named (however
// like a temporary file), a fresh one, a locked one, one open in a process,
// a link, another user's. The names differ in more than case, for FAT.
// Dates a file two hours back, access and change alike (fusefat keeps no
// change of one alone).
void MakeOld(const std::string& path) {
  // The entries are access time, then modification time, both 7200 seconds back and so well past
  // the one-hour limit. With flags 0 a link is followed and its target is dated.
  const struct timespec old[2] = {{std::time(nullptr) - 2 * 3600, 0}, {std::time(nullptr) - 2 * 3600, 0}};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0) << path;
}

// The folder must be empty on entry, because the single entry found after the kill is taken to be
// the writer's leftover. The function then sets up the rows, makes one named save, which triggers
// the cleanup, and checks which rows survived.
void ExpectOnlyWhatAKilledWriterLeftRemoved(const std::string& folder) {
  TempDir elsewhere;
  int ready = -1;
  const pid_t child = StartSlowWriter(folder + "/large.pdf", true, false, &ready);
  ASSERT_GT(child, 0);
  char byte = 0;
  ASSERT_EQ(read(ready, &byte, 1), 1);
  close(ready);
  kill(child, SIGKILL);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  std::string left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left = entry.path();
  ASSERT_EQ(FilesIn(folder), 1);
  ASSERT_TRUE(HasTemporaryName(folder)) << "what the help page warns of";
  // 4u << 20 is 4194304 bytes, the amount written before the ready byte.
  EXPECT_GE(std::filesystem::file_size(left), 4u << 20) << "a full-size copy";

  enum Kind { Plain, Fresh, Link, Locked, HeldOpen, OtherUser };
  const struct {
    const char* what;
    // The removable form is ".didovavuz-tmp-" followed by exactly twelve letters or digits, such
    // as "Ab3xY9Qw2Zk1". The near misses have eleven, thirteen, or a "-" among the twelve, and
    // must stay however old they are.
    std::string name;
    bool stale;  // the program's, old, unused, of this user: to be removed
    Kind kind;
  } cases[] = {
      {"an old file of a killed writer", left.substr(left.rfind('/') + 1), true, Plain},
      {"an old file of that form", ".didovavuz-tmp-Ab3xY9Qw2Zk1", true, Plain},
      {"a user's backup", ".didovavuz-backup", false, Plain},
      {"a user's file in the old form", ".didovavuz-ABCDEF", false, Plain},
      {"one letter short", ".didovavuz-tmp-Bb3xY9Qw2Zk", false, Plain},
      {"one letter more", ".didovavuz-tmp-Cb3xY9Qw2Zk12", false, Plain},
      {"a letter not of the form", ".didovavuz-tmp-Db3xY9Qw2Z-1", false, Plain},
      {"a fresh one: its writer may just have started", ".didovavuz-tmp-Eb3xY9Qw2Zk1", false,
       Fresh},
      {"an old one that a writer holds locked", ".didovavuz-tmp-Fb3xY9Qw2Zk1", false, Locked},
      {"an old one open, unlocked, in a process", ".didovavuz-tmp-Gb3xY9Qw2Zk1", false, HeldOpen},
      {"a symbolic link, not followed", ".didovavuz-tmp-Hb3xY9Qw2Zk1", false, Link},
      {"another user's", ".didovavuz-tmp-Jb3xY9Qw2Zk1", false, OtherUser},
  };
  // These descriptors stay open until after the checks, as closing one would drop its lock or its
  // use and make the file fair game for the cleanup.
  std::vector<int> open;
  bool linked = false;
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    if (c.kind == Link) {
      // The target lies outside the folder and is dated back too, so a cleanup that judged the
      // link by its target's age would be caught removing the link.
      WriteWholeFile(elsewhere.File("target"), "kept");
      MakeOld(elsewhere.File("target"));
      std::error_code noLinks;  // FAT has none: the row is skipped
      std::filesystem::create_symlink(elsewhere.File("target"), path, noLinks);
      linked = !noLinks;
      continue;
    }
    // The killed writer's file already exists and keeps its content; it is merely made old below.
    if (!FileExists(path)) WriteWholeFile(path, "left");
    if (c.kind == OtherUser && chown(path.c_str(), geteuid() + 4242, static_cast<gid_t>(-1)) != 0)
      std::filesystem::remove(path);  // only root can make one, and not on FAT: the row is skipped
    // Dating comes after the content is written, since a write would set the modification time to
    // now again. The fresh row is left with the time of its creation.
    if (c.kind != Fresh && FileExists(path)) MakeOld(path);
    if (c.kind == Locked || c.kind == HeldOpen) {
      open.push_back(::open(path.c_str(), O_RDONLY));
      if (c.kind == Locked) {
        // A flock lock belongs to the open file description, so it conflicts with a separate open
        // even from this same process. That is why no child is needed to play the other writer.
        ASSERT_EQ(flock(open.back(), LOCK_EX), 0);
      }
    }
  }
  {
    // The block limits the named mode to this one save, whose start is what cleans the folder.
    TemporaryFileKind named(true);
    ASSERT_TRUE(WriteFile(folder + "/next.pdf", "next"));
  }
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    if ((c.kind == OtherUser && (geteuid() != 0 || !FileExists(path))) || (c.kind == Link && !linked))
      continue;
    // is_symlink looks at the entry itself, so a link counts as present whatever its target. A
    // stale row expects false, the others true.
    EXPECT_EQ(std::filesystem::is_symlink(path) || FileExists(path), !c.stale) << c.what;
  }
  EXPECT_EQ(ReadWholeFile(elsewhere.File("target")), "kept");
  EXPECT_EQ(ReadWholeFile(folder + "/next.pdf"), "next");
  for (int fd : open) close(fd);
}

TEST(OutputFile, ANamedSaveRemovesOnlyWhatAKilledWriterLeft) {
  TempDir dir;
  // A newly made TempDir meets the helper's need for an empty folder.
  ExpectOnlyWhatAKilledWriterLeftRemoved(dir.path());
}

// Of two writers that start a new file at once while keeping existing files,
// one writes it and the other is refused, whichever temporary file they use:
// never do both succeed with one file lost.
TEST(OutputFile, OfTwoWritersKeepingExistingFilesOneIsRefused) {
  for (bool named : {false, true}) {
    TempDir dir;
    int both = 0, neither = 0;
    for (int round = 0; round < 50; ++round) {
      const std::string path = dir.File("new-" + std::to_string(round) + ".pdf");
      // A starting gate: both children block in read until the parent writes, so they begin their
      // saves at nearly the same moment and the rounds have a chance to collide.
      int start[2];
      ASSERT_EQ(pipe(start), 0);
      pid_t writers[2];
      for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == 0) {
          // With its own write end closed, a child sees end of file if the parent goes away, and
          // exits with 3 instead of waiting on.
          close(start[1]);
          char go = 0;
          if (read(start[0], &go, 1) != 1) _exit(3);
          outputFileTriesTmpfile = !named;
          const KeepingExistingFiles keep;
          OutputFile out;
          // Exit codes tell the parent what happened: 0 wrote the file, 1 was refused because one
          // exists, 2 failed otherwise, 3 got no start. The refusal may come here, when the other
          // writer is already done, or at the commit, when it finished in between.
          if (!OpenOutputFile(out, path)) _exit(out.refusal == NotReplacedStatus(path) ? 1 : 2);
          // Writer 0 fills its 256 KiB with 'a' and writer 1 with 'b', so the parent can tell
          // whether the file is wholly the winner's.
          const std::string bytes(256 * 1024, static_cast<char>('a' + w));
          std::fwrite(bytes.data(), 1, bytes.size(), out.file);
          if (CommitOutputFile(out)) _exit(0);
          _exit(out.refusal == NotReplacedStatus(path) ? 1 : 2);
        }
      }
      close(start[0]);
      // Two bytes, one for each child, as each reads a single one.
      ASSERT_EQ(write(start[1], "gg", 2), 2);
      close(start[1]);
      int wrote = -1, refusals = 0, winners = 0;
      for (int w = 0; w < 2; ++w) {
        int status = 0;
        ASSERT_EQ(waitpid(writers[w], &status, 0), writers[w]);
        ASSERT_TRUE(WIFEXITED(status)) << KindName(named);
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == 1) << KindName(named) << ": exit " << code;
        if (code == 0) {
          wrote = w;
          ++winners;
        } else {
          ++refusals;
        }
      }
      // The comparison adds 1 or 0. Rounds are tallied so that the checks after the loop report
      // how often a race went wrong, not merely that it did.
      both += winners == 2;
      neither += winners == 0;
      if (winners == 1) {
        EXPECT_EQ(ReadWholeFile(path), std::string(256 * 1024, static_cast<char>('a' + wrote)))
            << KindName(named);
      }
      EXPECT_EQ(winners + refusals, 2);
    }
    EXPECT_EQ(both, 0) << KindName(named) << ": rounds where both wrote";
    EXPECT_EQ(neither, 0) << KindName(named) << ": rounds where neither wrote";
    EXPECT_EQ(FilesIn(dir.path()), 50) << KindName(named) << ": no temporary file is left";
  }
}

// A USB stick's FAT: no O_TMPFILE, so every save goes through a named
// temporary file, and no Unix modes; mounted through FUSE, no step puts a
// file in place only where none is either, so keeping files is a last look
// before the rename. Either way a file that came meanwhile is kept.
TEST(OutputFile, OnFatTheNamedTemporaryFileAndItsCleanupHold) {
  testing_support::FatImage fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.why();
  const std::string path = fat.File("curve.csv");
  ASSERT_TRUE(WriteFile(path, "first"));
  ASSERT_TRUE(WriteFile(path, "second"));
  EXPECT_EQ(ReadWholeFile(path), "second");
  EXPECT_EQ(FilesIn(fat.path()), 1) << "no temporary file is left";
  {
    // Keeping is in force until the end of this block. It refuses at once where the target exists,
    // lets a new name through, and has to notice at the commit a file that appeared after the
    // open.
    const KeepingExistingFiles keep;
    OutputFile out;
    EXPECT_FALSE(OpenOutputFile(out, path));
    EXPECT_EQ(out.refusal, NotReplacedStatus(path));
    ASSERT_TRUE(WriteFile(fat.File("new.csv"), "new"));
    ASSERT_TRUE(OpenOutputFile(out, fat.File("late.csv")));
    std::fputs("ours", out.file);
    WriteWholeFile(fat.File("late.csv"), "someone else's");
    EXPECT_FALSE(CommitOutputFile(out)) << "the last look sees what came meanwhile";
    EXPECT_EQ(out.refusal, NotReplacedStatus(fat.File("late.csv")));
  }
  EXPECT_EQ(ReadWholeFile(fat.File("late.csv")), "someone else's");
  EXPECT_EQ(ReadWholeFile(fat.File("new.csv")), "new");
  EXPECT_EQ(FilesIn(fat.path()), 3);
  // The helper needs an empty folder, so the three files made above are removed first.
  for (const char* name : {"curve.csv", "new.csv", "late.csv"}) std::filesystem::remove(fat.File(name));
  ExpectOnlyWhatAKilledWriterLeftRemoved(fat.path());
}

}  // namespace
