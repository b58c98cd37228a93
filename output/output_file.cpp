#include "output/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "output/file_text.h"
#include "output/text_sink.h"

bool outputFileTriesTmpfile = true;

namespace {

// Beyond this many symbolic links in a row the chain is taken for a loop, as
// the kernel does (its limit is 40).
constexpr int kMostLinksFollowed = 40;
// Attempts at a free random name for the temporary file.
constexpr int kMostNameAttempts = 100;
constexpr const char* kTempPrefix = ".didovavuz-";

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
  return false;
}

// --- Removing a named temporary file when a signal ends the process --------

// The named temporary file to remove, kept where a signal handler may read
// it: a handler may not allocate, and only flag and buffer are touched there.
char guardedPath[4096];
volatile sig_atomic_t guardedPathSet = 0;

const int kRemovingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveGuardedFileAndResignal(int signal) {
  if (guardedPathSet) unlink(guardedPath);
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

// Call with the signals held.
void Guard(const std::string& name) {
  CatchRemovingSignalsOnce();
  guardedPathSet = 0;
  // A name too long for the buffer stays unguarded; the kernel refuses
  // longer paths than this anyway.
  if (name.size() >= sizeof guardedPath) return;
  std::memcpy(guardedPath, name.c_str(), name.size() + 1);
  guardedPathSet = 1;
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

bool RenameOver(const std::string& name, const std::string& target) {
  RemovingSignalsHeld held;
  const bool renamed = std::rename(name.c_str(), target.c_str()) == 0;
  if (!renamed) unlink(name.c_str());
  Unguard(name);
  return renamed;
}

// --- The temporary file ---------------------------------------------------

std::string RandomName(const std::string& folder) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static unsigned counter = 0;
  unsigned char bytes[6] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // Without entropy the names still differ within the process; the caller
    // retries a name that exists.
    const unsigned mixed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter * 40503u;
    for (std::size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>(mixed >> (4 * i));
  }
  std::string name = kTempPrefix;
  for (unsigned char byte : bytes) name += kLetters[byte % (sizeof kLetters - 1)];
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

// Opens the temporary file in folder: unnamed where possible, else named
// (*name set and guarded). Returns its descriptor, or -1.
int OpenTemporaryFile(const std::string& folder, std::string* name) {
  name->clear();
  if (outputFileTriesTmpfile) {
    bool unsupported = false;
    const int fd = OpenUnnamedFile(folder, &unsupported);
    if (fd >= 0 || !unsupported) return fd;
  }
  const std::string pattern = InFolder(folder, std::string(kTempPrefix) + "XXXXXX");
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  RemovingSignalsHeld held;
  const int fd = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  *name = buffer.data();
  Guard(*name);
  return fd;
}

// Gives the unnamed file fd a name: target itself when no file is there,
// else a fresh temporary name (guarded) to be renamed over the target.
bool LinkUnnamedFile(int fd, const std::string& target, std::string* name) {
  const std::string self = ProcFdPath(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    *name = target;
    return true;
  }
  if (errno != EEXIST) return false;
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

// The group may be set only by root or to a group of the process's own.
bool KeepGroup(int fd, gid_t group) {
  return fchown(fd, static_cast<uid_t>(-1), group) == 0 || errno == EPERM;
}

bool Refuse(OutputFile& out, const std::string& status) {
  out.refusal = status;
  return false;
}

}  // namespace

bool OpenOutputFile(OutputFile& out, const std::string& path) {
  out = OutputFile();
  out.path = path;
  std::string target;
  if (path.empty() || path.back() == '/' || !FollowLinks(path, &target))
    return Refuse(out, CantOpenStatus(path));
  struct stat info;
  const bool exists = stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return Refuse(out, CantOpenStatus(path));
  if (exists && !S_ISREG(info.st_mode)) return Refuse(out, NotRegularFileStatus(path));
  if (exists && access(target.c_str(), W_OK) != 0) return Refuse(out, CantOpenStatus(path));

  std::string name;
  const int fd = OpenTemporaryFile(FolderOf(target), &name);
  if (fd < 0) return Refuse(out, CantOpenStatus(path));
  const mode_t mode = exists ? (info.st_mode & 0777) : NewFileMode();
  const bool kept = fchmod(fd, mode) == 0 && (!exists || KeepGroup(fd, info.st_gid));
  std::FILE* file = kept ? fdopen(fd, "w+b") : nullptr;
  if (file == nullptr) {
    close(fd);
    RemoveNamedFile(name);
    return Refuse(out, CantOpenStatus(path));
  }
  out.file = file;
  out.target = target;
  out.tempPath = name;
  return true;
}

bool CommitOutputFile(OutputFile& out) {
  if (out.file == nullptr) return false;
  bool ok = std::fflush(out.file) == 0 && std::ferror(out.file) == 0;
  ok = fsync(fileno(out.file)) == 0 && ok;
  std::string name = out.tempPath;  // the name the new bytes have, if any
  if (ok && name.empty()) ok = LinkUnnamedFile(fileno(out.file), out.target, &name);
  ok = std::fclose(out.file) == 0 && ok;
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
  return RenameOver(name, out.target);
}

bool CommitOutputFile(OutputFile& out, TextSink& sink) {
  if (FlushSink(sink)) return CommitOutputFile(out);
  DiscardOutputFile(out);
  return false;
}

void DiscardOutputFile(OutputFile& out) {
  if (out.file != nullptr) std::fclose(out.file);
  out.file = nullptr;
  RemoveNamedFile(out.tempPath);
  out.tempPath.clear();
}

std::string CreatedFileStatus(const std::string& path) {
  return FormatText("Created file %s", path.c_str());
}
std::string CantOpenStatus(const std::string& path) {
  return FormatText("Can't open file '%s'", path.c_str());
}
std::string CantWriteStatus(const std::string& path) {
  return FormatText("Can't write file '%s'", path.c_str());
}
std::string NotRegularFileStatus(const std::string& path) {
  return FormatText("'%s' is not a regular file", path.c_str());
}
