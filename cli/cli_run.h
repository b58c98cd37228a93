// Running didovavuz-cli: one command line, or a batch of them, through the
// same file requests as the window, printing what the window's status line
// would show.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/exit_status.h"

// Runs the arguments after the program's name, reading the batch from `in`
// when it is named "-". A written file's status ("Created file
// ...") goes to out, or to err when the file itself goes to out (-o -);
// refusals, failures and usage errors go to err as "didovavuz-cli: <text>".
// In a batch every job runs and each line's text is led by "line N: ".
// Returns kExitWritten, kExitFailed (a refusal or failure, or any failed job
// of a batch) or kExitUsage.
int RunCommandLine(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                   std::FILE* err);
