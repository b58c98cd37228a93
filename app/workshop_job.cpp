#include "app/workshop_job.h"

#include <FL/Fl.H>
#include <FL/Fl_Output.H>

#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/csv_curve.h"
#include "app/job_refusal.h"
#include "app/job_worker.h"
#include "app/off_the_loop.h"
#include "app/settings_effect.h"
#include "app/settings_request.h"
#include "app/workshop_preview.h"
#include "app/workshop_widgets.h"
#include "request/same_request.h"

const char kWorkingText[] = "Working out the extras and the pages...";

namespace {

// Whole pictures of the last requests, newest first: going back to a value
// just left (a digit typed and taken back) costs nothing.
constexpr std::size_t kKeptPictures = 4;

struct Kept {
  CurveRequest request;
  SharedPicture picture;
};

struct Pictures {
  JobWorker worker;
  std::vector<Kept> kept;
  // The request shown last and its ranges' refusal (named by the field, so
  // made on this thread from the settings).
  CurveRequest asked;
  std::string rangesRefusal;
  bool waiting = false;  // for its whole picture
};

Pictures& ThePictures() {
  static Pictures pictures;
  return pictures;
}

// The settings' request as the worker reads it. The window's CSV points
// change in place when a file is read, so the worker gets a copy of them,
// made once for each version: a picture kept for older points is then
// never taken for newer ones.
CurveRequest RequestOfWorkshop(const AppState& settings) {
  static std::shared_ptr<const CurvePoints> copy;
  static unsigned long copied = 0;
  CurveRequest request = RequestOfSettings(settings);
  if (request.points == nullptr) return request;
  if (copy == nullptr || copied != csvPointsVersion) {
    copy = std::make_shared<const CurvePoints>(csvPoints);
    copied = csvPointsVersion;
  }
  request.points = copy;
  return request;
}

const Kept* KeptFor(const CurveRequest& request) {
  for (const Kept& kept : ThePictures().kept)
    if (SameRequest(kept.request, request)) return &kept;
  return nullptr;
}

void Keep(const CurveRequest& request, SharedPicture picture) {
  std::vector<Kept>& kept = ThePictures().kept;
  if (kept.size() == kKeptPictures) kept.pop_back();
  kept.insert(kept.begin(), Kept{request, std::move(picture)});
}

std::string StatusOf(const Pictures& p, const JobPicture& picture) {
  return p.rangesRefusal.empty() ? picture.refusal : p.rangesRefusal;
}

// The preview and the plan line show the picture; a whole one also the
// status, where it refuses (its refusal was not known at the change).
void Present(SharedPicture picture) {
  WorkshopWidgets& ww = workshopWidgets;
  Pictures& p = ThePictures();
  const bool whole = picture->whole;
  const std::string plan =
      whole ? PagePlanText(picture->picture.plan) : std::string(kWorkingText);
  ww.planLine->value(plan.c_str());
  ww.ringLine->value(picture->ringLine.c_str());
  const std::string status = StatusOf(p, *picture);
  ww.preview->Show(std::move(picture));
  if (whole && !status.empty()) ShowBothStatus(status);
}

// Takes one picture from the worker, waiting up to `waitMs`; true when the
// whole one came.
bool TakeFromWorker(double waitMs) {
  Pictures& p = ThePictures();
  const SharedPicture picture =
      p.worker.Take(std::chrono::milliseconds(static_cast<long>(waitMs)));
  if (!picture) return false;
  if (picture->whole) {
    Keep(p.asked, picture);
    p.waiting = false;
  }
  Present(picture);
  return picture->whole;
}

void Poll(void*) {
  if (!ThePictures().waiting) return;
  TakeFromWorker(0);
  if (ThePictures().waiting) Fl::repeat_timeout(kPollSeconds, Poll);
}

}  // namespace

void ShowWorkshopPicture(const AppState& settings) {
  if (workshopWidgets.window == nullptr) return;
  Pictures& p = ThePictures();
  p.asked = RequestOfWorkshop(settings);
  p.rangesRefusal = JobRefusal(settings, false);
  if (const Kept* kept = KeptFor(p.asked)) {
    p.waiting = false;
    Present(kept->picture);
    return;
  }
  const bool polling = p.waiting;
  p.waiting = true;
  WorkshopPreview* preview = workshopWidgets.preview;
  p.worker.Ask(p.asked, PreviewBox{preview->x(), preview->y(), preview->w(), preview->h()});
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration<double, std::milli>(kFirstFrameWaitMs);
  for (auto now = std::chrono::steady_clock::now(); now < until && p.waiting;
       now = std::chrono::steady_clock::now()) {
    TakeFromWorker(std::chrono::duration<double, std::milli>(until - now).count());
  }
  if (!p.waiting) return;
  // Nothing whole yet: what is shown stays while the line says why.
  workshopWidgets.planLine->value(kWorkingText);
  if (!polling) Fl::add_timeout(kPollSeconds, Poll);
}

bool SettleWorkshop(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (ThePictures().waiting && std::chrono::steady_clock::now() < until) TakeFromWorker(10);
  return !ThePictures().waiting;
}

std::string KnownJobRefusal(const AppState& settings) {
  const std::string ranges = JobRefusal(settings, false);
  if (!ranges.empty()) return ranges;
  const Kept* kept = KeptFor(RequestOfWorkshop(settings));
  return kept != nullptr ? kept->picture->refusal : std::string();
}

std::string WholeJobRefusal(const AppState& settings) {
  const std::string ranges = JobRefusal(settings, false);
  if (!ranges.empty()) return ranges;
  const CurveRequest request = RequestOfWorkshop(settings);
  if (const Kept* kept = KeptFor(request)) return kept->picture->refusal;
  std::string refusal;
  RunOffTheLoop([&] { refusal = RefusalBeyondRanges(request, true, PlanPages(request)); },
                kWorkingText);
  return refusal;
}

void StopWorkshopJobs() {
  Pictures& p = ThePictures();
  p.worker.Stop();
  p.waiting = false;
}

long WorkshopPicturesMade() { return ThePictures().worker.Made(); }
