#include "cli/command_line.h"

#include <charconv>
#include <cstddef>
#include <system_error>

#include "curves/units.h"
#include "output/file_text.h"
#include "request/calibration_file.h"
#include "request/file_name.h"
#include "request/output_formats.h"
#include "request/print_options.h"
#include "request/printer_profiles.h"

namespace {

// The curve kinds an option applies to.
enum Kinds : unsigned { kCycloid = 1, kCatenary = 2, kPoints = 4, kComputed = 3, kEvery = 7 };

// What parsing has gathered so far.
struct Parse {
  CliJob job;
  std::vector<std::string> positional;
  bool unitInch = false;
  bool sizeAGiven = false, sizeBGiven = false;
  bool formatGiven = false;
  bool printerXGiven = false, printerYGiven = false;
  // The options used, each with the kinds it applies to, checked once the
  // kind is known.
  std::vector<std::pair<std::string, unsigned>> used;
};

using Apply = std::string (*)(Parse&, const std::string& option, const std::string& value);

struct Option {
  const char* name;       // "--width"
  const char* shortName;  // "-o", or "" for none
  bool takesValue;
  unsigned kinds;
  Apply apply;
};

std::string NotANumber(const std::string& option, const std::string& value, const char* what) {
  return FormatText("%s: '%s' is not %s", option.c_str(), value.c_str(), what);
}

// The whole of value as a double, as std::from_chars reads it: no locale.
bool ReadDouble(const std::string& value, double* number) {
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, *number);
  return error == std::errc() && stop == end && !value.empty();
}

std::string SetDouble(double* field, const std::string& option, const std::string& value) {
  return ReadDouble(value, field) ? std::string() : NotANumber(option, value, "a number");
}

std::string SizeA(Parse& parse, const std::string& option, const std::string& value) {
  parse.sizeAGiven = true;
  return SetDouble(&parse.job.request.sizeA, option, value);
}

std::string SizeB(Parse& parse, const std::string& option, const std::string& value) {
  parse.sizeBGiven = true;
  return SetDouble(&parse.job.request.sizeB, option, value);
}

std::string Percent(Parse& parse, const std::string& option, const std::string& value) {
  const char* end = value.data() + value.size();
  int percent = 0;
  const auto [stop, error] = std::from_chars(value.data(), end, percent);
  if (error != std::errc() || stop != end || value.empty())
    return NotANumber(option, value, "a whole number");
  parse.job.request.percent = percent;
  return std::string();
}

std::string ScaleWidth(Parse& parse, const std::string& option, const std::string& value) {
  return SetDouble(&parse.job.request.scale.width, option, value);
}

std::string ScaleHeight(Parse& parse, const std::string& option, const std::string& value) {
  return SetDouble(&parse.job.request.scale.height, option, value);
}

// value as one of names (same order as values), or an error listing them.
template <typename T, std::size_t N>
std::string Choose(const std::string& option, const std::string& value, const char* const (&names)[N],
                   const T (&values)[N], const char* list, T* chosen) {
  for (std::size_t i = 0; i < N; ++i) {
    if (value == names[i]) {
      *chosen = values[i];
      return std::string();
    }
  }
  return FormatText("%s: '%s' is not %s", option.c_str(), value.c_str(), list);
}

std::string Unit(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"mm", "inch"};
  static const bool kInch[] = {false, true};
  return Choose(option, value, kNames, kInch, "mm or inch", &parse.unitInch);
}

std::string Paper(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"letter", "legal", "a4", "a3"};
  static const PaperSize kPapers[] = {Letter, Legal, A4, A3};
  return Choose(option, value, kNames, kPapers, "letter, legal, a4 or a3", &parse.job.request.paper);
}

const char* const kFormatNames[] = {"pdf", "ps", "dxf", "csv", "svg"};
const OutputFormat kFormats[] = {Pdf, Ps, Dxf, Csv, Svg};

std::string Format(Parse& parse, const std::string& option, const std::string& value) {
  parse.formatGiven = true;
  return Choose(option, value, kFormatNames, kFormats, "pdf, ps, dxf, csv or svg",
                &parse.job.request.format);
}

std::string Title(Parse& parse, const std::string&, const std::string& value) {
  parse.job.request.title = value;
  return std::string();
}

std::string NoCaption(Parse& parse, const std::string&, const std::string&) {
  parse.job.request.captionOn = false;
  return std::string();
}

std::string Output(Parse& parse, const std::string&, const std::string& value) {
  parse.job.output = value;
  return std::string();
}

std::string Quiet(Parse& parse, const std::string&, const std::string&) {
  parse.job.quiet = true;
  return std::string();
}

std::string Verbose(Parse& parse, const std::string&, const std::string&) {
  parse.job.verbose = true;
  return std::string();
}

std::string Batch(Parse& parse, const std::string&, const std::string& value) {
  parse.job.action = CliAction::Batch;
  parse.job.batchPath = value;
  return std::string();
}

std::string Help(Parse& parse, const std::string&, const std::string&) {
  parse.job.action = CliAction::Help;
  return std::string();
}

std::string Version(Parse& parse, const std::string&, const std::string&) {
  if (parse.job.action != CliAction::Help) parse.job.action = CliAction::Version;
  return std::string();
}

// The printing options: the printer correction and its profiles, and the
// tiled sheets' layout.
std::string PrinterX(Parse& parse, const std::string& option, const std::string& value) {
  parse.printerXGiven = true;
  return SetDouble(&parse.job.request.correction.measuredX, option, value);
}

std::string PrinterY(Parse& parse, const std::string& option, const std::string& value) {
  parse.printerYGiven = true;
  return SetDouble(&parse.job.request.correction.measuredY, option, value);
}

std::string PrinterName(const std::string& option, const std::string& value, std::string* name) {
  const std::string refusal = PrinterNameRefusal(value);
  if (!refusal.empty()) return option + ": " + refusal;
  *name = value;
  return std::string();
}

std::string Printer(Parse& parse, const std::string& option, const std::string& value) {
  return PrinterName(option, value, &parse.job.printerName);
}

std::string SavePrinter(Parse& parse, const std::string& option, const std::string& value) {
  return PrinterName(option, value, &parse.job.savePrinter);
}

std::string Sheets(Parse& parse, const std::string& option, const std::string& value) {
  static const char* const kNames[] = {"landscape", "portrait", "auto"};
  static const SheetOrientation kOrientations[] = {
      SheetOrientation::Landscape, SheetOrientation::Upright, SheetOrientation::Fewest};
  return Choose(option, value, kNames, kOrientations, "auto, landscape or portrait",
                &parse.job.request.sheets);
}

std::string Overlap(Parse& parse, const std::string& option, const std::string& value) {
  return SetDouble(&parse.job.request.overlap, option, value);
}

const Option kOptions[] = {
    {"--width", "", true, kCycloid, SizeA},
    {"--height", "", true, kCycloid, SizeB},
    {"--length", "", true, kCatenary, SizeA},
    {"--depth", "", true, kCatenary, SizeB},
    {"--unit", "", true, kComputed, Unit},
    {"--percent", "", true, kComputed, Percent},
    {"--scale-width", "", true, kEvery, ScaleWidth},
    {"--scale-height", "", true, kEvery, ScaleHeight},
    {"--paper", "", true, kEvery, Paper},
    {"--format", "", true, kEvery, Format},
    {"--title", "", true, kEvery, Title},
    {"--no-caption", "", false, kEvery, NoCaption},
    {"--output", "-o", true, kEvery, Output},
    {"--quiet", "-q", false, kEvery, Quiet},
    {"--verbose", "-v", false, kEvery, Verbose},
    {"--batch", "", true, kEvery, Batch},
    {"--help", "-h", false, kEvery, Help},
    {"--version", "", false, kEvery, Version},
    // The printing options.
    {"--printer-x", "", true, kEvery, PrinterX},
    {"--printer-y", "", true, kEvery, PrinterY},
    {"--printer", "", true, kEvery, Printer},
    {"--save-printer", "", true, kEvery, SavePrinter},
    {"--sheets", "", true, kEvery, Sheets},
    {"--overlap", "", true, kEvery, Overlap},
};

const Option* FindOption(const std::string& name) {
  for (const Option& option : kOptions)
    if (name == option.name || name == option.shortName) return &option;
  return nullptr;
}

// The kind named by a word, with the bit of kinds it has.
bool KindOf(const std::string& word, CurveKind* kind, unsigned* bit) {
  static const char* const kNames[] = {"cycloid", "catenary", "csv"};
  static const CurveKind kKinds[] = {Cycloid, Catenary, CsvCurve};
  static const unsigned kBits[] = {kCycloid, kCatenary, kPoints};
  for (int i = 0; i < 3; ++i) {
    if (word == kNames[i]) {
      *kind = kKinds[i];
      *bit = kBits[i];
      return true;
    }
  }
  return false;
}

// The format an output path's extension names, if any.
bool FormatOfPath(const std::string& path, OutputFormat* format) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::size_t i = 0; i < sizeof kFormats / sizeof kFormats[0]; ++i) {
    if (extension == kFormatNames[i]) {
      *format = kFormats[i];
      return true;
    }
  }
  return false;
}

// Reads the options and the positional words into *parse.
std::string ReadWords(const std::vector<std::string>& args, Parse* parse) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
      parse->positional.push_back(arg);
      continue;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    const std::size_t equals = arg.find('=');
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      inlineValue = true;
    }
    const Option* option = FindOption(name);
    if (option == nullptr) return FormatText("unknown option '%s'", name.c_str());
    if (option->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) return FormatText("%s needs a value", name.c_str());
      value = args[++i];
    } else if (!option->takesValue && inlineValue) {
      return FormatText("%s takes no value", name.c_str());
    }
    const std::string error = option->apply(*parse, name, value);
    if (!error.empty()) return error;
    parse->used.emplace_back(name, option->kinds);
  }
  return std::string();
}

// The kind and its positional words; the options checked against it.
std::string ReadKind(Parse* parse) {
  CliJob& job = parse->job;
  const std::vector<std::string>& words = parse->positional;
  if (words.empty()) return "no curve kind given: cycloid, catenary or csv (see --help)";
  unsigned bit = 0;
  if (!KindOf(words[0], &job.request.kind, &bit))
    return FormatText("unknown curve kind '%s': cycloid, catenary or csv", words[0].c_str());
  const std::size_t wanted = job.request.kind == CsvCurve ? 2 : 1;
  if (job.request.kind == CsvCurve && words.size() < 2) return "csv needs the point file: csv POINTS.csv";
  if (words.size() > wanted) return FormatText("unexpected argument '%s'", words[wanted].c_str());
  if (job.request.kind == CsvCurve) job.pointsPath = words[1];
  for (const auto& [name, kinds] : parse->used)
    if ((kinds & bit) == 0) return FormatText("%s does not apply to %s", name.c_str(), words[0].c_str());
  return std::string();
}

// Sizes, unit and percent as the window holds them for the kind.
void SettleRequest(Parse* parse) {
  CurveRequest& request = parse->job.request;
  const CurveRequest start;
  if (request.kind == CsvCurve) {
    request.unitIsMm = true;
    request.percent = 100;
  } else if (parse->unitInch) {
    request.unitIsMm = false;
    // The start sizes as the window shows them after a switch to inches.
    if (!parse->sizeAGiven) request.sizeA = start.sizeA / kMmPerInch;
    if (!parse->sizeBGiven) request.sizeB = start.sizeB / kMmPerInch;
  }
  if (!parse->formatGiven) {
    OutputFormat fromPath = Pdf;
    if (FormatOfPath(parse->job.output, &fromPath)) request.format = fromPath;
  }
}

// A batch takes its curves from its lines: beside it only -q and -v.
std::string BatchRefusal(const Parse& parse) {
  if (!parse.positional.empty())
    return FormatText("--batch takes no curve: '%s'", parse.positional[0].c_str());
  for (const auto& used : parse.used) {
    const Option* option = FindOption(used.first);
    if (option->apply != Batch && option->apply != Quiet && option->apply != Verbose)
      return FormatText("%s does not apply to --batch", used.first.c_str());
  }
  return std::string();
}

// The printing options together: lengths in pairs, a profile's lengths not
// given twice, then their ranges, named as the options.
std::string PrintOptionsUsage(const Parse& parse) {
  const CliJob& job = parse.job;
  if (parse.printerXGiven != parse.printerYGiven)
    return parse.printerXGiven ? "--printer-x needs --printer-y" : "--printer-y needs --printer-x";
  if (!job.printerName.empty() && parse.printerXGiven)
    return "--printer takes its profile's lengths: leave out --printer-x and --printer-y";
  if (!job.savePrinter.empty() && !parse.printerXGiven)
    return "--save-printer needs the lengths: --printer-x X --printer-y Y";
  return PrintOptionsRefusal(job.request, {"--printer-x", "--printer-y", "--overlap"});
}

// `calibrate`: no other word, and of the options only the paper, a paged
// format and the output's.
std::string ReadCalibrate(Parse* parse) {
  if (parse->positional.size() > 1)
    return FormatText("unexpected argument '%s'", parse->positional[1].c_str());
  static const Apply kApplies[] = {Paper, Format, Output, Quiet, Verbose};
  for (const auto& used : parse->used) {
    const Option* option = FindOption(used.first);
    bool applies = false;
    for (Apply apply : kApplies) applies = applies || option->apply == apply;
    if (!applies) return FormatText("%s does not apply to calibrate", used.first.c_str());
  }
  CurveRequest& request = parse->job.request;
  if (!parse->formatGiven) FormatOfPath(parse->job.output, &request.format);
  const FormatRow* row = FormatRowOf(request.format);
  if (row == nullptr || !row->paged) return "calibrate writes pdf or ps";
  parse->job.action = CliAction::Calibrate;
  return std::string();
}

bool NamesCalibrate(const Parse& parse) {
  return !parse.positional.empty() && parse.positional[0] == "calibrate";
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  Parse parse;
  ParsedCommandLine parsed;
  parsed.usageError = ReadWords(args, &parse);
  parsed.job = parse.job;
  if (!parsed.usageError.empty()) return parsed;
  if (parse.job.action == CliAction::Help || parse.job.action == CliAction::Version) return parsed;
  if (parse.job.action == CliAction::Batch) {
    parsed.usageError = BatchRefusal(parse);
    return parsed;
  }
  if (NamesCalibrate(parse)) {
    parsed.usageError = ReadCalibrate(&parse);
    parsed.job = parse.job;
    return parsed;
  }
  if (parse.positional.empty() && !parse.job.savePrinter.empty()) {
    parse.job.action = CliAction::SavePrinter;
  } else {
    parsed.usageError = ReadKind(&parse);
    if (parsed.usageError.empty()) SettleRequest(&parse);
  }
  if (parsed.usageError.empty()) parsed.usageError = PrintOptionsUsage(parse);
  parsed.job = parse.job;
  return parsed;
}

std::string OutputPathOf(const CliJob& job) {
  if (!job.output.empty()) return job.output;
  const CurveRequest& request = job.request;
  if (job.action == CliAction::Calibrate) return CalibrationFileName(request.paper, request.format);
  if (request.kind != CsvCurve)
    return CurveFileName(request.kind, request.sizeA, request.sizeB, request.format);
  const std::size_t slash = job.pointsPath.rfind('/');
  std::string name = slash == std::string::npos ? job.pointsPath : job.pointsPath.substr(slash + 1);
  ReplaceFileExtension(&name, OutputExtension(request.format));
  return name;
}

const char* UsageText() {
  return "Usage: didovavuz-cli cycloid  [--width W] [--height H] [options]\n"
         "       didovavuz-cli catenary [--length L] [--depth D] [options]\n"
         "       didovavuz-cli csv POINTS.csv [options]\n"
         "       didovavuz-cli --batch JOBS.txt\n"
         "       didovavuz-cli calibrate [--paper P] [--format pdf|ps] [-o FILE]\n"
         "       didovavuz-cli --save-printer NAME --printer-x X --printer-y Y\n"
         "Writes a curve at full size as the Didovavuz window does: a PDF or PostScript\n"
         "template, a DXF polyline, CSV points or an SVG drawing.\n"
         "\n"
         "Sizes, in the unit of --unit (default 200 mm by 20 mm):\n"
         "  --width W              width of the cycloid-family arch\n"
         "  --height H             height of the arch\n"
         "  --length L             length (span) of the catenary\n"
         "  --depth D              depth (sag) of the catenary\n"
         "Options:\n"
         "  --unit mm|inch         unit of the sizes (default mm; csv: always mm)\n"
         "  --percent N            extent in percent of the base span (default 115;\n"
         "                         csv: always 100)\n"
         "  --scale-width X        factor on every x (default 1)\n"
         "  --scale-height X       factor on every y (default 1)\n"
         "  --paper letter|legal|a4|a3\n"
         "                         paper of the PDF and PostScript pages (default letter)\n"
         "  --format pdf|ps|dxf|csv|svg\n"
         "                         the file's format (default: from the output's\n"
         "                         extension, else pdf)\n"
         "  --title TEXT           title on the pages and in the SVG (default none)\n"
         "  --no-caption           leave out the caption line of sizes and scale factors\n"
         "  -o, --output PATH      the file to write (default: the automatic name, e.g.\n"
         "                         cycloid-w200.00-h20.00.pdf, in the current folder);\n"
         "                         - writes the file to standard output\n"
         "  -q, --quiet            print nothing when the file is written\n"
         "  -v, --verbose          print the writers' diagnostic lines on standard error\n"
         "  --batch FILE           run one job per line of FILE, written as the arguments\n"
         "                         after the program's name (- reads standard input)\n"
         "Printing (PDF and PostScript templates):\n"
         "  --printer-x X          the calibration page's 250 mm bar as printed, mm\n"
         "                         (237.5 to 262.5); with --printer-y the pages are\n"
         "                         drawn so that this printer prints them true\n"
         "  --printer-y Y          its 180 mm bar as printed, mm (171 to 189)\n"
         "  --save-printer NAME    keep the two lengths as printer NAME in the\n"
         "                         preferences (~/.fltk/didovavuz/didovavuz.prefs)\n"
         "  --printer NAME         use the lengths kept as printer NAME\n"
         "  --sheets auto|landscape|portrait\n"
         "                         how tiled sheets stand (default landscape; auto:\n"
         "                         the one that prints fewer sheets)\n"
         "  --overlap D            the strip tiled sheets share, in the unit of --unit\n"
         "                         (5 to 30 mm, 0.2 to 1.2 in; default 10 mm)\n"
         "  -h, --help             show this help and exit\n"
         "  --version              show the version and exit\n"
         "\n"
         "Exit status: 0 written, 1 refused or failed, 2 usage error.\n";
}
