// The command line of didovavuz-cli, parsed into what it asks for: a curve
// request with its output, a batch of jobs, the help or the version. Plain
// functions over the argument words; nothing here runs a job or prints.
#pragma once

#include <string>
#include <vector>

#include "request/curve_request.h"

// Calibrate: the calibration page (request/calibration_file.h); SavePrinter:
// only store a printer profile (request/printer_profiles.h).
enum class CliAction { Write, Batch, Help, Version, Calibrate, SavePrinter };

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
  // The printer profile: the one --printer names, to read before writing,
  // and the one --save-printer names, to store the lengths under first.
  std::string printerName;
  std::string savePrinter;
};

// A parsed command line: the job, or a usage error ("" when there is none)
// such as "unknown option '--colour'", "--width needs a value" or
// "--width: 'abc' is not a number".
struct ParsedCommandLine {
  CliJob job;
  std::string usageError;
};

// Parses the arguments after the program's name. Numbers are read in the C
// locale whatever the process's locale. The format is --format, else the one
// the output's extension names, else PDF. Sizes not given are the window's
// 200 by 20 mm, in inches with --unit inch; the CSV curve is always in mm at
// 100 percent, as the window's CSV mode keeps it. `calibrate` takes only
// --paper, --format (pdf or ps), -o, -q and -v. The printer's lengths come
// as a pair (--printer-x and --printer-y) within request/print_options.h's
// ranges, refused naming the option; --overlap is in the unit of --unit.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// Where the job's file goes: -o as given, else the name the window composes
// automatically, in the current folder: calibration-letter.pdf for the
// calibration page; for a computed curve e.g.
// cycloid-w200.00-h20.00.pdf; for the CSV curve the point file's name with
// the format's extension in place of its own (as the window renames it).
std::string OutputPathOf(const CliJob& job);

// The --help text: every option, one per line.
const char* UsageText();
