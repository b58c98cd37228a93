/*
 * Parses, edits and rewrites a text store of named groups of entries so that concurrent saves do
 * not undo one another. UpdatePreferences makes the folder, takes a lock, reads and parses the
 * current text, lets the callback edit it, then serializes and writes the result before the lock
 * is dropped. Parsing feeds lines one by one to a reader that remembers the current group and the
 * last value, since a line's meaning depends on those before it. The count of refused lines
 * travels inside Preferences to the result's note. Values stay escaped throughout; escaping and
 * unescaping are separate calls.
 */
#include "output/preferences_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "output/file_text.h"
#include "output/output_file.h"
#include "output/text_sink.h"

namespace {

const char kHeader[] =
    "; FLTK preferences file format 1.0\n; vendor: didovavuz\n; application: didovavuz\n";
const char kRelativePath[] = "/.fltk/didovavuz/didovavuz.prefs";
const char kRoot[] = ".";
const char kCantRead[] = "Can't read the preferences '%s': %s";
const char kCantMakeFolder[] = "Can't make the folder of the preferences '%s': %s";
const char kCantLock[] = "Can't lock the preferences '%s': %s";
const char kSkipped[] =
    "Skipped %zu line%s of '%s' that %s not FLTK preferences, from line %zu: '%s'";
const char kLockSuffix[] = ".lock";
// FLTK writes a value's first 60 bytes on its line, then lines of 80.
constexpr std::size_t kFirstPiece = 60;
constexpr std::size_t kNextPieces = 80;

// A line FLTK's reader takes as it stands: no NUL and no control byte but
// a tab (its line ends are cut off before).
bool PlainLine(std::string_view line) {
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) return false;
  }
  return true;
}

// Whether a group's path is one FLTK's reader finds: "." or "./" and names
// between slashes, none empty. Any other makes FLTK 1.3 crash.
bool FltkGroupPath(std::string_view path) {
  if (path == kRoot) return true;
  if (path.size() < 3 || path.substr(0, 2) != "./" || path.back() == '/') return false;
  return path.find("//") == std::string_view::npos;
}

// One entry line as FLTK's Node::set(line) reads it.
PreferenceEntry EntryOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  // line[0] needs a line that is not empty, which PreferencesReader::Line ensures. A ';' or '#'
  // line is kept whole as a bare name even if it holds a colon, so a comment is written back as it
  // was.
  if (line[0] == ';' || line[0] == '#' || colon == std::string_view::npos)
    return {std::string(line), "", false};
  return {std::string(line.substr(0, colon)), std::string(line.substr(colon + 1)), true};
}

void AppendEntry(std::string* text, const PreferenceEntry& entry) {
  *text += entry.name;
  if (entry.hasValue) {
    *text += ":" + entry.value.substr(0, kFirstPiece);
    // A 150-byte value becomes 60 bytes after the colon, then "+" lines of 80 and 10; one of
    // exactly 60 gets no "+" line. The reader joins the pieces with nothing between them.
    for (std::size_t at = kFirstPiece; at < entry.value.size(); at += kNextPieces)
      *text += "\n+" + entry.value.substr(at, kNextPieces);
  }
  *text += "\n";
}

void AppendGroup(std::string* text, const PreferenceGroup& group) {
  *text += "\n[" + group.path + "]\n\n";
  for (const PreferenceEntry& entry : group.entries) AppendEntry(text, entry);
}

PreferenceGroup* GroupOf(Preferences* prefs, const std::string& path) {
  for (PreferenceGroup& group : prefs->groups)
    if (group.path == path) return &group;
  prefs->groups.push_back({path, {}});
  return &prefs->groups.back();
}

// The groups and entries being read, found by name in constant time so
// that reading is linear in the file's size.
class PreferencesReader {
 public:
  explicit PreferencesReader(Preferences* prefs) : prefs_(prefs) {}

  // The order of the tests matters: a group line is looked at even while a group is being skipped,
  // because only it ends the skipping, and a "+" line in a skipped group must not reach the join
  // below.
  void Line(std::size_t number, std::string_view line) {
    if (line.empty()) return;
    if (line[0] == '[') return Group(number, line);
    if (skippingGroup_ || !PlainLine(line)) return Skip(number, line);
    if (line[0] == '+') {
      if (last_ == kNone) return Skip(number, line);
      Entries()[last_].value += line.substr(1);
      return;
    }
    Entry(EntryOf(line));
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void Skip(std::size_t number, std::string_view line) {
    SkippedLines& skipped = prefs_->skipped;
    if (skipped.count++ == 0) {
      skipped.firstNumber = number;
      skipped.first = std::string(line);
    }
  }

  void Group(std::size_t number, std::string_view line) {
    const std::string_view path = line.substr(1, line.find(']') - 1);
    // Reset before the path is judged, so that a "+" line cannot continue a value from before the
    // group line.
    last_ = kNone;
    // Its entries go with it: into no other group.
    skippingGroup_ = !FltkGroupPath(path) || !PlainLine(line);
    if (skippingGroup_) return Skip(number, line);
    current_ = IndexOf(std::string(path));
  }

  std::size_t IndexOf(const std::string& path) {
    const auto found = groups_.find(path);
    if (found != groups_.end()) return found->second;
    prefs_->groups.push_back({path, {}});
    // Positions are stored rather than pointers, as push_back may move the groups.
    return groups_.emplace(path, prefs_->groups.size() - 1).first->second;
  }

  std::vector<PreferenceEntry>& Entries() { return prefs_->groups[current_].entries; }

  void Entry(PreferenceEntry entry) {
    if (current_ == kNone) current_ = IndexOf(kRoot);
    std::vector<PreferenceEntry>& entries = Entries();
    // One index of every group's entries: most groups hold two.
    std::string key = std::to_string(current_);
    // The NUL keeps index and name apart: without it, entry "2x" of group 1 and entry "x" of group
    // 12 would share the key "12x". PlainLine has already ruled out a NUL in the name.
    key += '\0';
    key += entry.name;
    const auto found = entries_.find(key);
    std::size_t at = entries.size();
    const bool continued = entry.hasValue;
    if (found != entries_.end()) {
      // A repeated name takes the later value but keeps the place of the first, so the positions
      // already indexed stay right.
      at = found->second;
      entries[at] = std::move(entry);
    } else {
      entries_.emplace(std::move(key), at);
      entries.push_back(std::move(entry));
    }
    // A name without a value has nothing for a "+" line to continue.
    last_ = continued ? at : kNone;
  }

  Preferences* prefs_;
  std::unordered_map<std::string, std::size_t> groups_;
  std::unordered_map<std::string, std::size_t> entries_;
  std::size_t current_ = kNone;  // none yet: entries before any group are the root's
  std::size_t last_ = kNone;     // the entry a "+" line continues
  bool skippingGroup_ = false;
};

// The line as a message shows it: printable, and cut.
std::string Shown(const std::string& line) {
  std::string shown = CutForMessage(line);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}

// Holds the preferences' lock file while alive.
class PreferencesLock {
 public:
  // The lock is on a file of its own because a save renames a new file over the preferences: a
  // lock on the old one would not cover its successor.
  explicit PreferencesLock(const std::string& prefsPath) {
    const std::string path = prefsPath + kLockSuffix;
    // O_NOFOLLOW makes a symbolic link fail, O_NONBLOCK keeps a special file from stalling the
    // open, and O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and
    // with it the lock.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info;
    if (fd_ < 0 || fstat(fd_, &info) != 0) {
      failure_ = FormatText(kCantLock, prefsPath.c_str(), std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
      failure_ =
          FormatText(kCantLock, prefsPath.c_str(), (path + " is not a regular file").c_str());
    } else {
      Wait(prefsPath);
    }
  }
  // The lock file stays on disk: were it removed, one process could lock the deleted file while
  // another locks a new one, and both would go ahead.
  ~PreferencesLock() {
    if (fd_ >= 0) close(fd_);  // which releases the lock
  }
  PreferencesLock(const PreferencesLock&) = delete;
  PreferencesLock& operator=(const PreferencesLock&) = delete;

  // "" once locked, else why not.
  const std::string& failure() const { return failure_; }

 private:
  // A save holds the lock for milliseconds; one held for the whole wait
  // belongs to a process that hangs, and this save fails rather than hang.
  void Wait(const std::string& prefsPath) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(kPreferencesLockSeconds);
    std::chrono::microseconds pause(200);
    // LOCK_NB returns at once so that the deadline can be checked; a plain flock could wait
    // without end.
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        failure_ = FormatText(kCantLock, prefsPath.c_str(), std::strerror(errno));
        return;
      }
      if (std::chrono::steady_clock::now() >= until) {
        failure_ = FormatText(
            kCantLock, prefsPath.c_str(),
            FormatText("another program has held it for %d seconds", kPreferencesLockSeconds)
                .c_str());
        return;
      }
      std::this_thread::sleep_for(pause);
      // The pauses run 200 microseconds, 400, 800 and so on up to 20 ms: a short hold is noticed
      // soon, a long one costs few wakeups.
      pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
  }

  int fd_ = -1;
  std::string failure_;
};

}  // namespace

std::string PreferencesPath() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::string();
  std::string path = home;
  if (path.back() == '/') path.pop_back();
  return path + kRelativePath;
}

Preferences ParsePreferences(const std::string& text) {
  Preferences prefs;
  PreferencesReader reader(&prefs);
  std::size_t start = 0;
  const std::string_view all = text;
  // The number counts header and blank lines too, so a skipped line is reported by its place in
  // the file. A last line without '\n' is still read, and a trailing '\n' adds no empty line.
  for (std::size_t number = 1; start < all.size(); ++number) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    start = end + 1;
    // FLTK ends a line's text at its first CR as well.
    line = line.substr(0, line.find('\r'));
    // FLTK's header: format, vendor, application.
    if (number > 3) reader.Line(number, line);
  }
  return prefs;
}

std::string PreferencesText(const Preferences& prefs) {
  std::string text = kHeader;
  const PreferenceGroup* root = nullptr;
  for (const PreferenceGroup& group : prefs.groups)
    if (group.path == kRoot) root = &group;
  AppendGroup(&text, root != nullptr ? *root : PreferenceGroup{kRoot, {}});
  for (const PreferenceGroup& group : prefs.groups)
    if (&group != root) AppendGroup(&text, group);
  return text;
}

std::string SkippedLinesNote(const Preferences& prefs, const std::string& path) {
  const SkippedLines& skipped = prefs.skipped;
  if (skipped.count == 0) return std::string();
  const bool one = skipped.count == 1;
  return FormatText(kSkipped, skipped.count, one ? "" : "s", path.c_str(), one ? "is" : "are",
                    skipped.firstNumber, Shown(skipped.first).c_str());
}

bool ReadPreferences(const std::string& path, Preferences* prefs, std::string* failure) {
  *prefs = Preferences();
  // Non-blocking, so that a FIFO is refused instead of waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Before the first save there is no file: that counts as empty preferences, so that
    // UpdatePreferences can go on and create it.
    if (errno == ENOENT) return true;
    *failure = FormatText(kCantRead, path.c_str(), std::strerror(errno));
    return false;
  }
  struct stat info;
  std::string reason;
  if (fstat(fd, &info) != 0) {
    // Copied at once, since the close below may change errno.
    reason = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    reason = "it is not a regular file";
  }
  std::string text;
  char buffer[1 << 16];
  // Bounded by the limit: a file that grows while read is cut off there.
  while (reason.empty() && text.size() <= kMostPreferencesBytes) {
    // The text may pass the limit by up to one buffer; that excess is what tells a file that is
    // too large from one exactly at the limit.
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
    } else {
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  if (reason.empty() && text.size() > kMostPreferencesBytes)
    reason = FormatText("it is larger than %zu bytes", kMostPreferencesBytes);
  if (!reason.empty()) {
    *failure = FormatText(kCantRead, path.c_str(), reason.c_str());
    return false;
  }
  *prefs = ParsePreferences(text);
  return true;
}

FileResult WritePreferences(const std::string& path, const Preferences& prefs) {
  std::error_code failed;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
  if (failed)
    return FailedFile(path, FormatText(kCantMakeFolder, path.c_str(), failed.message().c_str()));
  const std::string text = PreferencesText(prefs);
  // Plain LF line ends, as FLTK writes them.
  return WriteSinkFile(path, [&](TextSink& sink) {
    AppendRaw(sink, text);
    return true;
  });
}

FileResult UpdatePreferences(const std::string& path, const PreferencesChange& change) {
  if (path.empty()) return FailedFile(path, "Can't save the preferences: HOME is not set");
  std::error_code failed;
  // The folder comes first because the lock file is created in it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
  if (failed)
    return FailedFile(path, FormatText(kCantMakeFolder, path.c_str(), failed.message().c_str()));
  // Taken before the read and held until the return: with a read made before the lock, another
  // process could save in between, and the write here would undo its changes.
  const PreferencesLock lock(path);
  if (!lock.failure().empty()) return FailedFile(path, lock.failure());
  Preferences prefs;
  std::string failure;
  // Leaving here keeps a file that could not be read from being replaced by one holding only this
  // change.
  if (!ReadPreferences(path, &prefs, &failure)) return FailedFile(path, failure);
  // Runs with the lock held, so other savers wait for it. Calling UpdatePreferences on the same
  // path from inside it would wait out the full lock time and fail, as flock treats a second open
  // as another holder.
  change(&prefs);
  FileResult result = WritePreferences(path, prefs);
  if (Written(result)) result.note = SkippedLinesNote(prefs, path);
  return result;
}

const PreferenceEntry* FindPreference(const Preferences& prefs, const std::string& path,
                                      const std::string& name) {
  for (const PreferenceGroup& group : prefs.groups) {
    if (group.path != path) continue;
    // Bare names are passed over, so a result has a value, still escaped. The pointer leads into
    // prefs and lasts only until its groups or entries change.
    for (const PreferenceEntry& entry : group.entries)
      if (entry.hasValue && entry.name == name) return &entry;
  }
  return nullptr;
}

// The value is stored as given, so text that may hold a line break has to go through FltkEscaped
// first; a raw break would split the entry when the file is read again.
void SetPreference(Preferences* prefs, const std::string& path, const std::string& name,
                   const std::string& value) {
  PreferenceGroup* group = GroupOf(prefs, path);
  for (PreferenceEntry& entry : group->entries) {
    if (entry.name == name) {
      entry = {name, value, true};
      return;
    }
  }
  group->entries.push_back({name, value, true});
}

void RemovePreferenceGroup(Preferences* prefs, const std::string& path) {
  // The slash ends the match at a whole name: removing "./a" takes "./a/b" but leaves "./ab". For
  // "." the prefix is "./", which takes the whole tree.
  const std::string below = path + "/";
  std::vector<PreferenceGroup>& groups = prefs->groups;
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [&](const PreferenceGroup& group) {
                                return group.path == path || group.path.rfind(below, 0) == 0;
                              }),
               groups.end());
}

std::string FltkEscaped(const std::string& text) {
  std::string stored;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      stored += "\\\\";
    } else if (c == '\n') {
      stored += "\\n";
    } else if (c == '\r') {
      stored += "\\r";
    } else if (byte < 0x20 || byte >= 0x7F) {
      // The UTF-8 bytes 0xC3 0xA9 are stored as "\303\251". The width is fixed at three digits, so
      // a digit that follows in the text is not read as part of the escape.
      stored += FormatText("\\%03o", byte);
    } else {
      stored += c;
    }
  }
  return stored;
}

std::string FltkUnescaped(const std::string& value) {
  std::string text;
  const auto octal = [&](std::size_t at) {
    return at < value.size() && value[at] >= '0' && value[at] <= '7';
  };
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      text += value[i];
    } else if (i + 1 < value.size() && value[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else if (i + 1 < value.size() && value[i + 1] == 'r') {
      text += '\r';
      ++i;
    } else if (i + 1 < value.size() && value[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else if (octal(i + 1) && octal(i + 2) && octal(i + 3) && value[i + 1] <= '3') {
      text += static_cast<char>((value[i + 1] - '0') * 64 + (value[i + 2] - '0') * 8 +
                                (value[i + 3] - '0'));
      i += 3;
    } else {
      // A lone backslash at the end is dropped too: i passes the size and the loop ends.
      ++i;  // as FLTK: the backslash and the byte after it are dropped
    }
  }
  return text;
}
