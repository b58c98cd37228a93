#include "cli/cli_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>

#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/fit_command.h"
#include "curves/curve_shape.h"
#include "output/diagnostics.h"
#include "output/file_text.h"
#include "output/output_file.h"
#include "output/preferences_file.h"
#include "request/calibration_file.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/request_drawing.h"
#include "request/own_input.h"
#include "request/point_file_reader.h"
#include "request/printer_profiles.h"
#include "request/request_ranges.h"

namespace {

const char kProgram[] = "didovavuz-cli";

void PrintLine(std::FILE* stream, const std::string& lead, const std::string& text) {
  std::fprintf(stream, "%s%s\n", lead.c_str(), text.c_str());
}

void PrintError(std::FILE* err, const std::string& lead, const std::string& text) {
  std::fprintf(err, "%s: %s%s\n", kProgram, lead.c_str(), text.c_str());
}

// A folder of its own for a file that goes to standard output: the writers
// seek (the PDF's cross-reference table), a pipe cannot. Made only for that
// (a mkdir and rmdir cost more than writing the default template). While it
// exists, a signal that ends the process removes it with the file in it.
struct ScratchFolder {
  std::string path, name;
  explicit ScratchFolder(const std::string& fileName) : name(fileName) {
    const char* tmp = std::getenv("TMPDIR");
    path = GuardScratchFolder(
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/didovavuz-cli-XXXXXX", name);
  }
  ~ScratchFolder() { Remove(); }
  void Remove() {
    if (!path.empty()) RemoveScratchFolder(path, name);
    path.clear();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// Copies file to out and flushes out; false on any failure.
bool CopyToStream(std::FILE* file, std::FILE* out) {
  char buffer[1 << 16];
  bool ok = true;
  for (std::size_t got; ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    ok = std::fwrite(buffer, 1, got, out) == got;
  ok = !std::ferror(file) && ok;
  return std::fflush(out) == 0 && ok;
}

// Reads the point file into the request as the window does, its extent as
// the sizes. Returns "" or why it cannot be read.
std::string LoadPoints(const std::string& path, CurveRequest* request) {
  auto curve = std::make_shared<PointCurve>();
  std::string status;
  if (!LoadPointCurve(path, curve.get(), &status)) return status;
  request->sizeA = curve->width;
  request->sizeB = curve->height;
  request->points = std::shared_ptr<const CurvePoints>(curve, &curve->points);
  request->sourcePath = curve->source;
  return std::string();
}

// Writes the request's file at path; with noClobber an existing file (or
// anything else of that name) is left alone and the job refused, also one
// that another process makes while this one writes (output/output_file.h).
FileResult MakeFileAt(CurveRequest request, const std::string& path, bool noClobber) {
  request.path = path;
  if (!noClobber) return MakeCurveFile(request);
  // Refused before the curve is computed, when it can be.
  struct stat info;
  if (lstat(path.c_str(), &info) == 0) return RefusedFile(NotReplacedStatus(path));
  const KeepingExistingFiles keep;
  return MakeCurveFile(request);
}

// A writer of the job's file at a path.
using WriteAt = std::function<FileResult(const std::string& path)>;

// Writes the file into a scratch folder under `name`, removes it once open
// and copies it to out, so that nothing is left however the copy ends (a
// reader that quits gives SIGPIPE). The result names `name`, the file having
// none of its own.
FileResult MakeFileOnStream(const std::string& name, const WriteAt& write, std::FILE* out) {
  ScratchFolder scratch(name);
  if (scratch.path.empty()) return FailedFile("-", "can't make a temporary folder for the file");
  FileResult result = write(scratch.path + "/" + scratch.name);
  std::FILE* file = Written(result) ? std::fopen(result.path.c_str(), "rb") : nullptr;
  scratch.Remove();
  const bool copied = file != nullptr && CopyToStream(file, out);
  if (file != nullptr) std::fclose(file);
  if (Written(result) && !copied) return FailedFile("-", "can't write the file to standard output");
  result.path = scratch.name;
  return result;
}

// Where a job's lines go: each led by `lead` ("line N: " in a batch); its
// status on out, or on err when out carries a file (this job's, or with
// outCarriesFiles any job's of its batch); refusals on err.
struct JobOutput {
  std::string lead;
  std::FILE* out;
  std::FILE* err;
  bool outCarriesFiles = false;
};

std::FILE* StatusStream(const CliJob& job, const JobOutput& to) {
  return job.output == "-" || to.outCarriesFiles ? to.err : to.out;
}

// A job's end: its refusal or failure on err, else its status unless quiet.
int Finish(const CliJob& job, const JobOutput& to, const std::string& refusal,
           const std::string& status) {
  if (!refusal.empty()) {
    PrintError(to.err, to.lead, refusal);
    return kExitFailed;
  }
  if (!job.quiet) PrintLine(StatusStream(job, to), to.lead, status);
  return kExitWritten;
}

// Writes the job's file where its -o says: at its output path, or on to.out.
// Then prints as Finish.
int FinishFile(const CliJob& job, const JobOutput& to, const WriteAt& write) {
  const FileResult result = job.output == "-" ? MakeFileOnStream(AutomaticName(job), write, to.out)
                                              : write(OutputPathOf(job));
  if (!Written(result))
    return Finish(job, to, result.message.empty() ? "no file written" : result.message, "");
  return Finish(job, to, "", job.output == "-" ? StreamStatusText(result) : StatusText(result));
}

// Printer profiles: the job's --save-printer stored, its --printer read.
// Each returns "" or why the job stops. Lines of the preferences that could
// not be kept are told on err.
std::string SaveJobPrinter(const CliJob& job, const JobOutput& to, std::string* saved) {
  const PrinterCorrection& lengths = job.request.correction;
  const FileResult result =
      SavePrinterProfile(PreferencesPath(), job.savePrinter, lengths.measuredX, lengths.measuredY);
  if (!Written(result)) return StatusText(result);
  if (!result.note.empty()) PrintError(to.err, to.lead, result.note);
  *saved = FormatText("Saved printer '%s': x %g mm, y %g mm, in %s", job.savePrinter.c_str(),
                      lengths.measuredX, lengths.measuredY, result.path.c_str());
  return std::string();
}

// The correction of the job's printer profile, if it names one, into
// *request; "" or why there is none.
std::string JobPrinterCorrection(const CliJob& job, CurveRequest* request) {
  if (!job.savePrinter.empty()) request->correction.profile = job.savePrinter;
  if (job.printerName.empty()) return std::string();
  return LoadPrinterProfile(PreferencesPath(), job.printerName, &request->correction);
}

// Stores the profile of a job that names no curve.
int RunSavePrinter(const CliJob& job, const JobOutput& to) {
  std::string saved;
  const std::string failure = SaveJobPrinter(job, to, &saved);
  return Finish(job, to, failure, saved);
}

// Writes the calibration page.
int RunCalibrate(const CliJob& job, const JobOutput& to) {
  SetDiagnosticsOn(job.verbose);
  return FinishFile(job, to, [&](const std::string& path) {
    return MakeCalibrationFile(path, job.request.paper, job.request.format);
  });
}

// Writes the job's file and prints its status.
int RunJob(const CliJob& job, const JobOutput& to) {
  SetDiagnosticsOn(job.verbose);
  CurveRequest request = job.request;
  std::string saved;
  std::string refusal = job.savePrinter.empty() ? std::string() : SaveJobPrinter(job, to, &saved);
  if (refusal.empty()) refusal = JobPrinterCorrection(job, &request);
  if (!saved.empty() && !job.quiet) PrintLine(StatusStream(job, to), to.lead, saved);
  // A curve read from points is never written over: the core refuses a path
  // that names its file, whichever way the path is spelt.
  if (refusal.empty() && KindRow(request.kind).sizesFromPoints)
    refusal = LoadPoints(job.pointsPath, &request);
  if (!refusal.empty()) return Finish(job, to, refusal, "");
  // A file for standard output is the program's own, in its scratch folder.
  const bool keepExisting = job.noClobber && job.output != "-";
  return FinishFile(
      job, to, [&](const std::string& path) { return MakeFileAt(request, path, keepExisting); });
}

// The facts of the job's curve on out, as "name: value unit" lines or one
// JSON object.
int RunInfo(const CliJob& job, std::FILE* out, std::FILE* err) {
  CurveRequest request = job.request;
  std::string refusal =
      KindRow(request.kind).sizesFromPoints ? LoadPoints(job.pointsPath, &request) : std::string();
  if (refusal.empty()) refusal = RangeRefusal(request);
  std::vector<CurveFact> facts;
  if (refusal.empty()) refusal = CurveFactsOf(request, &facts);
  if (!refusal.empty()) {
    PrintError(err, "", refusal);
    return kExitFailed;
  }
  const char* unit = request.unitIsMm ? "mm" : "in";
  const int decimals = request.unitIsMm ? 2 : 4;
  if (job.json) std::fprintf(out, "{\"unit\": \"%s\"", unit);
  for (const CurveFact& fact : facts) {
    if (!fact.text.empty()) {
      if (job.json)
        std::fprintf(out, ", \"%s\": \"%s\"", fact.name.c_str(), fact.text.c_str());
      else
        std::fprintf(out, "%s: %s\n", fact.name.c_str(), fact.text.c_str());
      continue;
    }
    // A count has no unit and no decimals; an angle a length's decimals.
    const int places = fact.isLength || fact.isAngle ? decimals : 0;
    const char* factUnit = fact.isLength ? unit : fact.isAngle ? "degrees" : "";
    if (job.json) {
      std::fprintf(out, ", \"%s\": %.*f", fact.name.c_str(), places, fact.value);
      if (!fact.where.empty())
        std::fprintf(out, ", \"%s where\": \"%s\"", fact.name.c_str(), fact.where.c_str());
    } else {
      std::fprintf(out, "%s: %.*f%s%s%s%s\n", fact.name.c_str(), places, fact.value,
                   *factUnit != '\0' ? " " : "", factUnit, fact.where.empty() ? "" : " ",
                   fact.where.c_str());
    }
  }
  if (job.json) std::fputs("}\n", out);
  return kExitWritten;
}

// --- The batch ---------------------------------------------------------------

// Opens the batch file at path for reading: a regular file only, checked
// before a read could block (a FIFO without a writer). Returns null with
// *refusal set when it cannot be read.
std::FILE* OpenBatchFile(const std::string& path, std::string* refusal) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *refusal = CantOpenStatus(path, errno);
    return nullptr;
  }
  struct stat info;
  std::FILE* file = nullptr;
  if (fstat(fd, &info) != 0) {
    *refusal = CantOpenStatus(path, errno);
  } else if (!S_ISREG(info.st_mode)) {
    *refusal = NotRegularFileStatus(path);
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
             (file = fdopen(fd, "rb")) == nullptr) {
    *refusal = CantOpenStatus(path, errno);
  }
  if (file == nullptr) close(fd);
  return file;
}

// Whether path names the file open as batch: the rule of point files for a
// named batch, the same device and inode for standard input.
bool IsTheBatch(const std::string& path, const std::string& batchPath, std::FILE* batch) {
  if (batchPath != "-") return NamesOneFile(batchPath, path);
  struct stat input, named;
  return fstat(fileno(batch), &input) == 0 && stat(path.c_str(), &named) == 0 &&
         input.st_dev == named.st_dev && input.st_ino == named.st_ino;
}

// "" for a job a batch line runs, else why it does not.
std::string NotInBatch(CliAction action) {
  switch (action) {
    case CliAction::Write:
    case CliAction::Calibrate:
    case CliAction::SavePrinter:
      return std::string();
    case CliAction::Info:
      return "info prints the facts of a curve, not a file: give it a command line of its own";
    case CliAction::Batch:
      return "--batch does not apply to a batch line: one batch runs at a time";
    default:
      return "--help and --version do not apply to a batch line";
  }
}

// Runs a job that writes a file or stores a profile.
int RunFileJob(const CliJob& job, const JobOutput& to) {
  switch (job.action) {
    case CliAction::Calibrate:
      return RunCalibrate(job, to);
    case CliAction::SavePrinter:
      return RunSavePrinter(job, to);
    default:
      return RunJob(job, to);
  }
}

// The fit's writer of its template (cli/fit_command.h FileJobRunner).
int RunFittedFile(const CliJob& job, std::FILE* out, std::FILE* err, bool statusOnErr) {
  return RunFileJob(job, {"", out, err, statusOnErr});
}

// A line of the batch, parsed: its job, or the usage error that refuses it.
struct BatchJob {
  std::string lead;  // "line N: "
  std::string refusal;
  CliJob job;
  bool blank = false;  // no words: nothing to run
};

BatchJob ParseBatchLine(const BatchLine& line, const CliJob& batch, std::FILE* file) {
  BatchJob parsed;
  parsed.lead = "line " + std::to_string(line.number) + ": ";
  parsed.refusal = line.refusal;
  std::vector<std::string> words;
  if (parsed.refusal.empty()) parsed.refusal = SplitJobLine(line.text, &words);
  if (!parsed.refusal.empty()) return parsed;
  parsed.blank = words.empty();
  if (parsed.blank) return parsed;
  ParsedCommandLine command = ParseCommandLine(words);
  parsed.refusal = command.usageError;
  if (parsed.refusal.empty()) parsed.refusal = NotInBatch(command.job.action);
  parsed.job = command.job;
  parsed.job.quiet = parsed.job.quiet || batch.quiet;
  parsed.job.verbose = parsed.job.verbose || batch.verbose;
  if (parsed.refusal.empty() && parsed.job.output != "-" &&
      IsTheBatch(OutputPathOf(parsed.job), batch.batchPath, file))
    parsed.refusal =
        "won't write over the batch file '" + batch.batchPath + "': name another output";
  return parsed;
}

// The batch's lines, each parsed, from a file read whole: no job runs before
// every line is known, and none when it cannot be read whole (*failure set).
std::vector<BatchJob> ReadBatch(const CliJob& batch, std::FILE* in, std::string* failure) {
  const bool fromInput = batch.batchPath == "-";
  std::FILE* file = fromInput ? in : OpenBatchFile(batch.batchPath, failure);
  std::vector<BatchJob> jobs;
  if (file == nullptr) return jobs;
  std::vector<BatchLine> lines;
  if (ReadBatchLines(file, &lines)) {
    for (const BatchLine& line : lines) jobs.push_back(ParseBatchLine(line, batch, file));
  } else {
    *failure = WithReason("Can't read file '" + batch.batchPath + "'", errno);
  }
  if (!fromInput) std::fclose(file);
  return jobs;
}

// Runs every job of the batch; a line that fails does not stop the others.
// While any job writes its file to out, every status goes to err.
int RunBatch(const CliJob& batch, std::FILE* in, std::FILE* out, std::FILE* err) {
  std::string failure;
  const std::vector<BatchJob> jobs = ReadBatch(batch, in, &failure);
  if (!failure.empty()) {
    PrintError(err, "", failure);
    return kExitFailed;
  }
  bool outCarriesFiles = false;
  for (const BatchJob& line : jobs)
    outCarriesFiles = outCarriesFiles || (line.refusal.empty() && line.job.output == "-");
  int written = 0, total = 0;
  for (const BatchJob& line : jobs) {
    if (line.blank) continue;
    ++total;
    if (!line.refusal.empty()) PrintError(err, line.lead, line.refusal);
    if (line.refusal.empty() &&
        RunFileJob(line.job, {line.lead, out, err, outCarriesFiles}) == kExitWritten)
      ++written;
  }
  if (!batch.quiet)
    std::fprintf(outCarriesFiles ? err : out, "%d of %d jobs written\n", written, total);
  return written == total ? kExitWritten : kExitFailed;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
  if (NamesFit(args)) return RunFit(args, out, err, RunFittedFile);
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.usageError.empty()) {
    PrintError(err, "", parsed.usageError);
    return kExitUsage;
  }
  switch (parsed.job.action) {
    case CliAction::Help:
      std::fputs(UsageText(), out);
      return kExitWritten;
    case CliAction::Version:
      std::fprintf(out, "%s %s\n", kProgram, DIDOVAVUZ_VERSION);
      return kExitWritten;
    case CliAction::Batch:
      return RunBatch(parsed.job, in, out, err);
    case CliAction::Info:
      return RunInfo(parsed.job, out, err);
    default:
      return RunFileJob(parsed.job, {"", out, err});
  }
}
