/*
 * Runs the work through std::async while the calling thread alternates short waits with Fl::check,
 * so widget callbacks can run before the call returns.
 */
#include "app/off_the_loop.h"

#include <FL/Fl.H>

#include <chrono>
#include <future>

#include "app/settings_effect.h"

void RunOffTheLoop(const std::function<void()>& work, const std::string& progress) {
  std::future<void> done = std::async(std::launch::async, work);
  const auto step = std::chrono::duration<double, std::milli>(kOffTheLoopStepMs);
  if (done.wait_for(step) == std::future_status::ready) return done.get();
  ShowBothStatus(progress);
  do {
    Fl::check();
  } while (done.wait_for(step) != std::future_status::ready);
  // Rethrows here whatever work threw on its thread.
  done.get();
}
