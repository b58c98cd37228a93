// What became of a request for a file: one value that every writer returns
// and every front end reads. Whether a file was written is its outcome,
// never its text; the status sentence the user sees is made from it here and
// nowhere else.
#pragma once

#include <functional>
#include <string>

struct TextSink;

enum class Outcome {
  Created,  // the file is in place
  Refused,  // nothing was written: the request cannot give a correct file
  Failed,   // the file could not be opened or written; an existing file is kept
};

// What a file carries beside its curve, as its status names it.
struct ExtrasCount {
  int offsets = 0;
  bool former = false;
  int parts = 0;  // the joint marks' parts, 0 for none
  bool stations = false;
  // The voussoirs of a ring: their count, or -1 where they are laid from a
  // course and a joint; 0 for none.
  int voussoirs = 0;
};

struct FileResult {
  Outcome outcome = Outcome::Refused;
  std::string path;     // the file as named by the request
  std::string message;  // a refusal's or failure's text; empty once created
  // A tiled template's printed sheets (besides its assembly page), the
  // paper's name as the pages say it, and whether the assembly page is
  // written; 0 for every other file.
  int sheets = 0;
  std::string sheetPaper;
  bool assemblyPage = true;
  // Said in parentheses after the created file, e.g. how its rows were made.
  std::string note;
  // Named after the file and its sheets; none for a plain curve.
  ExtrasCount extras;
};

inline bool Written(const FileResult& result) { return result.outcome == Outcome::Created; }

FileResult CreatedFile(const std::string& path);
FileResult RefusedFile(const std::string& message);
FileResult FailedFile(const std::string& path, const std::string& message);

// "6 sheets of A4 and an assembly page", "1 sheet of A4 and an assembly
// page", without the assembly page "1 sheet of 914 mm roll, 2650 mm long":
// a tiled template's pages.
std::string SheetsText(int sheets, const std::string& paper, bool assemblyPage = true);

// "2 offsets and a former", "an offset, a former, the marks of 9 parts and a
// station table": the extras in a phrase; "" for none.
std::string ExtrasText(const ExtrasCount& extras);

// The status line of a result: "Created file %s", followed by ": " and its
// SheetsText for a tiled template, by " with " (", with "
// after the sheets) and the ExtrasText when extras are drawn, and by " (%s)"
// for a note; or the refusal's or failure's message as it stands.
std::string StatusText(const FileResult& result);
// The same for a file written to standard output under the name in
// result.path: "Wrote %s to standard output", then the sheets or the note.
std::string StreamStatusText(const FileResult& result);

// Writes path through the safe save (output/output_file.h): opens it, lets
// `body` append the whole file to the sink, and puts the file in place.
// body returns false when what it wrote must not be kept (the file is then
// discarded and the result is a write failure, as for a failed write).
// onOpenFailure, when given, runs before the open failure is returned.
using SinkBody = std::function<bool(TextSink&)>;
FileResult WriteSinkFile(const std::string& path, const SinkBody& body,
                         const std::function<void()>& onOpenFailure = nullptr);
