// The command line of didovavuz-cli as a user may type it, run in this
// process (RunCommandLine) in a scratch folder with a HOME of its own. The
// input is text: its first line the words of the command line, the lines
// after a line "%%" a batch file (read as jobs.txt and from standard input),
// and the bytes after a second "%%" line the preferences file. Any word is
// taken as an option, a value or free text (a title, a number), but a word
// that names a file is mapped onto the scratch folder's own names, so that
// nothing outside it is read or written: the point files, the outputs
// (files, the folder sub, "-"), the batch file.
//
// Properties beyond "no crash" and "it ends":
// - the exit status is 0, 1 or 2;
// - every "Created file NAME" names a file that is there and complete for
//   its format (PDF with exact stream lengths and cross-reference table,
//   PostScript, DXF, SVG and HPGL with their ends, every line ending in CR LF);
//   every file on standard output after "Wrote ... to standard output" is
//   complete too;
// - no other file appears or changes in the folder: a refusal leaves no file,
//   no temporary file is left, the scratch folder of standard output is gone;
// - the preferences change only with a "Saved printer" line.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/test_support.h"

namespace {

namespace fs = std::filesystem;

// The names a word that names a file is mapped onto.
const char* const kOutputs[] = {"a.pdf", "a.ps",    "a.dxf",    "a.csv",      "a.svg",
                                "a.plt", "a.txt",   "noext",    "sub",        "sub/",
                                "-",     "pts.csv", "jobs.txt", ".hidden.pdf"};
const char* const kBatches[] = {"jobs.txt", "-", "pts.csv", "missing.txt"};
const char* const kPositional[] = {
    "cycloid",       "catenary",      "circular", "elliptical", "parabolic",   "pointed",
    "three-centred", "catenary-arch", "csv",      "info",       "calibrate",   "fit",
    "pts.csv",       "one.csv",       "bad.csv",  "zigzag.csv", "missing.csv", "sub"};
// The options that take a value, and of them those whose value is a file.
const char* const kTakesValue[] = {
    "--width",     "--height",      "--length",       "--depth",  "--unit",
    "--percent",   "--scale-width", "--scale-height", "--paper",  "--format",
    "--title",     "--svg-style",   "--output",       "-o",       "--offset",
    "--former",    "--divide",      "--stations",     "--batch",  "--printer-x",
    "--printer-y", "--printer",     "--save-printer", "--sheets", "--overlap",
    "--kind",      "--dxf-version", "--laser-cut",    "--voussoirs", "--course",
    "--joint",     "--bricks"};

// Left out: -q hides the lines the checks read, -v only adds lines on the
// console.
const char* const kUnread[] = {"-q", "--quiet", "-v", "--verbose"};

// The point files: a small arch, one point, no number, and 4200 points that
// run to and fro through thousands of sheets.
std::map<std::string, std::string> Fixtures() {
  std::map<std::string, std::string> files = {
      {"pts.csv", "0,0\n50,40\n100,55\n150,40\n200,0\n"},
      {"one.csv", "5,5\n"},
      {"bad.csv", "x,y\n1,2,3\n"},
  };
  std::string zigzag;
  for (int i = 0; i < 4200; ++i)
    zigzag += std::to_string(i % 2 ? 120000 : 0) + "," + std::to_string(i % 10) + "\n";
  files["zigzag.csv"] = zigzag;
  return files;
}

bool OneOf(const std::string& word, const char* const* list, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (word == list[i]) return true;
  return false;
}

template <std::size_t N>
std::string Mapped(const std::string& word, const char* const (&list)[N]) {
  if (OneOf(word, list, N)) return word;
  return list[std::hash<std::string>()(word) % N];
}

// The value of option, made safe where it names a file.
std::string SafeValue(const std::string& option, const std::string& value) {
  if (option == "-o" || option == "--output") return Mapped(value, kOutputs);
  if (option == "--batch") return Mapped(value, kBatches);
  return value;
}

// The words of one command line, every file among them the scratch folder's.
std::vector<std::string> SafeWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> safe;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::size_t equals = word.find('=');
    if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
      const std::string option = word.substr(0, equals);
      safe.push_back(option + "=" + SafeValue(option, word.substr(equals + 1)));
    } else if (OneOf(word, kUnread, sizeof kUnread / sizeof *kUnread)) {
      continue;
    } else if (word.size() >= 2 && word[0] == '-') {
      safe.push_back(word);
      if (OneOf(word, kTakesValue, sizeof kTakesValue / sizeof *kTakesValue) &&
          i + 1 < words.size())
        safe.push_back(SafeValue(word, words[++i]));
    } else {
      safe.push_back(Mapped(word, kPositional));
    }
  }
  return safe;
}

// A batch line is split by the program as a shell would; its words are made
// safe as a command line's (a quoted word that names a file could escape).
std::string SafeBatch(const std::string& text) {
  std::string batch;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (const std::string& word : SafeWords(text.substr(start, end - start))) {
      // No quotes, backslashes or comments: every word as it stands.
      std::string plain;
      for (char c : word)
        if (c != '\'' && c != '"' && c != '\\' && c != '#' && c != '\t' && c != '\r' && c != '\0')
          plain += c;
      if (!plain.empty()) line += (line.empty() ? "" : " ") + plain;
    }
    batch += line + "\n";
    start = end + 1;
  }
  return batch;
}

bool EndsWith(const std::string& bytes, const std::string& end) {
  return bytes.size() >= end.size() &&
         bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

// "" when bytes are a complete file of the format its first bytes name.
std::string Incomplete(const std::string& bytes) {
  if (bytes.empty()) return "empty";
  std::string faults = pdf_check::CheckLineEnds(bytes);
  if (bytes.rfind("%PDF-", 0) == 0) {
    faults += pdf_check::CheckStreamLengths(bytes) + pdf_check::CheckCrossReference(bytes);
  } else if (bytes.rfind("%!PS-Adobe", 0) == 0) {
    if (!EndsWith(bytes, "%%EOF\r\n")) faults += "PostScript without %%EOF at its end";
  } else if (bytes.rfind("0\r\nSECTION\r\n", 0) == 0) {
    if (!EndsWith(bytes, "0\r\nEOF\r\n")) faults += "DXF without EOF at its end";
  } else if (bytes.rfind("<?xml", 0) == 0) {
    if (!EndsWith(bytes, "</svg>\r\n")) faults += "SVG without its end tag";
  } else if (bytes.rfind("IN;\r\n", 0) == 0) {
    if (!EndsWith(bytes, "PU;\r\nSP0;\r\n")) faults += "HPGL without its pen put away";
  } else if (!EndsWith(bytes, "\r\n")) {
    faults += "CSV without its last line end";
  }
  return faults;
}

// The names after "Created file " in the printed lines (each led by
// "line N: " in a batch), and whether a profile was saved or a file written
// to standard output.
struct Said {
  std::set<std::string> created;
  bool saved = false;
  bool wroteToOutput = false;
};

Said SaidIn(const std::string& text) {
  Said said;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.rfind("line ", 0) == 0 && line.find(": ") != std::string::npos)
      line = line.substr(line.find(": ") + 2);
    if (line.rfind("Saved printer ", 0) == 0) said.saved = true;
    if (line.rfind("Wrote ", 0) == 0) said.wroteToOutput = true;
    if (line.rfind("Created file ", 0) != 0) continue;
    std::string name = line.substr(13);
    name = name.substr(0, std::min(name.find(": "), name.find(" (")));
    said.created.insert(name);
  }
  return said;
}

std::string Read(const fs::path& path) { return testing_support::ReadWholeFile(path.string()); }

struct Folder {
  std::string root, home, prefs, tmp;
};

// The scratch folder as every run starts it: the fixtures, the folder sub,
// the batch file, a HOME with the preferences given, an empty TMPDIR.
const Folder& Prepared(const std::string& batch, const std::string* prefs) {
  static const Folder folder = [] {
    Folder f;
    f.root = fuzz_support::ScratchFolder();
    f.home = f.root + "/home";
    f.prefs = f.home + "/.fltk/didovavuz/didovavuz.prefs";
    f.tmp = f.root + "/tmp";
    setenv("HOME", f.home.c_str(), 1);
    setenv("TMPDIR", f.tmp.c_str(), 1);
    return f;
  }();
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder.root, ignored))
    fs::remove_all(entry, ignored);
  for (const auto& [name, bytes] : Fixtures())
    testing_support::WriteWholeFile(folder.root + "/" + name, bytes);
  testing_support::WriteWholeFile(folder.root + "/jobs.txt", batch);
  fs::create_directories(folder.root + "/sub");
  fs::create_directories(fs::path(folder.prefs).parent_path());
  fs::create_directories(folder.tmp);
  if (prefs != nullptr) testing_support::WriteWholeFile(folder.prefs, *prefs);
  return folder;
}

void CheckFolder(const Folder& folder, const std::string& batch, const Said& said,
                 const std::string& prefsBefore) {
  const std::map<std::string, std::string> fixtures = Fixtures();
  for (const auto& entry : fs::recursive_directory_iterator(folder.root)) {
    const std::string name = fs::relative(entry.path(), folder.root).string();
    FUZZ_CHECK(entry.path().filename().string().rfind(".didovavuz-tmp-", 0) != 0,
               "a temporary file is left: %s", name.c_str());
    if (!entry.is_regular_file() || name.rfind("home/", 0) == 0) continue;
    FUZZ_CHECK(name.rfind("tmp/", 0) != 0, "the scratch of standard output is left: %s",
               name.c_str());
    const auto fixture = fixtures.find(name);
    const bool asBefore = (fixture != fixtures.end() && Read(entry.path()) == fixture->second) ||
                          (name == "jobs.txt" && Read(entry.path()) == batch);
    FUZZ_CHECK(asBefore || said.created.count(name) == 1,
               "%s appeared or changed without a Created line", name.c_str());
  }
  for (const std::string& name : said.created) {
    FUZZ_CHECK(fs::is_regular_file(folder.root + "/" + name), "Created %s, which is not there",
               name.c_str());
    const std::string faults = Incomplete(Read(folder.root + "/" + name));
    FUZZ_CHECK(faults.empty(), "Created %s, which is incomplete: %s", name.c_str(), faults.c_str());
  }
  const std::string prefsAfter = fs::exists(folder.prefs) ? Read(folder.prefs) : std::string();
  FUZZ_CHECK(said.saved || prefsAfter == prefsBefore, "the preferences changed without a save");
}

// While alive, the process works in folder: the program's relative names
// are the scratch folder's, and libFuzzer's own again afterwards.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (previous_ < 0 || chdir(folder.c_str()) != 0) std::abort();
  }
  ~InFolder() {
    if (fchdir(previous_) != 0) std::abort();
    close(previous_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  int previous_;
};

std::FILE* OpenText(const std::string& text) {
  if (text.empty()) return std::fopen("/dev/null", "rb");
  return fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t firstEnd = input.find('\n');
  const std::string command = input.substr(0, firstEnd);
  std::string batchText, prefsText;
  bool hasPrefs = false;
  if (firstEnd != std::string::npos) {
    const std::string rest = input.substr(firstEnd + 1);
    const std::size_t split = rest.find("%%\n");
    batchText = rest.substr(0, split);
    if (split != std::string::npos) {
      prefsText = rest.substr(split + 3);
      hasPrefs = true;
    }
  }
  const std::vector<std::string> words = SafeWords(command);
  const std::string batch = SafeBatch(batchText);
  fuzz_support::InputDescription() = command;
  const Folder& folder = Prepared(batch, hasPrefs ? &prefsText : nullptr);
  const std::string prefsBefore = hasPrefs ? prefsText : std::string();

  char* outText = nullptr;
  char* errText = nullptr;
  std::size_t outSize = 0, errSize = 0;
  std::FILE* out = open_memstream(&outText, &outSize);
  std::FILE* err = open_memstream(&errText, &errSize);
  std::FILE* in = OpenText(batch);
  int status = -1;
  {
    const InFolder scratch(folder.root);
    status = RunCommandLine(words, in, out, err);
  }
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  const std::string outBytes(outText, outSize), errBytes(errText, errSize);
  std::free(outText);
  std::free(errText);

  FUZZ_CHECK(status == 0 || status == 1 || status == 2, "exit status %d", status);
  // The status lines are on standard output, or on standard error while
  // standard output carries a file.
  Said said = SaidIn(outBytes);
  const Said onErr = SaidIn(errBytes);
  said.created.insert(onErr.created.begin(), onErr.created.end());
  said.saved = said.saved || onErr.saved;
  // One job that wrote to standard output: what it wrote is that one file.
  const bool oneJob = std::none_of(words.begin(), words.end(), [](const std::string& word) {
    return word.rfind("--batch", 0) == 0;
  });
  if (onErr.wroteToOutput && oneJob && status == 0) {
    const std::string faults = Incomplete(outBytes);
    FUZZ_CHECK(faults.empty(), "the file on standard output is incomplete: %s", faults.c_str());
  }
  CheckFolder(folder, batch, said, prefsBefore);
  return 0;
}
