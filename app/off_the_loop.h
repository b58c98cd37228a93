// Long work of a command (a large file written, a refusal that costs a
// curve's extras) run on a thread of its own while the window keeps
// answering: redrawing, and taking its events.
#pragma once

#include <functional>
#include <string>

// How often the window takes its events while the work runs, and how long
// the work runs before `progress` shows.
constexpr double kOffTheLoopStepMs = 10;

// Runs work() on a thread of its own and returns when it is done, taking
// the window's events every kOffTheLoopStepMs meanwhile; once it has run
// that long, both windows' status shows `progress`. work must read nothing
// that the window may change meanwhile (no setting, no CSV point of the
// window: copies of them).
void RunOffTheLoop(const std::function<void()>& work, const std::string& progress);
