/*
 * Makes pictures on one background thread, passing work through one pending slot and one result
 * slot, both guarded by mutex_. Ask fills the first and wakes Run, which draws with the lock
 * released and gives its pictures to Hand; Hand fills the second for Take.
 */
#include "app/job_worker.h"

#include <utility>

JobWorker::JobWorker() = default;

JobWorker::~JobWorker() { Stop(); }

void JobWorker::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    if (cancelInHand_) cancelInHand_->store(true);
  }
  asked_.notify_all();
  // Joined without the lock, since Run must take mutex_ to see stop_ and return.
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  stop_ = false;
  pending_.reset();
  settled_ = true;
}

void JobWorker::Ask(CurveRequest request, const PreviewBox& box) {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  request.cancel = cancel;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelInHand_) cancelInHand_->store(true);
    cancelInHand_ = std::move(cancel);
    // A job still waiting here is overwritten and counts neither as made nor as cancelled.
    pending_ = std::make_unique<CurveRequest>(std::move(request));
    box_ = box;
    ++newest_;
    result_.reset();
    settled_ = false;
    if (!thread_.joinable()) thread_ = std::thread(&JobWorker::Run, this);
  }
  asked_.notify_one();
}

SharedPicture JobWorker::Take(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  handed_.wait_for(lock, wait, [this] { return result_ != nullptr; });
  SharedPicture taken = std::move(result_);
  result_.reset();
  // A curve-alone picture leaves the job unsettled, as its extras are still to come.
  if (taken && taken->whole) settled_ = true;
  return taken;
}

bool JobWorker::Settled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settled_;
}

long JobWorker::Made() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return made_;
}

long JobWorker::Cancelled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cancelled_;
}

void JobWorker::Hand(std::uint64_t job, SharedPicture picture) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before the number is compared, so an outdated whole picture still adds one.
    if (picture->whole) ++made_;
    // A newer job was asked meanwhile: this one is no longer wanted.
    if (job != newest_) return;
    result_ = std::move(picture);
  }
  handed_.notify_all();
}

void JobWorker::Run() {
  for (;;) {
    std::unique_ptr<CurveRequest> job;
    std::uint64_t number = 0;
    PreviewBox box;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      asked_.wait(lock, [this] { return stop_ || pending_ != nullptr; });
      if (stop_) return;
      job = std::move(pending_);
      // Read under the same lock as the job, so the two match: if job 5 is asked while 4 is drawn,
      // Hand finds 4 != 5 and drops the picture.
      number = newest_;
      box = box_;
    }
    // The curve comes first when extras follow it: the window shows the
    // new curve at once, and the extras when they are done.
    if (HasExtras(*job) && !CancelAsked(*job))
      Hand(number, std::make_shared<const JobPicture>(CurveAlonePicture(*job, box)));
    if (!CancelAsked(*job)) {
      auto whole = std::make_shared<const JobPicture>(WholePicture(*job, box));
      if (!CancelAsked(*job)) {
        Hand(number, std::move(whole));
        continue;
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ++cancelled_;
  }
}
