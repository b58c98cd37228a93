// Start-up of two window programs to their first mapped top-level window,
// for scripts/bench. The programs run in turn (A B A B ...), each from its
// start until the X server reports the map of a window on the root (a
// MapNotify on the root window, selected before the start, so the figure's
// resolution is the event's, not a polling tool's). The program then has
// kSettle to draw its window before it is asked to close (WM_DELETE_WINDOW),
// and its peak memory is its own accounting from wait4. The ratio A/B is taken pair by pair, so a machine
// whose speed drifts during the runs still gives a meaningful ratio.
//
// Needs a display of its own with no window manager (xvfb-run -a): every map
// on it is taken for the program's window.
//
// Usage: didovavuz_window_timer RUNS PROGRAM_A PROGRAM_B
// Prints one line per program with the median, min and max start-up in ms
// and the median peak RSS in MB, then the median of the pairwise ratios with
// their min and max. Exits 1 when a window does not show within 10 s.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kLimit{10};
constexpr std::chrono::milliseconds kSettle{200};

struct Run {
  double milliseconds;
  double peakMegabytes;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts program with its output streams on /dev/null; -1 when it cannot.
pid_t Start(const char* program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

// The next window mapped on the root, or None after the deadline.
Window NextMappedWindow(Display* display, Clock::time_point deadline) {
  const int connection = ConnectionNumber(display);
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) return event.xmap.window;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection, &readable);
    timeval wait = {0, 100000};
    select(connection + 1, &readable, nullptr, nullptr, &wait);
  }
  return None;
}

void AskToClose(Display* display, Window window) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// The ended child's peak RSS in MB; killed when it has not ended in time.
double WaitForEnd(pid_t pid) {
  const Clock::time_point deadline = Clock::now() + kLimit;
  rusage usage = {};
  int status = 0;
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// One start of program; false when no window showed within the limit.
bool TimeOne(Display* display, const char* program, Run* run) {
  XSync(display, True);  // no event left from an earlier run
  const Clock::time_point start = Clock::now();
  const pid_t pid = Start(program);
  if (pid < 0) return false;
  const Window window = NextMappedWindow(display, start + kLimit);
  run->milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (window != None) {
    std::this_thread::sleep_for(kSettle);
    AskToClose(display, window);
  }
  run->peakMegabytes = WaitForEnd(pid);
  return window != None;
}

void PrintProgram(const char* label, const char* program, const std::vector<Run>& runs) {
  std::vector<double> times, peaks;
  for (const Run& run : runs) {
    times.push_back(run.milliseconds);
    peaks.push_back(run.peakMegabytes);
  }
  std::printf("%s %s: start-up median %.1f ms (min %.1f, max %.1f), peak RSS median %.1f MB\n", label,
              program, Median(times), *std::min_element(times.begin(), times.end()),
              *std::max_element(times.begin(), times.end()), Median(peaks));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc == 4 ? std::atoi(argv[1]) : 0;
  if (runs < 1 || runs > 1000) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM_A PROGRAM_B (RUNS from 1 to 1000)\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  std::vector<Run> a, b;
  std::vector<double> ratios;
  for (int i = 0; i < runs; ++i) {
    Run runA, runB;
    if (!TimeOne(display, argv[2], &runA) || !TimeOne(display, argv[3], &runB)) {
      std::fprintf(stderr, "%s: a window did not show within %lld s\n", argv[0],
                   static_cast<long long>(kLimit.count()));
      return 1;
    }
    a.push_back(runA);
    b.push_back(runB);
    ratios.push_back(runA.milliseconds / runB.milliseconds);
  }
  PrintProgram("A", argv[2], a);
  PrintProgram("B", argv[3], b);
  std::printf("A/B start-up, median of %d pairs: %.2f (min %.2f, max %.2f)\n", runs, Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  XCloseDisplay(display);
  return 0;
}
