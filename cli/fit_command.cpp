#include "cli/fit_command.h"

#include <cmath>

#include "cli/command_line.h"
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
    if (name == "--json") {
      if (inlineValue) return "--json takes no value";
      job->json = true;
      continue;
    }
    if (name != "--kind" && name != "--unit")
      return FormatText("unknown option '%s' for fit: --kind, --json or --unit",
                        ShownWord(name).c_str());
    if (!inlineValue && i + 1 >= args.size()) return name + " needs a value";
    const std::string error =
        ApplyFitOption(name, inlineValue ? arg.substr(equals + 1) : args[++i], job);
    if (!error.empty()) return error;
  }
  if (positional.empty()) return "fit needs the point file: fit POINTS.csv";
  if (positional.size() > 1)
    return FormatText("unexpected argument '%s'", ShownWord(positional[1]).c_str());
  job->pointsPath = positional[0];
  return std::string();
}

// The sizes a fitted kind's line names, in the points' unit.
struct NamedValue {
  std::string name;
  double value;
};

std::vector<NamedValue> SizesOf(const KindFit& k) {
  std::vector<NamedValue> sizes = {{"W", k.fit.W}, {"H", k.fit.H}};
  if (k.kind->fit->radii != nullptr)
    for (const NamedRadius& radius : k.kind->fit->radii(k.fit.W, k.fit.H))
      sizes.push_back({radius.name, radius.radius});
  return sizes;
}

// Why the kind's line gives no sizes: its fit's refusal, or numbers that
// cannot be shown; "" when it gives them.
std::string WhyNotShown(const KindFit& k) {
  if (!k.fit.refusal.empty()) return k.fit.refusal;
  bool finite = std::isfinite(k.fit.rms) && std::isfinite(k.fit.max);
  for (const NamedValue& size : SizesOf(k)) finite = finite && std::isfinite(size.value);
  return finite ? std::string() : "the points lie too far apart";
}

// "pointed  W=1240.02 H=979.87 r=1100.00  rms=0.28 max=0.61 point=4  tilt=0.00",
// or "pointed  cannot be fitted: why"; point counts from 1 in file order.
std::string FitLine(const KindFit& k, const FitFrame& frame, int decimals) {
  const std::string why = WhyNotShown(k);
  if (!why.empty()) return FormatText("%s  cannot be fitted: %s", k.kind->word, why.c_str());
  std::string line = k.kind->word;
  const char* gap = "  ";
  for (const NamedValue& size : SizesOf(k)) {
    line += FormatText("%s%s=%.*f", gap, size.name.c_str(), decimals, size.value);
    gap = " ";
  }
  return line + FormatText("  rms=%.*f max=%.*f point=%d  tilt=%.2f", decimals, k.fit.rms,
                           decimals, k.fit.max, k.fit.farthest + 1, frame.tilt);
}

// The same as data: {"kind": "pointed", "W": 1240.02, ..., "tilt": 0.00}, or
// {"kind": "pointed", "reason": "why"}. Every text is the program's own.
std::string FitObject(const KindFit& k, const FitFrame& frame, int decimals) {
  const std::string why = WhyNotShown(k);
  if (!why.empty())
    return FormatText("{\"kind\": \"%s\", \"reason\": \"%s\"}", k.kind->word, why.c_str());
  std::string object = FormatText("{\"kind\": \"%s\"", k.kind->word);
  for (const NamedValue& size : SizesOf(k))
    object += FormatText(", \"%s\": %.*f", size.name.c_str(), decimals, size.value);
  return object + FormatText(", \"rms\": %.*f, \"max\": %.*f, \"point\": %d, \"tilt\": %.2f}",
                             decimals, k.fit.rms, decimals, k.fit.max, k.fit.farthest + 1,
                             frame.tilt);
}

void PrintFit(const PointFit& fit, const FitJob& job, int points, std::FILE* out) {
  const int decimals = job.unitIsMm ? 2 : 4;
  if (job.json) {
    std::fprintf(out, "{\"unit\": \"%s\", \"points\": %d, \"fits\": [", job.unitIsMm ? "mm" : "in",
                 points);
    for (std::size_t i = 0; i < fit.kinds.size(); ++i)
      std::fprintf(out, "%s%s", i > 0 ? ", " : "", FitObject(fit.kinds[i], fit.frame, decimals).c_str());
    std::fputs("]}\n", out);
    return;
  }
  for (const KindFit& k : fit.kinds)
    std::fprintf(out, "%s\n", FitLine(k, fit.frame, decimals).c_str());
}

}  // namespace

bool NamesFit(const std::vector<std::string>& args) { return !args.empty() && args[0] == "fit"; }

int RunFit(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  FitJob job;
  const std::string usage = ParseFit(args, &job);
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
  if (count > kMostFitPoints) {
    std::fprintf(err, "didovavuz-cli: fit takes %d to %d points: '%s' holds %d\n", kFewestFitPoints,
                 kMostFitPoints, job.pointsPath.c_str(), count);
    return kExitFailed;
  }
  const PointFit fit = FitPoints(curve.points, job.kinds);
  PrintFit(fit, job, count, out);
  for (const KindFit& k : fit.kinds)
    if (WhyNotShown(k).empty()) return kExitWritten;
  return kExitFailed;
}
