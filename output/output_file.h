// Safe writing of an output file, shared by every writer (PostScript, PDF,
// DXF, CSV). The file is written into a temporary file in the target's folder
// and put in place of the target only when every byte was written, flushed,
// synced and closed without error. So a failed write never leaves a partial
// file and never destroys an existing file of that name.
//
// - A target that is a symbolic link is written through it: the link stays,
//   and the file it finally names is replaced (a dangling link: the path it
//   names is created), in that file's folder and as safely.
// - A replaced file keeps its permission bits (read, write and execute for
//   owner, group and others; set-user-ID, set-group-ID and sticky are
//   dropped) and, where the process may set them, its owner and group: root
//   keeps both, anyone else the group where it is one of the process's own. A
//   new file gets 0666 less the umask, as from fopen.
// - A target that is not a regular file (a folder, a device, a FIFO, a socket)
//   is refused and left alone; it is never opened.
// - On Linux the temporary file is made with O_TMPFILE: it has no name until
//   it is complete, so a process killed while writing leaves nothing behind.
//   Where the file system refuses O_TMPFILE, a named temporary file
//   ".didovavuz-tmp-" and 12 random letters and digits is used (made with
//   O_EXCL, never over a file); while it exists, SIGINT, SIGTERM, SIGHUP and
//   SIGPIPE remove it before the process ends by the signal as it would have
//   without this. Only signals left at their default action are caught, so a
//   SIGHUP ignored under nohup stays ignored. The program writes one file at a
//   time: the latest named temporary file is the one removed.
// - SIGKILL cannot be caught: a process killed so while writing a named
//   temporary file leaves it. Each temporary file is locked (flock) while
//   its writer has it open, and a save that uses a named temporary file
//   first removes, in the same folder, every file named exactly as a named
//   temporary file is that is a regular file of the process's own user,
//   unchanged for more than an hour, not locked and, where the file system
//   tells (a write lease), open in no process.
// - While a KeepingExistingFiles lives, no file is replaced: see there.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

struct TextSink;

struct OutputFile {
  std::FILE* file = nullptr;  // the temporary file while open
  std::string path;           // the target as given
  // After OpenOutputFile returned false, the status text to show: the text
  // of NotRegularFileStatus when the target is not a regular file, of
  // NotReplacedStatus when a file is kept, else that of CantOpenStatus.
  // After CommitOutputFile returned false, NotReplacedStatus when a file
  // that appeared at the target meanwhile is kept, else empty.
  std::string refusal;
  // errno of the call that failed (OpenOutputFile, CommitOutputFile), the
  // reason to give with CantOpenStatus or CantWriteStatus; 0 while none has.
  int error = 0;
  std::string target;    // path with its symbolic links followed
  std::string tempPath;  // the named temporary file; empty for an unnamed one
};

// Starts writing `path`. Returns false, with nothing created and
// out.refusal set, when the target cannot be a writable regular file: its
// folder is missing or not writable, the path ends in "/", an existing file
// there is not writable, a chain of symbolic links does not end, or the path
// names something other than a regular file.
bool OpenOutputFile(OutputFile& out, const std::string& path);

// Finishes the file: flush, sync, close, then put it in place of the target
// in one rename (or, for an unnamed file and a target that does not exist,
// one link). Returns false on any failure (a full disk included); nothing of
// the new file is left then and an existing target is as it was.
bool CommitOutputFile(OutputFile& out);

// The same for a file written through a text sink (output/text_sink.h) on
// out.file: the sink's bytes go to the file first. A sink that has failed
// (a write error, a refused replacement) discards the file instead, and the
// result is false.
bool CommitOutputFile(OutputFile& out, TextSink& sink);

// Abandons an open file: closes and removes the temporary file. out.error,
// when still 0, takes errno: the reason of the write that failed, if one did.
void DiscardOutputFile(OutputFile& out);

// True (the default): OpenOutputFile tries O_TMPFILE first. Tests set it to
// false to reach the named temporary file of file systems without it.
extern bool outputFileTriesTmpfile;

// While alive, the safe saves of the thread that made it replace no file
// (the command line's --no-clobber): a target path where anything is, a
// dangling symbolic link too, is refused at the open; and at the commit the
// file is put in place only where still nothing is, in one step where the
// file system allows it (a link of the O_TMPFILE file; renameat2 with
// RENAME_NOREPLACE, else a hard link, of a named one), so that of two
// writers of one new name one is refused. Where the file system has none of
// these (FAT through FUSE, some network file systems), the last look and the
// rename are two steps, and a file made between them is replaced. The
// refusal is NotReplacedStatus.
class KeepingExistingFiles {
 public:
  KeepingExistingFiles();
  ~KeepingExistingFiles();
  KeepingExistingFiles(const KeepingExistingFiles&) = delete;
  KeepingExistingFiles& operator=(const KeepingExistingFiles&) = delete;

 private:
  bool previous_;
};

// A folder of the caller's, made fresh from pattern (mkdtemp's: a path
// ending in XXXXXX), for one file `name`
// that the caller writes there and reads back (the command line's file for
// standard output: the writers seek, a pipe cannot). Until
// RemoveScratchFolder, the signals that remove a named temporary file also
// remove that file and the folder, so a process ended by one leaves
// nothing. One at a time. Returns the folder, or "" when none could be made.
std::string GuardScratchFolder(const std::string& pattern, const std::string& name);
// Removes the file `name` in folder, if there, and the folder; guarded no more.
void RemoveScratchFolder(const std::string& folder, const std::string& name);

// The status texts that every writer returns. An error (errno, as in
// OutputFile::error) other than 0 adds ": " and the system's reason in
// English, e.g. "Can't write file 'a.pdf': No space left on device".
std::string CreatedFileStatus(const std::string& path);                 // "Created file %s"
std::string CantOpenStatus(const std::string& path, int error = 0);     // "Can't open file '%s'"
std::string CantWriteStatus(const std::string& path, int error = 0);    // "Can't write file '%s'"
std::string NotRegularFileStatus(const std::string& path);  // "'%s' is not a regular file"
// "'%s' exists: not replaced (--no-clobber)"
std::string NotReplacedStatus(const std::string& path);
// text, then ": " and the system's reason for error (errno) unless it is 0.
std::string WithReason(const std::string& text, int error);
