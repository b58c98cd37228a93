// `didovavuz-cli fit POINTS.csv [--kind K]... [--json] [--unit mm|inch]`:
// every arch kind fitted to measured points (request/point_fit.h), one line
// per kind, best first, or the same as one JSON object.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Whether the arguments ask for the fit: their first word is "fit".
bool NamesFit(const std::vector<std::string>& args);

// Runs the fit of the arguments (the first being "fit"): the table on out,
// a usage error, a file that cannot be read or points that fit no kind on
// err as "didovavuz-cli: <text>". Returns kExitWritten when some kind was
// fitted, kExitFailed when none was or the file cannot be read, kExitUsage.
int RunFit(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
