/*
 * Checks saves that gather output in a temporary file and put it at the target path on commit. A
 * test opens an OutputFile, writes to its stdio stream and ends with a commit or a discard, then
 * looks at the folder: contents, permission bits, links and the number of entries, where a
 * leftover temporary file would show. Where the kind of temporary file matters, the global
 * outputFileTriesTmpfile selects it and the checks run for both settings. Tests about signals fork
 * a slow writer, wait for its byte on a pipe and only then kill it, so the signal arrives in the
 * middle of a write.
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

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "output/text_sink.h"
#include "tests/tools/child_process.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ChildResult;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::RunInChild;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Counts the direct entries of whatever kind, hidden names included: a folder or a dangling link
// counts as one, and what lies inside a folder is not counted. A leftover dot-named temporary file
// therefore raises the number.
int FilesIn(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++count;
  }
  return count;
}

// The result of fwrite is not looked at, so a short write has to come out as a false from the
// commit; the full-disk test relies on that. False can also mean that the open was refused, in
// which case there is nothing to commit.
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
  // 0044 holds the read bits of group and others. Under a umask of 022 a new file gets 0644 and
  // passes; a file left with the 0600 that mkstemp gives would yield 0 here.
  EXPECT_NE(info.st_mode & 0044, 0u) << "readable like a file made by fopen";
}

// The bytes through a sink, committed with it; a sink that refused a
// replacement fails the commit like a write error would.
bool WriteThroughSink(const std::string& path, const std::string& text, bool refuseOne) {
  OutputFile out;
  if (!OpenOutputFile(out, path)) return false;
  // The sink writes to the stream of the open file, so it is made after the open, and it goes to
  // the commit together with the file because it may still hold bytes or a failure.
  const auto sink = NewTextSink(out.file);
  Append(*sink, text);
  // The range starts one past the current end, so no appended byte can lie in it and the sink
  // refuses. The refusal is not checked here: the sink has to remember it until the commit.
  if (refuseOne) ReplaceAppended(*sink, SinkOffset(*sink) + 1, 1, "x");
  return CommitOutputFile(out, *sink);
}

TEST(OutputFile, ASinkIsCommittedOnlyWhenItHasNotFailed) {
  TempDir dir;
  const std::string path = dir.File("curve.ps");
  ASSERT_TRUE(WriteThroughSink(path, "first\nline\n", false));
  // The sink turns each \n into \r\n, so the 11 characters passed in become 13 bytes in the file.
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
  // These bytes may still sit in the stdio buffer at the discard; neither they nor an empty file
  // may end up at the target.
  std::fputs("half", out.file);
  DiscardOutputFile(out);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(OutputFile, RefusesPathsThatCannotBeAFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  // The link holds its own name, relative to its own folder, so resolving it never ends and gives
  // ELOOP.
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
  for (const auto& c : cases) {
    // A fresh object for each path, so that a refusal text cannot be one left by the row before.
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
  // Mounting needs privileges, hence the skip. Of the 65536 bytes the old file takes 20000, and
  // the 100000 of the new one would not fit even on an empty disk, so the write must fail with the
  // old file still in place.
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
  // The checks since the mount are EXPECTs, not ASSERTs, so a failed one still gets here. While
  // the file system is mounted its folder cannot be removed, and dir goes away at the end of the
  // test.
  umount(mountPoint.c_str());
}

TEST(OutputFile, StatusTexts) {
  EXPECT_EQ(CreatedFileStatus("/tmp/a b.pdf"), "Created file /tmp/a b.pdf");
  EXPECT_EQ(CantOpenStatus("/x/"), "Can't open file '/x/'");
  EXPECT_EQ(CantWriteStatus("/x/y.ps"), "Can't write file '/x/y.ps'");
  EXPECT_EQ(NotRegularFileStatus("a/fifo"), "'a/fifo' is not a regular file");
  // With an errno value as second argument, the system's text for it follows after a colon;
  // without one the message ends at the name.
  EXPECT_EQ(CantOpenStatus("/x/", EACCES), "Can't open file '/x/': Permission denied");
  EXPECT_EQ(CantWriteStatus("y.ps", ENOSPC), "Can't write file 'y.ps': No space left on device");
  const std::string longPath(400, 'p');
  // 13 is the length of "Created file " with its trailing space, so the 400-character path must
  // give 413.
  EXPECT_EQ(CreatedFileStatus(longPath).size(), 13 + longPath.size()) << "never cut";
}

// Runs the scope with the named temporary file of file systems without
// O_TMPFILE (named = true) or with the unnamed one of Linux file systems.
class TemporaryFileKind {
 public:
  // The flag is global to the process, so it holds for each save opened while the object lives,
  // not for one OutputFile.
  explicit TemporaryFileKind(bool named) { outputFileTriesTmpfile = !named; }
  // Sets the flag to true rather than to its earlier value, so these scopes must not be nested:
  // the end of an inner one would also end the effect of the outer one.
  ~TemporaryFileKind() { outputFileTriesTmpfile = true; }
  // A copy would switch the flag back when it is destroyed, while the first object is still in
  // scope.
  TemporaryFileKind(const TemporaryFileKind&) = delete;
  TemporaryFileKind& operator=(const TemporaryFileKind&) = delete;
};

const char* KindName(bool named) { return named ? "named temporary file" : "O_TMPFILE"; }

// Uses lstat, so a symbolic link is described itself and not what it points to. When lstat fails,
// the failure is recorded and the zeroed result matches none of the S_IS... kinds.
struct stat StatOf(const std::string& path) {
  struct stat info;
  std::memset(&info, 0, sizeof info);
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

// An rfind from position 0 can match only at the start, so this is a prefix test. An O_TMPFILE
// file has no directory entry and is not found here.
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

    OutputFile out;
    ASSERT_TRUE(OpenOutputFile(out, path));
    std::fputs("replaced", out.file);
    // Without the flush the bytes could still be in the stdio buffer, and the next check would
    // pass even for a save that wrote straight into the target.
    std::fflush(out.file);
    EXPECT_EQ(ReadWholeFile(path), "new file") << "the old bytes stay until the commit";
    EXPECT_EQ(HasTemporaryName(dir.path()), named) << KindName(named);
    ASSERT_TRUE(CommitOutputFile(out));
    EXPECT_EQ(ReadWholeFile(path), "replaced");

    // A file that appears at the target during the write is replaced too.
    const std::string late = dir.File("late.csv");
    // The same object is opened again after its commit, here and once more below, so a commit must
    // leave it ready for another open.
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
    // The file inside shows that the failed commit has not emptied or replaced the folder.
    WriteWholeFile(taken + "/inside", "kept");
    EXPECT_FALSE(CommitOutputFile(out)) << KindName(named);
    EXPECT_EQ(ReadWholeFile(taken + "/inside"), "kept");
    // The three are curve.csv, late.csv and the folder taken; the file inside the folder is not
    // counted.
    EXPECT_EQ(FilesIn(dir.path()), 3) << KindName(named) << ": no temporary file is left";
  }
}

TEST(OutputFile, ReplacedFileKeepsItsPermissionBitsNewFileGetsTheUmask) {
  for (bool named : {false, true}) {
    TemporaryFileKind kind(named);
    TempDir dir;
    // None of these is 0644, the mode a new file gets under the common umask 022, so a save that
    // forgot the old bits would be noticed there.
    for (mode_t mode : {0600, 0640, 0755, 0604}) {
      const std::string path = dir.File("private");
      WriteWholeFile(path, "old");
      ASSERT_EQ(chmod(path.c_str(), mode), 0);
      ASSERT_TRUE(WriteFile(path, "new"));
      EXPECT_EQ(ReadWholeFile(path), "new");
      EXPECT_EQ(StatOf(path).st_mode & 07777, mode) << KindName(named);
    }
    for (mode_t mask : {022, 077}) {
      // Each mask needs a name not used yet, since a file already there would pass on its own bits
      // instead. The number is printed in decimal: 022 gives new-18 and 077 gives new-63.
      const std::string path = dir.File("new-" + std::to_string(mask));
      const mode_t previous = umask(mask);
      const bool written = WriteFile(path, "new");
      // The umask belongs to the whole process, so it is put back before the ASSERT, which may
      // leave the test. The expected modes are 0644 for 022 and 0600 for 077.
      umask(previous);
      ASSERT_TRUE(written);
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
    // An owner of -1 leaves the owner as it is, so only the group changes.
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
      // A relative text is resolved from the folder of the link, not from the working directory of
      // the process.
      std::filesystem::create_symlink(c.to, c.link);
      // The bytes name the row, so what an earlier row wrote to the same target cannot pass for
      // this one.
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
  // The path must leave room for the closing zero, which comes from the memset above. With the 108
  // bytes Linux has here, 107 characters are the most that fit. Returning at this point leaves no
  // descriptor open.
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
        if (opened) DiscardOutputFile(out);
        return std::string(opened ? "opened" : "refused") + ": " + out.refusal;
      });
      ASSERT_TRUE(child.returned) << c.path << ": " << child.text;
      EXPECT_EQ(child.text, "refused: '" + c.path + "' is not a regular file") << KindName(named);
      // Looks at the entry itself, so link-to-fifo must still be a link; the FIFO behind it is
      // checked after the loops.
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
  int channel[2];
  if (pipe(channel) != 0) return -1;
  const pid_t child = fork();
  if (child != 0) {
    // With the parent's copy of the writing end closed, a child that ends before its byte makes
    // the caller's read return 0 instead of waiting for good.
    close(channel[1]);
    *ready = channel[0];
    return child;
  }
  close(channel[0]);
  // Should the test never kill the child, SIGALRM ends it after a minute.
  alarm(60);
  for (int caught : {SIGINT, SIGTERM, SIGHUP}) {
    // A test runner that ignores one would hide what the save does with it.
    struct sigaction current;
    if (sigaction(caught, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
      std::signal(caught, SIG_DFL);
  }
  // Must come after the loop above, which would set an ignored SIGHUP back to its default, and
  // before the open, since the save looks at the signals when it first names a temporary file.
  if (ignoreHangUp) std::signal(SIGHUP, SIG_IGN);
  // Set without a TemporaryFileKind: after the fork this is the child's own copy, and the child
  // never returns to a test that would need it restored.
  outputFileTriesTmpfile = !named;
  OutputFile out;
  // The child leaves by _exit, so it neither runs on into the tests of its parent nor flushes
  // stdio buffers or runs exit handlers inherited from it.
  if (!OpenOutputFile(out, path)) _exit(2);
  const std::vector<char> chunk(64 * 1024, 'x');
  // 64 chunks of 64 KiB make the 4 MiB. The byte goes into the pipe only after the flush, so the
  // parent knows that they have left the stdio buffer.
  for (int i = 0; i < 64; ++i) std::fwrite(chunk.data(), 1, chunk.size(), out.file);
  std::fflush(out.file);
  if (write(channel[1], "w", 1) != 1) _exit(2);
  // The sleeps alone add up to at least 50 seconds, far longer than a test needs to send its
  // signal.
  for (int i = 0; i < 50000; ++i) {
    std::fwrite(chunk.data(), 1, chunk.size(), out.file);
    std::fflush(out.file);
    std::fseek(out.file, 0, SEEK_SET);  // rewrites the start: the file stays at 4 MiB
    usleep(1000);
  }
  DiscardOutputFile(out);
  // Reached only when no signal ended the writer; a normal exit then fails the parent's
  // WIFSIGNALED check.
  _exit(3);
}

TEST(OutputFile, KilledDuringALargeWriteLeavesNothingBehind) {
  const struct {
    const char* what;
    bool named;
    bool existing;  // a file of the target's name is there before
    // SIGKILL cannot be caught, so it is paired here with the unnamed file, which the kernel frees
    // once its last descriptor closes. The named file goes with signals that give the process a
    // chance to remove it.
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
    // For example 2 when a named file replaces an existing one, and 0 when an unnamed file is new.
    EXPECT_EQ(FilesIn(dir.path()), (c.existing ? 1 : 0) + (c.named ? 1 : 0))
        << c.what << ": only a named temporary file shows while writing";
    kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Cleaning up must not turn the signal into a normal exit: whoever waits for the process still
    // has to see which signal ended it.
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
  // SIGHUP goes first: a writer that it could end would normally report it below instead of
  // SIGTERM. SIGTERM then ends the writer and, as the empty folder shows, still has its temporary
  // file removed.
  kill(child, SIGHUP);
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << "SIGHUP, ignored as under nohup, did not end the writer";
  EXPECT_EQ(FilesIn(dir.path()), 0);
}

// A writer killed with SIGKILL leaves its named temporary file; the next
// named save into the folder removes it once it is an hour old, and leaves
// every file that may still be someone's.
TEST(OutputFile, ANamedSaveRemovesWhatAKilledWriterLeft) {
  // The second folder holds the target of the symbolic link, outside the folder that is cleaned
  // and counted.
  TempDir dir, elsewhere;
  int ready = -1;
  const pid_t child = StartSlowWriter(dir.File("large.pdf"), true, false, &ready);
  ASSERT_GT(child, 0);
  char byte = 0;
  ASSERT_EQ(read(ready, &byte, 1), 1);
  close(ready);
  kill(child, SIGKILL);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  std::string left;
  // Keeps the path of the last entry seen; the count below makes sure that there was just one, so
  // left is the killed writer's file.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left = entry.path();
  ASSERT_EQ(FilesIn(dir.path()), 1);
  ASSERT_TRUE(HasTemporaryName(dir.path())) << "what the help page warns of";
  EXPECT_GE(std::filesystem::file_size(left), 4u << 20) << "a full-size copy";

  // Two hours are well past the one-hour limit, so age does not protect the files that get this
  // time.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  const struct {
    const char* what;
    std::string name;
    bool stale;  // old, unlocked, of this user: to be removed
    // The three reasons that spare an old file of the right form; each is set in one row, so each
    // is tested by itself.
    bool link, locked, otherUser;
  } cases[] = {
      {"an old file of a killed writer", left.substr(left.rfind('/') + 1), true, false, false, false},
      {"an old file of that form", ".didovavuz-Ab3xY9", true, false, false, false},
      {"a fresh one: its writer may just have started", ".didovavuz-fresh1", false, false, false,
       false},
      {"an old one that a writer holds locked", ".didovavuz-locked", false, false, true, false},
      {"a name of another form", ".didovavuz-toolong1", false, false, false, false},
      {"a symbolic link, not followed", ".didovavuz-alink1", false, true, false, false},
      {"another user's", ".didovavuz-theirs", false, false, false, true},
  };
  // An flock lasts until its descriptor is closed, so these stay open across the save below. The
  // lock belongs to this one open of the file, so it also stands against another open in the same
  // process.
  std::vector<int> locks;
  for (const auto& c : cases) {
    const std::string path = dir.File(c.name);
    if (c.link) {
      WriteWholeFile(elsewhere.File("target"), "kept");
      // The target is made old as well, so a save that followed the link would find an old file
      // there.
      std::filesystem::last_write_time(elsewhere.File("target"), old);
      std::filesystem::create_symlink(elsewhere.File("target"), path);
      continue;
    }
    // The first row's file is already there and keeps the bytes of the killed writer.
    if (!FileExists(path)) WriteWholeFile(path, "left");
    if (c.otherUser && chown(path.c_str(), geteuid() + 4242, static_cast<gid_t>(-1)) != 0)
      std::filesystem::remove(path);  // only root can make one: the row is skipped
    // The fresh row keeps its time of creation. Another user's file may have been removed just
    // above, so its existence is checked before its time is set.
    if (c.name != ".didovavuz-fresh1" && FileExists(path))
      std::filesystem::last_write_time(path, old);
    if (c.locked) {
      locks.push_back(open(path.c_str(), O_RDONLY));
      ASSERT_EQ(flock(locks.back(), LOCK_EX), 0);
    }
  }
  {
    // The braces end the named setting right after the one save that is to do the cleaning.
    TemporaryFileKind named(true);
    ASSERT_TRUE(WriteFile(dir.File("next.pdf"), "next"));
  }
  for (const auto& c : cases) {
    if (c.otherUser && geteuid() != 0) continue;
    // A link counts as present by its own entry, whatever its target; each other row must exist
    // exactly when it is not stale. The name toolong1 has 8 characters after the dash where the
    // rest have 6, and is spared although it is old.
    EXPECT_EQ(std::filesystem::is_symlink(dir.File(c.name)) || FileExists(dir.File(c.name)),
              !c.stale)
        << c.what;
  }
  EXPECT_EQ(ReadWholeFile(elsewhere.File("target")), "kept");
  EXPECT_EQ(ReadWholeFile(dir.File("next.pdf")), "next");
  for (int fd : locks) close(fd);
}

}  // namespace
