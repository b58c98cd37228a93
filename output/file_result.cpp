/*
 * Builds the results that file writers return and turns them into status sentences. The outcome
 * decides the wording: a written file gets a sentence assembled from its path, sheets, extras and
 * note, while any other result shows its message unchanged. WriteSinkFile runs one save from
 * opening through the body to the commit, and reports each way it can end as such a result.
 */
#include "output/file_result.h"

#include <vector>

#include "output/file_text.h"
#include "output/output_file.h"
#include "output/text_sink.h"

// Sheets, extras and note keep their defaults, so the status names the path alone until the caller
// fills them in.
FileResult CreatedFile(const std::string& path) {
  FileResult result;
  result.outcome = Outcome::Created;
  result.path = path;
  return result;
}

FileResult RefusedFile(const std::string& message) {
  FileResult result;
  result.outcome = Outcome::Refused;
  result.message = message;
  return result;
}

FileResult FailedFile(const std::string& path, const std::string& message) {
  FileResult result;
  result.outcome = Outcome::Failed;
  result.path = path;
  result.message = message;
  return result;
}

std::string SheetsText(int sheets, const std::string& paper, bool assemblyPage) {
  return FormatText("%d %s of %s%s", sheets, sheets == 1 ? "sheet" : "sheets", paper.c_str(),
                    assemblyPage ? " and an assembly page" : "");
}

namespace {

// "one", "one and two", "one, two and three".
std::string Listed(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The last part is joined by "and", the earlier ones by commas; a single part gets neither,
    // since i stays 0.
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

// What follows the file's name: a tiled template's sheets, its extras, any
// note.
std::string CreatedDetails(const FileResult& result) {
  std::string status;
  // With 6 sheets of A4, an assembly page, 2 offsets and a former this gives ": 6 sheets of A4 and
  // an assembly page, with 2 offsets and a former". With 0 sheets, assemblyPage is ignored
  // although it defaults to true.
  if (result.sheets > 0)
    status += ": " + SheetsText(result.sheets, result.sheetPaper, result.assemblyPage);
  const std::string extras = ExtrasText(result.extras);
  if (!extras.empty()) status += (result.sheets > 0 ? ", with " : " with ") + extras;
  if (!result.note.empty()) status += " (" + result.note + ")";
  return status;
}

}  // namespace

std::string ExtrasText(const ExtrasCount& extras) {
  std::vector<std::string> parts;
  if (extras.offsets == 1) parts.push_back("an offset");
  if (extras.offsets > 1) parts.push_back(FormatText("%d offsets", extras.offsets));
  if (extras.former) parts.push_back("a former");
  if (extras.parts > 0) parts.push_back(FormatText("the marks of %d parts", extras.parts));
  if (extras.voussoirs > 0) parts.push_back(FormatText("%d voussoirs", extras.voussoirs));
  // A negative count means the number is not known here, so the phrase gives none.
  if (extras.voussoirs < 0) parts.push_back("the voussoirs of its course");
  if (extras.stations) parts.push_back("a station table");
  return Listed(parts);
}

std::string StatusText(const FileResult& result) {
  if (!Written(result)) return result.message;
  return CreatedFileStatus(result.path) + CreatedDetails(result);
}

std::string StreamStatusText(const FileResult& result) {
  if (!Written(result)) return result.message;
  return FormatText("Wrote %s to standard output", result.path.c_str()) + CreatedDetails(result);
}

FileResult WriteSinkFile(const std::string& path, const SinkBody& body,
                         const std::function<void()>& onOpenFailure) {
  OutputFile output;
  if (!OpenOutputFile(output, path)) {
    if (onOpenFailure) onOpenFailure();
    return FailedFile(path, output.refusal);
  }
  // The sink writes to output.file, so it is made only once the open has succeeded.
  const auto sink = NewTextSink(output.file);
  if (!body(*sink)) {
    // The body refused what it wrote; a reason only when a write failed.
    const bool writeFailed = sink->failed;
    DiscardOutputFile(output);
    return FailedFile(path, CantWriteStatus(path, writeFailed ? output.error : 0));
  }
  // The commit can fail even after the body succeeded. A refusal text takes precedence over the
  // error number, being already a whole message.
  if (!CommitOutputFile(output, *sink))
    return FailedFile(path, !output.refusal.empty() ? output.refusal
                                                   : CantWriteStatus(path, output.error));
  return CreatedFile(path);
}
