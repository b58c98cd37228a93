#include "cli/cli_run.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "cli/batch.h"
#include "cli/command_line.h"
#include "curves/curve_shape.h"
#include "output/diagnostics.h"
#include "output/file_text.h"
#include "output/output_file.h"
#include "output/preferences_file.h"
#include "request/calibration_file.h"
#include "request/curve_requests.h"
#include "request/own_input.h"
#include "request/point_file_reader.h"
#include "request/printer_profiles.h"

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
// (a mkdir and rmdir cost more than writing the default template).
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                          "/didovavuz-cli-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchFolder() {
    if (!path.empty()) rmdir(path.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// Copies the file at path to out and flushes out; false on any failure.
bool CopyToStream(const std::string& path, std::FILE* out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[1 << 16];
  bool ok = true;
  for (std::size_t got; ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    ok = std::fwrite(buffer, 1, got, out) == got;
  ok = !std::ferror(file) && ok;
  std::fclose(file);
  return std::fflush(out) == 0 && ok;
}

// The status with the scratch path shown as "-", the name the user gave.
std::string AsStandardOutput(std::string status, const std::string& path) {
  const std::size_t at = status.find(path);
  if (at != std::string::npos) status.replace(at, path.size(), "-");
  return status;
}

// Reads the point file into the request, its extent as the sizes (as the
// window shows them in CSV mode). Returns "" or why it cannot be read.
std::string LoadPoints(const std::string& path, CurveRequest* request) {
  auto points = std::make_shared<CurvePoints>();
  std::string status;
  if (!ReadPointFile(path, points.get(), &status)) return status;
  const PointBounds bounds = points->count > 0 ? BoundsOf(*points) : PointBounds{0, 0, 0, 0};
  request->sizeA = bounds.maxX - bounds.minX;
  request->sizeB = bounds.maxY - bounds.minY;
  request->points = points;
  request->sourcePath = path;
  return std::string();
}

// Writes the request's file at path; *created tells whether it was.
std::string MakeFileAt(CurveRequest request, const std::string& path, bool* created) {
  request.path = path;
  const FileResult result = MakeCurveFile(request);
  *created = Written(result);
  return StatusText(result);
}

// Writes the request's file into a scratch folder under its automatic name,
// copies it to out and removes it. The status names the file "-".
std::string MakeFileOnStream(const CurveRequest& request, const CliJob& job, std::FILE* out,
                             bool* created) {
  *created = false;
  const ScratchFolder scratch;
  if (scratch.path.empty()) return "can't make a temporary folder for the file";
  CliJob named = job;
  named.output.clear();
  const std::string path = scratch.path + "/" + OutputPathOf(named);
  const std::string status = MakeFileAt(request, path, created);
  const bool copied = *created && CopyToStream(path, out);
  std::remove(path.c_str());
  if (*created && !copied) {
    *created = false;
    return "can't write the file to standard output";
  }
  return AsStandardOutput(status, path);
}

// Printer profiles: the job's --save-printer stored, its --printer read.
// Each returns "" or why the job stops.
std::string SaveJobPrinter(const CliJob& job, std::string* saved) {
  const PrinterCorrection& lengths = job.request.correction;
  const FileResult result =
      SavePrinterProfile(PreferencesPath(), job.savePrinter, lengths.measuredX, lengths.measuredY);
  if (!Written(result)) return StatusText(result);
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
int RunSavePrinter(const CliJob& job, std::FILE* out, std::FILE* err) {
  std::string saved;
  const std::string failure = SaveJobPrinter(job, &saved);
  if (!failure.empty()) {
    PrintError(err, "", failure);
    return kExitFailed;
  }
  if (!job.quiet) PrintLine(out, "", saved);
  return kExitWritten;
}

// Writes the calibration page.
int RunCalibrate(const CliJob& job, std::FILE* out, std::FILE* err) {
  SetDiagnosticsOn(job.verbose);
  const FileResult result =
      MakeCalibrationFile(OutputPathOf(job), job.request.paper, job.request.format);
  if (!Written(result)) {
    PrintError(err, "", StatusText(result));
    return kExitFailed;
  }
  if (!job.quiet) PrintLine(out, "", StatusText(result));
  return kExitWritten;
}

// Writes the job's file and prints its status; lead starts every line.
int RunJob(const CliJob& job, const std::string& lead, std::FILE* out, std::FILE* err) {
  SetDiagnosticsOn(job.verbose);
  CurveRequest request = job.request;
  const bool toOutput = job.output == "-";
  std::string saved;
  std::string refusal = job.savePrinter.empty() ? std::string() : SaveJobPrinter(job, &saved);
  if (refusal.empty()) refusal = JobPrinterCorrection(job, &request);
  if (!saved.empty() && !job.quiet) PrintLine(toOutput ? err : out, lead, saved);
  if (refusal.empty() && request.kind == CsvCurve) {
    refusal = LoadPoints(job.pointsPath, &request);
    if (refusal.empty() && !toOutput && NamesOneFile(job.pointsPath, OutputPathOf(job)))
      refusal = "won't write over the point file '" + job.pointsPath + "': name the output with -o";
  }
  bool created = false;
  std::string status = refusal;
  if (refusal.empty())
    status = toOutput ? MakeFileOnStream(request, job, out, &created)
                      : MakeFileAt(request, OutputPathOf(job), &created);
  if (!created) {
    PrintError(err, lead, status.empty() ? "no file written" : status);
    return kExitFailed;
  }
  if (!job.quiet) PrintLine(toOutput ? err : out, lead, status);
  return kExitWritten;
}

// Runs every job of the batch; a line that fails does not stop the others.
int RunBatch(const CliJob& batch, std::FILE* in, std::FILE* out, std::FILE* err) {
  const bool fromInput = batch.batchPath == "-";
  std::FILE* file = fromInput ? in : std::fopen(batch.batchPath.c_str(), "r");
  if (file == nullptr) {
    PrintError(err, "", CantOpenStatus(batch.batchPath));
    return kExitFailed;
  }
  int status = kExitWritten;
  char* text = nullptr;
  std::size_t capacity = 0;
  std::vector<std::string> words;
  for (long number = 1; getline(&text, &capacity, file) >= 0; ++number) {
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const std::string lead = "line " + std::to_string(number) + ": ";
    const std::string splitError = SplitJobLine(line, &words);
    if (!splitError.empty()) {
      PrintError(err, lead, splitError);
      status = kExitFailed;
      continue;
    }
    if (words.empty()) continue;
    ParsedCommandLine parsed = ParseCommandLine(words);
    if (parsed.usageError.empty() && parsed.job.action != CliAction::Write)
      parsed.usageError = "a batch line holds one curve, not --batch, --help or --version";
    if (!parsed.usageError.empty()) {
      PrintError(err, lead, parsed.usageError);
      status = kExitFailed;
      continue;
    }
    parsed.job.quiet = parsed.job.quiet || batch.quiet;
    parsed.job.verbose = parsed.job.verbose || batch.verbose;
    if (RunJob(parsed.job, lead, out, err) != kExitWritten) status = kExitFailed;
  }
  std::free(text);
  if (!fromInput) std::fclose(file);
  return status;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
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
    case CliAction::Calibrate:
      return RunCalibrate(parsed.job, out, err);
    case CliAction::SavePrinter:
      return RunSavePrinter(parsed.job, out, err);
    default:
      return RunJob(parsed.job, "", out, err);
  }
}
