// didovavuz-cli: the curves of the window from the command line (cli_run.h).
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
  return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), stdin, stdout, stderr);
}
