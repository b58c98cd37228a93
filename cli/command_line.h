// The command line of didovavuz-cli, parsed into what it asks for: a curve
// request with its output, a batch of jobs, the help or the version. Plain
// functions over the argument words; nothing here runs a job or prints.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "request/curve_request.h"

// Calibrate: the calibration page (request/calibration_file.h); SavePrinter:
// only store a printer profile (request/printer_profiles.h).
enum class CliAction { Write, Info, Batch, Help, Version, Calibrate, SavePrinter };

// The longest title taken, in bytes: what the window's title field holds.
constexpr std::size_t kMostTitleBytes = 199;

struct CliJob {
  CliAction action = CliAction::Write;
  // The curve and its settings, at the window's start values where the
  // command line says nothing; path is not set here (see OutputPathOf).
  CurveRequest request;
  std::string pointsPath;  // kind CsvCurve: the point file to read
  std::string output;      // -o: "" for the automatic name, "-" for standard output
  std::string batchPath;   // --batch: the jobs file, "-" for standard input
  bool quiet = false;
  bool verbose = false;
  bool noClobber = false;  // -n: an existing file is not replaced
  bool json = false;       // info: the facts as one JSON object
  // The printer profile: the one --printer names, to read before writing,
  // and the one --save-printer names, to store the lengths under first.
  std::string printerName;
  std::string savePrinter;
};

// A parsed command line: the job, or a usage error ("" when there is none)
// such as "unknown option '--colour'", "--width needs a value",
// "--width: 'abc' is not a number", "--width: '1,5' is not a number: type a
// decimal point", "--width: '1e400' is out of range: Width
// must be from 1 to 10000 mm" (a number no field can hold, with the range of
// the kind and unit), "-o: the file name is empty" or "--title: the title is
// longer than 199 bytes". A word shown in a message is cut to 80 bytes and
// "...".
struct ParsedCommandLine {
  CliJob job;
  std::string usageError;
};

// Parses the arguments after the program's name. Numbers are read in the C
// locale whatever the process's locale, a leading "+" taken as their sign;
// one out of every field's range is refused with its own field's range
// whatever else is given; a 0 given to an option whose 0 means "none" in the
// request (--former, --divide, --stations, the printer lengths, --overlap)
// is out of range as any other. The format is --format, else the one the
// output's extension names, else PDF. Sizes not given are the window's 200
// by 20 mm, in inches with --unit inch; the CSV curve is always in mm at 100
// percent, as the window's CSV mode keeps it. --paper is a named paper's
// word, WxH or roll:W, its sides in the unit of --unit, refused out of the
// ranges of pages/paper.h ("--paper: '1e300x5' is out of range: A sheet
// must be ..."). `calibrate` takes only --paper, --unit, --format (pdf or
// ps), -o, -q and -v, its output named as a curve's. The printer's lengths come as a pair (--printer-x and
// --printer-y) within request/print_options.h's ranges, refused naming the
// option; --overlap is in the unit of --unit. What the command or the format
// cannot use is refused ("%s does not apply to %s"): for `info` the output,
// -n, the former, divisions, stations and every printing option; --stations
// for DXF and SVG; --former, --divide and (without --stations) --offset for
// CSV; --printer, --sheets, --overlap and (without --save-printer) the
// printer lengths for DXF, SVG and CSV.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// Whether name ("--offset", "-o") is an option of the curve commands; when
// it is, *takesValue says whether it takes a value (the next word, or after
// "=").
bool IsCurveOption(const std::string& name, bool* takesValue);

// The template options of `fit --write` (the words after "fit" that are not
// the fit's own, each option with its value), parsed as a curve's are into
// the job of the fitted arch, whose kind is `kind` and unit the fit's until
// the fit names kind and sizes. What the fit settles (the sizes, --unit,
// --percent, --scale-width and --scale-height, --smooth) and what belongs to
// another command (--json, --batch, --help, --version) is refused as "%s
// does not apply to fit"; so is --stations for a point file, whose rows are
// the measured points ("--stations does not apply to csv of a fit: its rows
// are the measured points"); and whatever the format cannot use, as for a
// curve.
ParsedCommandLine ParseFitTemplate(const std::vector<std::string>& words, CurveKind kind,
                                   bool unitIsMm);

// A word the user gave as a message shows it: whole when short, else its
// first 80 bytes (never cutting a UTF-8 character) and "...".
std::string ShownWord(const std::string& word);

// Whether path names a folder (following symbolic links); "-" never does.
bool IsFolder(const std::string& path);

// The name the window composes automatically for the job's curve: for a
// computed curve e.g. cycloid-w200.00-h20.00.pdf; for the CSV curve the
// point file's name with the format's extension in place of its own;
// calibration-letter.pdf for the calibration page.
std::string AutomaticName(const CliJob& job);

// Where the job's file goes: -o as given, or in the folder it names under
// the automatic name; without -o the automatic name in the current folder.
std::string OutputPathOf(const CliJob& job);

// The --help text: every option, one per line.
const char* UsageText();
