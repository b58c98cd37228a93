#include "app/workshop_fit.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "app/app_state.h"
#include "app/csv_chooser.h"
#include "app/csv_curve.h"
#include "app/input_handling.h"
#include "app/settings_effect.h"
#include "curves/units.h"
#include "output/file_text.h"
#include "request/point_file_reader.h"
#include "request/point_fit.h"

FitWidgets fitWidgets;

namespace {

// How often the event loop looks at the fit, seconds.
constexpr double kPollSeconds = 0.1;

// One fit, shared by the thread that reads and fits and the event loop,
// which shows it. The thread writes everything but the atomics before it
// sets done, and the event loop reads it only after it sees done.
struct FitWork {
  std::string path;
  std::atomic<int> percentRead{0};
  std::atomic<long long> pointsRead{0};
  std::atomic<int> kindsFitted{0};
  std::atomic<bool> fitting{false};
  std::atomic<bool> done{false};
  std::string refusal;  // why the points cannot be fitted, or ""
  int points = 0;
  PointFit fit;
};

std::shared_ptr<FitWork> running;
// The thread of the running fit, joined once it is done: a fit never runs
// on past the program's end, into what it reads being torn down.
std::thread worker;
Fl_Widget* fitButton = nullptr;
// The fit the table shows, the file it came from and the heading's text.
PointFit shown;
std::string shownPath;
std::string headingText;

void Work(const std::shared_ptr<FitWork>& work) {
  PointCurve curve;
  std::string status;
  const auto progress = [&work](const CsvReadProgress& p) {
    // A file that grows while it is read stops at 100 %.
    const long long percent = p.fileBytes > p.bytesRead ? 100 * p.bytesRead / p.fileBytes : 100;
    work->percentRead.store(static_cast<int>(percent));
    work->pointsRead.store(p.points);
  };
  if (!LoadPointCurve(work->path, &curve, &status, progress)) {
    work->refusal = status;
  } else {
    work->points = curve.points.count;
    work->refusal = PointCountRefusal(work->path, work->points);
  }
  if (work->refusal.empty()) {
    work->fitting.store(true);
    work->fit = FitPoints(curve.points, {}, &work->kindsFitted);
  }
  work->done.store(true, std::memory_order_release);
}

std::string ProgressText(const FitWork& work) {
  if (!work.fitting.load())
    return FormatText("Fitting '%s': reading, %d %% (%lld points)", work.path.c_str(),
                      work.percentRead.load(), work.pointsRead.load());
  return FormatText("Fitting '%s': %d of %zu kinds fitted to %d points", work.path.c_str(),
                    work.kindsFitted.load(), FitKindRows().size(), work.points);
}

// A fitted line taken: its kind, then its sizes in the window's unit.
void OnLineChosen(Fl_Widget*, void*) {
  const int line = fitWidgets.table->value();
  if (line < 1 || line > static_cast<int>(shown.kinds.size())) return;
  const KindFit& k = shown.kinds[static_cast<std::size_t>(line - 1)];
  const std::string why = FitRefusal(k);
  if (!why.empty()) {
    ShowBothStatus(FormatText("The %s cannot be fitted: %s", k.kind->name, why.c_str()));
    return;
  }
  ChooseCurveKind(k.kind->kind);
  // Leaving CSV mode may bring back inches: the unit is read after the kind.
  const bool mm = appState.unitIsMm == 1;
  const int decimals = mm ? 2 : 4;
  const double perUnit = mm ? 1 : kMmPerInch;
  TypeSize(true, FormatText("%.*f", decimals, k.fit.W / perUnit));
  TypeSize(false, FormatText("%.*f", decimals, k.fit.H / perUnit));
  if (k.kind->percentApplies) TypePercent("100");
  // A size beyond its field's range keeps the refusal that says so.
  if (EarlyRefusal().empty())
    ShowBothStatus(FormatText("The %s of the fit of '%s': %s", k.kind->name, shownPath.c_str(),
                              FitLine(k, shown.frame, true).c_str()));
}

void BuildFitWindow() {
  if (fitWidgets.window != nullptr) return;
  constexpr int kWidth = 680, kHeight = 230, kGap = 5, kHeadingH = 40;
  fitWidgets.window = new Fl_Double_Window(kWidth, kHeight, "Fit to points");
  fitWidgets.window->xclass("didovavuz");
  fitWidgets.heading = new Fl_Box(kGap, kGap, kWidth - 2 * kGap, kHeadingH);
  fitWidgets.heading->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  fitWidgets.table = new Fl_Hold_Browser(kGap, kGap + kHeadingH, kWidth - 2 * kGap,
                                         kHeight - 2 * kGap - kHeadingH);
  // The lines are shown as they are: no '@' formatting.
  fitWidgets.table->format_char(0);
  fitWidgets.table->callback(OnLineChosen);
  fitWidgets.table->when(FL_WHEN_CHANGED);
  fitWidgets.table->tooltip("Each arch kind fitted to the points, best first: choose one to take "
                            "its kind and sizes");
  fitWidgets.window->resizable(fitWidgets.table);
  fitWidgets.window->end();
}

void ShowTable(const FitWork& work) {
  BuildFitWindow();
  shown = work.fit;
  shownPath = work.path;
  fitWidgets.table->clear();
  for (const KindFit& k : shown.kinds) fitWidgets.table->add(FitLine(k, shown.frame, true).c_str());
  headingText = FormatText("%d points of '%s', in mm, the springing line on a tilt of %.2f degrees. "
                       "Choose a line to take its kind and sizes.",
                       work.points, work.path.c_str(), shown.frame.tilt);
  fitWidgets.heading->label(headingText.c_str());
  fitWidgets.window->show();
  ShowBothStatus(BestFit(shown) != nullptr
                     ? FormatText("Fitted every arch kind to %d points of '%s': choose one in the "
                                  "window Fit to points",
                                  work.points, work.path.c_str())
                     : FormatText("No arch kind fits the points of '%s'", work.path.c_str()));
}

void Poll(void*) {
  if (!running) return;
  if (!running->done.load(std::memory_order_acquire)) {
    ShowBothStatus(ProgressText(*running));
    Fl::repeat_timeout(kPollSeconds, Poll);
    return;
  }
  worker.join();
  const std::shared_ptr<FitWork> work = std::move(running);
  running.reset();
  if (fitButton != nullptr) fitButton->activate();
  if (!work->refusal.empty()) {
    ShowBothStatus(work->refusal);
    return;
  }
  ShowTable(*work);
}

}  // namespace

void OnFitToPoints(Fl_Widget* widget, void*) {
  if (running) return;
  const char* chosen = csvChooser("Fit to points", "*.csv", csvSourcePath.c_str(), 0);
  if (chosen == nullptr) return;
  auto work = std::make_shared<FitWork>();
  // The chooser owns its text and reuses it: copied before anything runs.
  work->path = chosen;
  running = work;
  fitButton = widget;
  if (fitButton != nullptr) fitButton->deactivate();
  ShowBothStatus(ProgressText(*work));
  worker = std::thread(Work, work);
  Fl::add_timeout(kPollSeconds, Poll);
}

bool FitRunning() { return running != nullptr; }

void AwaitFit() {
  if (worker.joinable()) worker.join();
  running.reset();
  Fl::remove_timeout(Poll);
  if (fitButton != nullptr) fitButton->activate();
}
