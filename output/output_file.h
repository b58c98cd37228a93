// Safe writing of an output file, shared by every writer (PostScript, PDF,
// DXF, CSV). The file is written into a temporary file in the target's folder
// and renamed over the target only when every byte was written, flushed,
// synced and closed without error. So a failed write never leaves a partial
// file and never destroys an existing file of that name.
#pragma once

#include <cstdio>
#include <string>

struct TextSink;

struct OutputFile {
  std::FILE* file = nullptr;  // the temporary file while open
  std::string path;           // the target
  std::string tempPath;
};

// Starts writing `path`. Returns false, with nothing created, when the target
// cannot be a writable file: its folder is missing or not writable, the path
// names a folder or ends in "/", or an existing file there is not writable.
bool OpenOutputFile(OutputFile& out, const std::string& path);

// Finishes the file: flush, sync, close, then rename over the target. Returns
// false on any failure (a full disk included); the temporary file is then
// removed and an existing target is left as it was.
bool CommitOutputFile(OutputFile& out);

// The same for a file written through a text sink (output/text_sink.h) on
// out.file: the sink's bytes go to the file first. A sink that has failed
// (a write error, a refused replacement) discards the file instead, and the
// result is false.
bool CommitOutputFile(OutputFile& out, TextSink& sink);

// Abandons an open file: closes and removes the temporary file.
void DiscardOutputFile(OutputFile& out);

// The status texts that every writer returns.
std::string CreatedFileStatus(const std::string& path);  // "Created file %s"
std::string CantOpenStatus(const std::string& path);     // "Can't open file '%s'"
std::string CantWriteStatus(const std::string& path);    // "Can't write file '%s'"
