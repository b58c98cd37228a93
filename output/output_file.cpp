#include "output/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "output/file_text.h"
#include "output/text_sink.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The mode a new file gets from fopen: 0666 less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool CanBeWrittenAsFile(const std::string& path) {
  if (path.empty() || path.back() == '/') return false;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT;
  return !S_ISDIR(info.st_mode) && access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool OpenOutputFile(OutputFile& out, const std::string& path) {
  out = OutputFile();
  if (!CanBeWrittenAsFile(path)) return false;
  std::string pattern = FolderOf(path) + "/.didovavuz-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  fchmod(fd, NewFileMode());
  std::FILE* file = fdopen(fd, "w+b");
  if (file == nullptr) {
    close(fd);
    unlink(name.data());
    return false;
  }
  out.file = file;
  out.path = path;
  out.tempPath = name.data();
  return true;
}

bool CommitOutputFile(OutputFile& out) {
  if (out.file == nullptr) return false;
  bool ok = std::fflush(out.file) == 0 && std::ferror(out.file) == 0;
  ok = fsync(fileno(out.file)) == 0 && ok;
  ok = std::fclose(out.file) == 0 && ok;
  out.file = nullptr;
  if (ok) ok = std::rename(out.tempPath.c_str(), out.path.c_str()) == 0;
  if (!ok) unlink(out.tempPath.c_str());
  out.tempPath.clear();
  return ok;
}

bool CommitOutputFile(OutputFile& out, TextSink& sink) {
  if (FlushSink(sink)) return CommitOutputFile(out);
  DiscardOutputFile(out);
  return false;
}

void DiscardOutputFile(OutputFile& out) {
  if (out.file != nullptr) std::fclose(out.file);
  out.file = nullptr;
  if (!out.tempPath.empty()) unlink(out.tempPath.c_str());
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
