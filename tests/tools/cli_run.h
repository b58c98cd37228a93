// The command line run as a user runs it in a folder, its standard output
// and standard error kept apart (RunCommand sends the error to the output).
#pragma once

#include <filesystem>
#include <string>

#include "tests/tools/test_support.h"

namespace testing_support {

struct CliRun {
  int exitCode;
  std::string out, err;
};

// didovavuz-cli with the shell words args, in folder, input on its standard
// input, stopped after 30 s. The redirections come before args, so that one
// in args wins.
inline CliRun RunCli(const std::string& folder, const std::string& args,
                     const std::string& input = "") {
  const std::string in = folder + "/.stdin", out = folder + "/.stdout", err = folder + "/.stderr";
  WriteWholeFile(in, input);
  CliRun run;
  run.exitCode = RunCommand("(cd " + ShellQuote(folder) + " && timeout 30 " +
                            ShellQuote(DIDOVAVUZ_CLI) + " <" + ShellQuote(in) + " >" +
                            ShellQuote(out) + " 2>" + ShellQuote(err) + " " + args + ")")
                     .exitCode;
  run.out = ReadWholeFile(out);
  run.err = ReadWholeFile(err);
  for (const std::string& file : {in, out, err}) std::filesystem::remove(file);
  return run;
}

}  // namespace testing_support
