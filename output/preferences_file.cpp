/*
 * Turns preferences text into groups of entries and back, and carries that text between disk and
 * memory. ReadPreferences hands the file's bytes to ParsePreferences, lookups and changes then
 * work on the resulting value alone, and a change reaches disk only when WritePreferences builds
 * the whole text again. Parsing, writing and setting find their group through GroupOf, which adds
 * a missing one, while FindPreference adds nothing.
 */
#include "output/preferences_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "output/file_text.h"
#include "output/text_sink.h"

namespace {

// Must stay three lines long, the number ParsePreferences skips without looking at them.
const char kHeader[] =
    "; FLTK preferences file format 1.0\n; vendor: didovavuz\n; application: didovavuz\n";
const char kRelativePath[] = "/.fltk/didovavuz/didovavuz.prefs";
const char kCantRead[] = "Can't read the preferences '%s': %s";
const char kCantMakeFolder[] = "Can't make the folder of the preferences '%s': %s";
// FLTK writes a value's first 60 bytes on its line, then lines of 80.
constexpr std::size_t kFirstPiece = 60;
constexpr std::size_t kNextPieces = 80;

// Finds the group by a linear search or appends an empty one. The pointer goes into prefs->groups,
// so a later call that adds a group may leave it dangling.
PreferenceGroup* GroupOf(Preferences* prefs, const std::string& path) {
  for (PreferenceGroup& group : prefs->groups)
    if (group.path == path) return &group;
  prefs->groups.push_back({path, {}});
  return &prefs->groups.back();
}

// One entry line as FLTK's Node::set(line) reads it.
PreferenceEntry EntryOf(const std::string& line) {
  // The line must not be empty, which the parser sees to. The first colon splits it, so "url:a:b"
  // gives the name "url" and the value "a:b"; a line starting with ";" or "#" stays whole as a
  // name even with a colon in it.
  const std::size_t colon = line.find(':');
  if (line[0] == ';' || line[0] == '#' || colon == std::string::npos) return {line, "", false};
  return {line.substr(0, colon), line.substr(colon + 1), true};
}

void AppendEntry(std::string* text, const PreferenceEntry& entry) {
  *text += entry.name;
  // An entry with an empty value still gets its colon, which keeps "name:" apart from a bare
  // "name" when the text is read again.
  if (entry.hasValue) {
    *text += ":" + entry.value.substr(0, kFirstPiece);
    // A value of 150 bytes is written as 60, 80 and 10; one of exactly 60 gets no "+" line.
    for (std::size_t at = kFirstPiece; at < entry.value.size(); at += kNextPieces)
      *text += "\n+" + entry.value.substr(at, kNextPieces);
  }
  *text += "\n";
}

}  // namespace

std::string PreferencesPath() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::string();
  std::string path = home;
  // Avoids a double slash, as kRelativePath brings its own: "/home/u/" loses its last one, and a
  // HOME of "/" gives "/.fltk/...".
  if (path.back() == '/') path.pop_back();
  return path + kRelativePath;
}

Preferences ParsePreferences(const std::string& text) {
  Preferences prefs;
  std::string group = ".";
  PreferenceEntry* last = nullptr;
  std::size_t start = 0;
  for (int number = 0; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end still counts; start then becomes text.size() + 1, which ends
    // the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Drops the CR of a CR LF line end, so that it does not become part of a value or keep an
    // empty line from being skipped.
    const std::size_t cut = line.find_first_of("\r");
    if (cut != std::string::npos) line.resize(cut);
    if (number < 3) continue;  // FLTK's header: format, vendor, application
    if (line.empty()) continue;
    if (line[0] == '[') {
      // For "[./a]" the bracket is found at 4, so 3 characters from 1 on give "./a". Without a "]"
      // the rest of the line is the path.
      group = line.substr(1, line.find(']') == std::string::npos ? std::string::npos
                                                                 : line.find(']') - 1);
      GroupOf(&prefs, group);
      // A "+" line straight after a group line has no entry to continue and is dropped.
      last = nullptr;
    } else if (line[0] == '+') {
      if (last != nullptr) last->value += line.substr(1);
    } else {
      PreferenceGroup* into = GroupOf(&prefs, group);
      const PreferenceEntry entry = EntryOf(line);
      // A repeated name overwrites the earlier entry where it stands, so the later line wins but
      // the order is kept. In both cases last ends up on the stored entry, not on the local copy,
      // because "+" lines that follow must extend what is in the group.
      last = nullptr;
      for (PreferenceEntry& existing : into->entries)
        if (existing.name == entry.name) last = &(existing = entry);
      if (last == nullptr) {
        into->entries.push_back(entry);
        last = &into->entries.back();
      }
    }
  }
  return prefs;
}

std::string PreferencesText(const Preferences& prefs) {
  std::string text = kHeader;
  Preferences ordered;
  // Making "." first puts the root group at the top even when prefs lists it later or not at all.
  // The other groups keep their order, and of two with the same path the later one's entries are
  // written.
  GroupOf(&ordered, ".");
  for (const PreferenceGroup& group : prefs.groups) *GroupOf(&ordered, group.path) = group;
  for (const PreferenceGroup& group : ordered.groups) {
    text += "\n[" + group.path + "]\n\n";
    for (const PreferenceEntry& entry : group.entries) AppendEntry(&text, entry);
  }
  return text;
}

bool ReadPreferences(const std::string& path, Preferences* prefs, std::string* failure) {
  *prefs = Preferences();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (errno == ENOENT) return true;
    *failure = FormatText(kCantRead, path.c_str(), std::strerror(errno));
    return false;
  }
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  // fread gives 0 at the end of the file and on an error alike; only ferror tells them apart, and
  // it has to be asked before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *failure = FormatText(kCantRead, path.c_str(), "read error");
    return false;
  }
  *prefs = ParsePreferences(text);
  return true;
}

FileResult WritePreferences(const std::string& path, const Preferences& prefs) {
  std::error_code failed;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
  // The error code decides, not the call's result, which is also false when the folder already
  // exists.
  if (failed)
    return FailedFile(path, FormatText(kCantMakeFolder, path.c_str(), failed.message().c_str()));
  const std::string text = PreferencesText(prefs);
  // Plain LF line ends, as FLTK writes them.
  return WriteSinkFile(path, [&](TextSink& sink) {
    // Append would turn each LF into CR LF.
    AppendRaw(sink, text);
    return true;
  });
}

const PreferenceEntry* FindPreference(const Preferences& prefs, const std::string& path,
                                      const std::string& name) {
  for (const PreferenceGroup& group : prefs.groups) {
    if (group.path != path) continue;
    // A line without a colon is passed over even when its name matches, so a non-null result has a
    // value. It points into prefs and lasts only as long as that entry stays in place.
    for (const PreferenceEntry& entry : group.entries)
      if (entry.hasValue && entry.name == name) return &entry;
  }
  return nullptr;
}

void SetPreference(Preferences* prefs, const std::string& path, const std::string& name,
                   const std::string& value) {
  PreferenceGroup* group = GroupOf(prefs, path);
  for (PreferenceEntry& entry : group->entries) {
    // A bare name matches too and gains a value in place. The value is stored as given, so it must
    // already be in the escaped form the file uses.
    if (entry.name == name) {
      entry = {name, value, true};
      return;
    }
  }
  group->entries.push_back({name, value, true});
}
