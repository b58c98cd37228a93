// A thread of its own that makes what the workshop shows of its settings,
// so that the window answers while a large curve and its extras are worked
// out. The newest job wins: asking for one cancels the job in hand (through
// its request's cancel flag, which the core's long loops check), and a
// result of an older job is never handed out. It calls no FLTK: the window
// takes the results on its own thread (workshop_job.h).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "app/workshop_picture.h"

class JobWorker {
 public:
  JobWorker();
  // Stops as Stop does.
  ~JobWorker();
  JobWorker(const JobWorker&) = delete;
  JobWorker& operator=(const JobWorker&) = delete;

  // Hands the worker the job of making the request's picture with its
  // lines merged for the box (the thread starts on the first), replacing
  // any not yet begun and cancelling the one in hand. The request gets its
  // cancel flag here.
  void Ask(CurveRequest request, const PreviewBox& box);
  // The newest picture of the newest job not taken yet, waiting up to
  // `wait` for one: first the curve alone (for a job with extras), then
  // the whole picture; null when none came.
  SharedPicture Take(std::chrono::milliseconds wait);
  // Cancels the job in hand, drops any not begun and waits for the thread
  // to end; a later Ask starts it again.
  void Stop();
  // Whether the newest job's whole picture has been handed out.
  bool Settled() const;
  // Whole pictures made and jobs cancelled since the start, for tests.
  long Made() const;
  long Cancelled() const;

 private:
  void Run();
  void Hand(std::uint64_t job, SharedPicture picture);

  mutable std::mutex mutex_;
  std::condition_variable asked_, handed_;
  std::unique_ptr<CurveRequest> pending_;
  PreviewBox box_;
  std::uint64_t newest_ = 0;  // the number of the newest job asked
  std::shared_ptr<std::atomic<bool>> cancelInHand_;
  SharedPicture result_;      // of job newest_, not taken yet, or null
  bool settled_ = true;
  bool stop_ = false;
  long made_ = 0, cancelled_ = 0;
  std::thread thread_;
};
