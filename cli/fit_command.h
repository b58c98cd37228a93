// `didovavuz-cli fit POINTS.csv [--kind K]... [--json] [--unit mm|inch]
// [--write [template options]]`: every arch kind fitted to measured points
// (request/point_fit.h), one line per kind, best first, or the same as one
// JSON object; with --write also the template of the best kind at its
// fitted sizes, the points drawn and listed with their distances.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"

// Writes a parsed job's file as the command line writes a curve's, printing
// its status on out, or on err when statusOnErr or when the file itself
// goes to out; refusals on err. Returns the job's exit status.
using FileJobRunner = int (*)(const CliJob& job, std::FILE* out, std::FILE* err, bool statusOnErr);

// Whether the arguments ask for the fit: their first word is "fit".
bool NamesFit(const std::vector<std::string>& args);

// Runs the fit of the arguments (the first being "fit"): the table on out,
// a usage error (the template's options among them, checked before the file
// is read), a file that cannot be read or points that fit no kind on err as
// "didovavuz-cli: <text>". With --write, the best fitted kind of those
// asked for (ParseFitTemplate, cli/command_line.h) is written through
// writeFile, its status going to err beside --json; the table goes to err
// when the file goes to out (-o -), and -q prints neither. Returns kExitWritten when some kind was fitted (and,
// with --write, its file written), kExitFailed when none was, the file
// cannot be read or the template is refused or fails, kExitUsage.
int RunFit(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
           FileJobRunner writeFile);
