#include "output/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "output/file_text.h"
#include "output/text_sink.h"

bool outputFileTriesTmpfile = true;

namespace {

// Set while a KeepingExistingFiles of the thread lives.
thread_local bool keepingExistingFiles = false;

// Beyond this many symbolic links in a row the chain is taken for a loop, as
// the kernel does (its limit is 40).
constexpr int kMostLinksFollowed = 40;
// Attempts at a free random name for the temporary file.
constexpr int kMostNameAttempts = 100;
// A temporary file's name: the prefix, then kTempLetters random letters and
// digits, a name no user gives a file of theirs.
constexpr const char* kTempPrefix = ".didovavuz-tmp-";
constexpr std::size_t kTempLetters = 12;
// A named temporary file left this long unlocked was left by a process that
// died (kill -9, a power cut): a live writer holds its lock to the end.
constexpr std::time_t kStaleTemporarySeconds = 60 * 60;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The mode a new file gets from fopen: 0666 less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool ReadLink(const std::string& path, std::string* link) {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
  // A full buffer may hold a cut name.
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return false;
  link->assign(buffer.data(), static_cast<std::size_t>(length));
  return true;
}

// Follows the symbolic links from path to the file they finally name, which
// need not exist. A relative link is relative to the folder of the link.
bool FollowLinks(const std::string& path, std::string* target) {
  std::string current = path;
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = current;
      return true;
    }
    std::string link;
    if (!ReadLink(current, &link)) return false;
    current = link[0] == '/' ? link : InFolder(FolderOf(current), link);
  }
  errno = ELOOP;
  return false;
}

// --- Removing a named temporary file when a signal ends the process --------

// The named temporary file to remove, kept where a signal handler may read
// it: a handler may not allocate, and only flags and buffers are touched
// there. The scratch folder of a caller and its one file are kept the same way.
char guardedPath[4096];
volatile sig_atomic_t guardedPathSet = 0;
char scratchFolder[4096];
char scratchFile[4096];
volatile sig_atomic_t scratchSet = 0;

// SIGPIPE too: a file made for a pipe whose reader has gone.
const int kRemovingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void RemoveGuardedFileAndResignal(int signal) {
  if (guardedPathSet) unlink(guardedPath);
  if (scratchSet) {
    unlink(scratchFile);
    rmdir(scratchFolder);
  }
  // SA_RESETHAND has restored the default action; the signal, raised again,
  // is delivered as the handler returns and ends the process as it would have.
  raise(signal);
}

void CatchRemovingSignalsOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveGuardedFileAndResignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kRemovingSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kRemovingSignals) {
    struct sigaction previous;
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    const bool isDefault = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_DFL;
    if (isDefault) sigaction(signal, &action, nullptr);
  }
}

// While alive, the removing signals wait, so that a named temporary file and
// the record of it come and go together.
class RemovingSignalsHeld {
 public:
  RemovingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kRemovingSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~RemovingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  RemovingSignalsHeld(const RemovingSignalsHeld&) = delete;
  RemovingSignalsHeld& operator=(const RemovingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Copies text with its end into buffer; false when it does not fit. A path
// too long for the buffer stays unguarded; the kernel refuses longer paths
// than this anyway.
template <std::size_t N>
bool CopyForHandler(const std::string& text, char (&buffer)[N]) {
  if (text.size() >= N) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

// Call with the signals held.
void Guard(const std::string& name) {
  CatchRemovingSignalsOnce();
  guardedPathSet = 0;
  if (CopyForHandler(name, guardedPath)) guardedPathSet = 1;
}

// Call with the signals held.
void Unguard(const std::string& name) {
  if (guardedPathSet && name == guardedPath) guardedPathSet = 0;
}

void RemoveNamedFile(const std::string& name) {
  if (name.empty()) return;
  RemovingSignalsHeld held;
  unlink(name.c_str());
  Unguard(name);
}

// Gives the complete file `name` the name target where no file has it, and
// removes name: in one step where the file system can (renameat2 with
// RENAME_NOREPLACE, else a hard link), else after a last look. False with
// errno EEXIST when a file is there.
bool PlaceWhereNoneIs(const std::string& name, const std::string& target) {
  if (renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(name.c_str(), target.c_str()) == 0) {
    unlink(name.c_str());
    return true;
  }
  // No hard links either (FAT through FUSE): the last look and the rename
  // cannot be one step.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  struct stat info;
  if (lstat(target.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(name.c_str(), target.c_str()) == 0;
}

bool RenameOver(const std::string& name, const std::string& target) {
  RemovingSignalsHeld held;
  const bool renamed = keepingExistingFiles ? PlaceWhereNoneIs(name, target)
                                            : std::rename(name.c_str(), target.c_str()) == 0;
  const int error = errno;
  if (!renamed) unlink(name.c_str());
  Unguard(name);
  errno = error;
  return renamed;
}

// --- The temporary file ---------------------------------------------------

constexpr char kTempLettersFrom[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string RandomName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  unsigned char bytes[kTempLetters] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // Without entropy the names still differ within the process; the caller
    // retries a name that exists.
    const unsigned long long mixed = static_cast<unsigned long long>(getpid()) * 2654435761ull +
                                     (counter.fetch_add(1) + 1ull) * 40503ull;
    for (std::size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>(mixed >> (5 * i));
  }
  std::string name = kTempPrefix;
  for (unsigned char byte : bytes) name += kTempLettersFrom[byte % (sizeof kTempLettersFrom - 1)];
  return InFolder(folder, name);
}

std::string ProcFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file in folder (O_TMPFILE), or -1 with *unsupported set when
// the kernel or file system has none or /proc, through which it is later
// linked in, is missing.
int OpenUnnamedFile(const std::string& folder, bool* unsupported) {
  *unsupported = true;
#ifdef O_TMPFILE
  const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (access(ProcFdPath(fd).c_str(), F_OK) == 0) return fd;
    close(fd);
    return -1;
  }
  // A kernel without O_TMPFILE sees O_DIRECTORY and says EISDIR.
  *unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
#endif
  return -1;
}

// Whether a folder entry's name is one that OpenTemporaryFile or
// LinkUnnamedFile gives.
bool IsTemporaryName(const char* entry) {
  const std::size_t prefix = std::strlen(kTempPrefix);
  if (std::strncmp(entry, kTempPrefix, prefix) != 0 || std::strlen(entry) != prefix + kTempLetters)
    return false;
  for (const char* c = entry + prefix; *c != '\0'; ++c)
    if (std::strchr(kTempLettersFrom, *c) == nullptr) return false;
  return true;
}

// Whether no other process has the file open: a write lease is granted only
// then. Where the file system grants no leases, the lock alone decides.
bool OpenNowhereElse(int fd) {
  if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) return true;
  return errno != EAGAIN && errno != EBUSY;
}

// Removes the file at path when it is a named temporary file of this
// program's that a killed process left: a regular file of the process's own
// user, unchanged for kStaleTemporarySeconds, not locked by a writer and
// open in no other process.
void RemoveIfStale(const std::string& path, std::time_t now) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened, named;
  const bool stale = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                     opened.st_uid == geteuid() && now - opened.st_mtime > kStaleTemporarySeconds &&
                     flock(fd, LOCK_EX | LOCK_NB) == 0 && OpenNowhereElse(fd);
  // The name must still be the file that was judged.
  if (stale && lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino)
    unlink(path.c_str());
  fcntl(fd, F_SETLEASE, F_UNLCK);
  close(fd);
}

// Named temporary files exist only where O_TMPFILE is missing, and a
// process killed while writing one leaves it: the next named save into the
// folder removes those that are stale.
void RemoveStaleTemporaryFiles(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  // Bounded by the folder's entries.
  for (const dirent* entry; (entry = readdir(dir)) != nullptr;)
    if (IsTemporaryName(entry->d_name)) RemoveIfStale(InFolder(folder, entry->d_name), now);
  closedir(dir);
}

// Opens the temporary file in folder: unnamed where possible, else named
// (*name set and guarded). Either is locked while this process has it open,
// so that RemoveStaleTemporaryFiles leaves it alone. Returns its descriptor,
// or -1 with errno set.
int OpenTemporaryFile(const std::string& folder, std::string* name) {
  name->clear();
  int fd = -1;
  bool unsupported = true;
  if (outputFileTriesTmpfile) fd = OpenUnnamedFile(folder, &unsupported);
  if (fd < 0 && unsupported) {
    RemoveStaleTemporaryFiles(folder);
    for (int attempt = 0; fd < 0 && attempt < kMostNameAttempts; ++attempt) {
      const std::string candidate = RandomName(folder);
      RemovingSignalsHeld held;
      fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0 && errno != EEXIST) return -1;
      if (fd >= 0) {
        *name = candidate;
        Guard(*name);
      }
    }
    if (fd < 0) return -1;
  }
  // A file system without flock still saves; its leftovers stay for the user.
  if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// Gives the unnamed file fd a name: target itself when no file is there,
// else a fresh temporary name (guarded) to be renamed over the target; while
// existing files are kept, only the target, in one step.
bool LinkUnnamedFile(int fd, const std::string& target, std::string* name) {
  const std::string self = ProcFdPath(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    *name = target;
    return true;
  }
  if (errno != EEXIST || keepingExistingFiles) return false;
  for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
    const std::string candidate = RandomName(FolderOf(target));
    RemovingSignalsHeld held;
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      *name = candidate;
      Guard(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Whether a failed fchown or fchmod says only that the file system holds no
// such owners or modes (FAT: EPERM for a mode it cannot hold in the kernel,
// ENOSYS through FUSE): the file then has the file system's own.
bool HoldsNone() { return errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP; }

// The owner and group of the replaced file, where the process may set them:
// root may set both, anyone else only the group, to a group of its own.
bool KeepOwner(int fd, const struct stat& replaced) {
  if (fchown(fd, replaced.st_uid, replaced.st_gid) == 0) return true;
  if (errno == ENOSYS || errno == EOPNOTSUPP) return true;
  if (errno != EPERM) return false;
  return fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0 || HoldsNone();
}

// The mode the new file gets: the replaced file's permission bits, or those
// fopen would give.
bool KeepMode(int fd, mode_t mode) { return fchmod(fd, mode) == 0 || HoldsNone(); }

// Refuses with CantOpenStatus and the reason errno holds.
bool RefuseOpen(OutputFile& out) {
  out.error = errno;
  out.refusal = CantOpenStatus(out.path, out.error);
  return false;
}

// errno when a call has set it, else a general input/output error.
int LastError() { return errno != 0 ? errno : EIO; }

// Records the first failure of a commit; a file found at the target while
// existing files are kept is refused as at the open.
bool Failed(OutputFile& out) {
  if (out.error == 0) out.error = LastError();
  if (out.error == EEXIST && keepingExistingFiles) out.refusal = NotReplacedStatus(out.path);
  return false;
}

}  // namespace

bool OpenOutputFile(OutputFile& out, const std::string& path) {
  out = OutputFile();
  out.path = path;
  std::string target;
  errno = path.empty() ? ENOENT : EISDIR;
  if (path.empty() || path.back() == '/' || !FollowLinks(path, &target)) return RefuseOpen(out);
  struct stat info;
  // Anything of that name, a dangling link too, is kept.
  if (keepingExistingFiles && lstat(path.c_str(), &info) == 0) {
    out.error = EEXIST;
    out.refusal = NotReplacedStatus(path);
    return false;
  }
  const bool exists = stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return RefuseOpen(out);
  if (exists && !S_ISREG(info.st_mode)) {
    out.refusal = NotRegularFileStatus(path);
    return false;
  }
  if (exists && access(target.c_str(), W_OK) != 0) return RefuseOpen(out);

  std::string name;
  const int fd = OpenTemporaryFile(FolderOf(target), &name);
  if (fd < 0) return RefuseOpen(out);
  // The owner first: a change of owner may clear mode bits.
  const bool kept = (!exists || KeepOwner(fd, info)) &&
                    KeepMode(fd, exists ? (info.st_mode & 0777) : NewFileMode());
  std::FILE* file = kept ? fdopen(fd, "w+b") : nullptr;
  if (file == nullptr) {
    RefuseOpen(out);
    close(fd);
    RemoveNamedFile(name);
    return false;
  }
  out.file = file;
  out.target = target;
  out.tempPath = name;
  // A failure from here on is the writers' or the commit's.
  errno = 0;
  return true;
}

bool CommitOutputFile(OutputFile& out) {
  if (out.file == nullptr) return Failed(out);
  // An error of a write to out.file shows in ferror; its errno is the last one.
  bool ok = (std::fflush(out.file) == 0 && std::ferror(out.file) == 0) || Failed(out);
  errno = 0;
  ok = (fsync(fileno(out.file)) == 0 || Failed(out)) && ok;
  std::string name = out.tempPath;  // the name the new bytes have, if any
  errno = 0;
  if (ok && name.empty())
    ok = LinkUnnamedFile(fileno(out.file), out.target, &name) || Failed(out);
  errno = 0;
  ok = (std::fclose(out.file) == 0 || Failed(out)) && ok;
  out.file = nullptr;
  out.tempPath.clear();
  if (name == out.target) {
    // Linked straight into place where no file was: undo only on failure.
    if (!ok) unlink(name.c_str());
    return ok;
  }
  if (!ok) {
    RemoveNamedFile(name);
    return false;
  }
  errno = 0;
  return RenameOver(name, out.target) || Failed(out);
}

bool CommitOutputFile(OutputFile& out, TextSink& sink) {
  // The sink stops writing at its first failure, so errno still tells why.
  if (FlushSink(sink)) return CommitOutputFile(out);
  Failed(out);
  DiscardOutputFile(out);
  return false;
}

void DiscardOutputFile(OutputFile& out) {
  // A writer discards after a failed write: errno, cleared at the open, tells why.
  if (out.error == 0) out.error = errno;
  if (out.file != nullptr) std::fclose(out.file);
  out.file = nullptr;
  RemoveNamedFile(out.tempPath);
  out.tempPath.clear();
}

std::string GuardScratchFolder(const std::string& pattern, const std::string& name) {
  std::string folder = pattern;
  RemovingSignalsHeld held;
  if (mkdtemp(folder.data()) == nullptr) return std::string();
  CatchRemovingSignalsOnce();
  scratchSet = 0;
  if (CopyForHandler(folder, scratchFolder) && CopyForHandler(InFolder(folder, name), scratchFile))
    scratchSet = 1;
  return folder;
}

void RemoveScratchFolder(const std::string& folder, const std::string& name) {
  RemovingSignalsHeld held;
  unlink(InFolder(folder, name).c_str());
  rmdir(folder.c_str());
  scratchSet = 0;
}

std::string CreatedFileStatus(const std::string& path) {
  return FormatText("Created file %s", path.c_str());
}

std::string WithReason(const std::string& text, int error) {
  if (error == 0) return text;
  // The reason in English whatever the locale, and safe in any thread.
  const char* reason = strerrordesc_np(error);
  return text + ": " + (reason != nullptr ? std::string(reason) : FormatText("error %d", error));
}

std::string CantOpenStatus(const std::string& path, int error) {
  return WithReason(FormatText("Can't open file '%s'", path.c_str()), error);
}
std::string CantWriteStatus(const std::string& path, int error) {
  return WithReason(FormatText("Can't write file '%s'", path.c_str()), error);
}
std::string NotRegularFileStatus(const std::string& path) {
  return FormatText("'%s' is not a regular file", path.c_str());
}
std::string NotReplacedStatus(const std::string& path) {
  return FormatText("'%s' exists: not replaced (--no-clobber)", path.c_str());
}

KeepingExistingFiles::KeepingExistingFiles() : previous_(keepingExistingFiles) {
  keepingExistingFiles = true;
}
KeepingExistingFiles::~KeepingExistingFiles() { keepingExistingFiles = previous_; }
