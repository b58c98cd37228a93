#include "cli/fit_command.h"

#include "cli/exit_status.h"
#include "output/file_text.h"
#include "request/point_file_reader.h"
#include "request/point_fit.h"

namespace {

// What the fit's command line asks for.
struct FitJob {
  std::string pointsPath;
  std::vector<const CurveKindRow*> kinds;  // none: every kind the fit tries
  bool json = false;
  bool unitIsMm = true;
  bool write = false;
  // --write: the template's options as given, each with its value.
  std::vector<std::string> templateWords;
};

// "cycloid, circular, ... or catenary-arch": the kinds the fit tries.
std::string FitKindWords() {
  const std::vector<const CurveKindRow*> rows = FitKindRows();
  std::string words;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) words += i + 1 == rows.size() ? " or " : ", ";
    words += rows[i]->word;
  }
  return words;
}

// Applies one option with its value; "" or the usage error.
std::string ApplyFitOption(const std::string& name, const std::string& value, FitJob* job) {
  if (name == "--kind") {
    const CurveKindRow* row = KindRowOfWord(value);
    if (row == nullptr || row->fit == nullptr)
      return FormatText("--kind: '%s' is not a kind the fit tries: %s", ShownWord(value).c_str(),
                        FitKindWords().c_str());
    job->kinds.push_back(row);
  } else if (name == "--unit") {
    if (value != "mm" && value != "inch")
      return FormatText("--unit: '%s' is not mm or inch", ShownWord(value).c_str());
    job->unitIsMm = value == "mm";
  }
  return std::string();
}

// Whether the option is the fit's own and takes no value.
bool FitFlag(const std::string& name) { return name == "--json" || name == "--write"; }

// A template option with its value (the next word unless given after "="),
// kept for --write; "" or the usage error.
std::string KeepTemplateOption(const std::vector<std::string>& args, std::size_t* i,
                               bool inlineValue, const std::string& name, FitJob* job) {
  bool takesValue = false;
  if (!IsCurveOption(name, &takesValue))
    return FormatText("unknown option '%s' for fit: --kind, --json, --unit, --write and, with "
                      "--write, the options of a template",
                      ShownWord(name).c_str());
  job->templateWords.push_back(args[*i]);
  if (takesValue && !inlineValue) {
    if (*i + 1 >= args.size()) return name + " needs a value";
    job->templateWords.push_back(args[++*i]);
  }
  return std::string();
}

// Parses the words after "fit" into *job; "" or the usage error.
std::string ParseFit(const std::vector<std::string>& args, FitJob* job) {
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const bool inlineValue = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = inlineValue ? arg.substr(0, equals) : arg;
    std::string error;
    if (FitFlag(name)) {
      if (inlineValue) return name + " takes no value";
      (name == "--json" ? job->json : job->write) = true;
    } else if (name == "--kind" || name == "--unit") {
      if (!inlineValue && i + 1 >= args.size()) return name + " needs a value";
      error = ApplyFitOption(name, inlineValue ? arg.substr(equals + 1) : args[++i], job);
    } else {
      error = KeepTemplateOption(args, &i, inlineValue, name, job);
    }
    if (!error.empty()) return error;
  }
  if (positional.empty()) return "fit needs the point file: fit POINTS.csv";
  if (positional.size() > 1)
    return FormatText("unexpected argument '%s'", ShownWord(positional[1]).c_str());
  if (!job->write && !job->templateWords.empty()) {
    const std::string& first = job->templateWords[0];
    return FormatText("%s does not apply to fit without --write",
                      first.substr(0, first.find('=')).c_str());
  }
  job->pointsPath = positional[0];
  return std::string();
}

// The same as FitLine as data: {"kind": "pointed", "W": 1240.02, ...,
// "tilt": 0.00}, or {"kind": "pointed", "reason": "why"}. Every text is the
// program's own.
std::string FitObject(const KindFit& k, const FitFrame& frame, int decimals) {
  const std::string why = FitRefusal(k);
  if (!why.empty())
    return FormatText("{\"kind\": \"%s\", \"reason\": \"%s\"}", k.kind->word, why.c_str());
  std::string object = FormatText("{\"kind\": \"%s\"", k.kind->word);
  for (const NamedSize& size : FitSizes(k))
    object += FormatText(", \"%s\": %.*f", size.name.c_str(), decimals, size.value);
  return object + FormatText(", \"rms\": %.*f, \"max\": %.*f, \"point\": %d, \"tilt\": %.2f}",
                             decimals, k.fit.rms, decimals, k.fit.max, k.fit.farthest + 1,
                             frame.tilt);
}

void PrintFit(const PointFit& fit, const FitJob& job, int points, std::FILE* out) {
  if (job.json) {
    const int decimals = job.unitIsMm ? 2 : 4;
    std::fprintf(out, "{\"unit\": \"%s\", \"points\": %d, \"fits\": [", job.unitIsMm ? "mm" : "in",
                 points);
    for (std::size_t i = 0; i < fit.kinds.size(); ++i)
      std::fprintf(out, "%s%s", i > 0 ? ", " : "", FitObject(fit.kinds[i], fit.frame, decimals).c_str());
    std::fputs("]}\n", out);
    return;
  }
  for (const KindFit& k : fit.kinds)
    std::fprintf(out, "%s\n", FitLine(k, fit.frame, job.unitIsMm).c_str());
}

// The template job of --write, parsed before anything is read: its usage
// error, or "".
std::string TemplateUsage(const FitJob& job, CliJob* out) {
  const CurveKind kind = (job.kinds.empty() ? FitKindRows() : job.kinds).front()->kind;
  const ParsedCommandLine parsed = ParseFitTemplate(job.templateWords, kind, job.unitIsMm);
  *out = parsed.job;
  return parsed.usageError;
}

}  // namespace

bool NamesFit(const std::vector<std::string>& args) { return !args.empty() && args[0] == "fit"; }

int RunFit(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
           FileJobRunner writeFile) {
  FitJob job;
  CliJob file;
  std::string usage = ParseFit(args, &job);
  if (usage.empty() && job.write) usage = TemplateUsage(job, &file);
  if (!usage.empty()) {
    std::fprintf(err, "didovavuz-cli: %s\n", usage.c_str());
    return kExitUsage;
  }
  PointCurve curve;
  std::string status;
  if (!LoadPointCurve(job.pointsPath, &curve, &status)) {
    std::fprintf(err, "didovavuz-cli: %s\n", status.c_str());
    return kExitFailed;
  }
  const int count = curve.points.count;
  const std::string tooMany = PointCountRefusal(job.pointsPath, count);
  if (!tooMany.empty()) {
    std::fprintf(err, "didovavuz-cli: %s\n", tooMany.c_str());
    return kExitFailed;
  }
  const PointFit fit = FitPoints(curve.points, job.kinds);
  // Standard output carries the template when -o is "-": the table then
  // goes with the status, to standard error.
  const bool fileOnOut = job.write && file.output == "-";
  if (!(job.write && file.quiet)) PrintFit(fit, job, count, fileOnOut ? err : out);
  const KindFit* best = BestFit(fit);
  if (best == nullptr) {
    if (job.write) std::fputs("didovavuz-cli: no kind fits the points: no file written\n", err);
    return kExitFailed;
  }
  if (!job.write) return kExitWritten;
  SetFittedCurve(fit, *best, curve.points, &file.request);
  // Beside --json the status goes to standard error, so that standard
  // output holds the one JSON object.
  return writeFile(file, out, err, job.json);
}
