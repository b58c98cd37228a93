// Running a piece of a test in a child process: for calls that must not
// block (a read or a save aimed at a FIFO), so that a regression fails the
// test instead of hanging it, and for tests that kill a process mid-write.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testing_support {

struct ChildResult {
  bool returned = false;  // the work returned and the child exited normally
  std::string text;       // what the work returned, or how the child ended
};

// Runs work in a forked child and hands back the text it returns. A child
// still busy after `seconds` is ended by SIGALRM; the generous default only
// catches a call that blocks for good.
inline ChildResult RunInChild(const std::function<std::string()>& work, unsigned seconds = 30) {
  ChildResult result;
  int channel[2];
  if (pipe(channel) != 0) {
    result.text = "no pipe";
    return result;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    alarm(seconds);
    const std::string text = work();
    std::size_t sent = 0;
    while (sent < text.size()) {
      const ssize_t wrote = write(channel[1], text.data() + sent, text.size() - sent);
      if (wrote <= 0) _exit(2);
      sent += static_cast<std::size_t>(wrote);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  close(channel[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    result.text = "no child";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.returned = true;
    result.text = text;
  } else if (WIFSIGNALED(status)) {
    result.text = "child ended by signal " + std::to_string(WTERMSIG(status));
  } else {
    result.text = "child exited with " + std::to_string(WEXITSTATUS(status));
  }
  return result;
}

}  // namespace testing_support
