// A program started by a test in a child process: in a folder of its own,
// with settings added to its environment; killed and reaped when the test
// leaves it running.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

class RunningProgram {
 public:
  // Runs program in folder ("" for the test's own) with each "NAME=value"
  // of environment set.
  RunningProgram(const std::string& program, const std::string& folder,
                 const std::vector<std::string>& environment = {}) {
    pid_ = fork();
    if (pid_ == 0) {
      for (const std::string& setting : environment) {
        const std::size_t equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
      }
      if (folder.empty() || chdir(folder.c_str()) == 0)
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~RunningProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }

  // The exit status once the program ends; -1 when it did not end normally
  // within `seconds` (it is then killed on leaving scope).
  int WaitForExit(int seconds) {
    for (int tick = 0; tick < seconds * 20; ++tick) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(50 * 1000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace testing_support
