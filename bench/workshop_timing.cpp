// The workshop window's speed, under Xvfb (scripts/bench): each change of
// the settings timed to its first redrawn frame (FollowSettings, which
// waits at most kFirstFrameWaitMs for the worker, and the preview's
// redraw), beside a redraw with no change; and the preview's redraw of a
// kept 1M-point curve with its extras against the same pixels drawn as one
// image, its floor.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "app/main_window.h"
#include "app/preview.h"
#include "app/workshop_job.h"
#include "app/workshop_preview.h"
#include "app/workshop_settings.h"
#include "app/workshop_widgets.h"
#include "app/workshop_window.h"

// Xlib's macros, reached through fl_draw.H and x.H, clash with other names:
// last.
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace {

void Open() {
  static bool open = false;
  if (open) return;
  open = true;
  BuildMainWindow();
  BuildWorkshopWindow(WorkshopSettingRows());
  workshopWidgets.window->show();
  // Mapped, so that a flush draws it.
  for (int i = 0; i < 20; ++i) Fl::wait(0.02);
  csvPoints.Reserve(1000000);
  csvPoints.count = 1000000;
  for (std::size_t i = 0; i < 1000000; ++i) {
    csvPoints.x[i] = static_cast<double>(i) * 0.003;
    csvPoints.y[i] = 400 * std::sin(static_cast<double>(i) * 3e-6);
  }
  ++csvPointsVersion;
}

void AllExtras(AppState& s) {
  s.offsets[0] = 5, s.offsets[1] = -5, s.offsets[2] = 10, s.offsets[3] = -10;
  s.formerBase = 60;
  s.divisions = 999;
}

// The cases of a change: 0 the default cycloid with every extra, 1 a
// 360-sheet grid with them, 2 a 1M-point CSV curve with them.
void Setup(int which) {
  Open();
  AppState s;
  s.percent = DefaultPercent();
  AllExtras(s);
  if (which == 1) {
    s.curveKind = Cycloid;
    s.sizeA = 10000;
    s.sizeB = 6000;
    s.percent = 200;
    s.formerBase = 700;
    s.paper = Letter;
  } else if (which == 2) {
    s.curveKind = CsvCurve;
    s.outputFormat = Dxf;
    SetSizesToCsvExtent();
    s.sizeA = appState.sizeA, s.sizeB = appState.sizeB;
    s.formerBase = 500;
  }
  appState = s;
  FollowSettings();
  SettleWorkshop(600);
}

void Frame() {
  workshopWidgets.preview->redraw();
  Fl::flush();
  XSync(fl_display, False);
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Each iteration a new value (never kept): the change and its first frame,
// timed. Beside it, untimed: whether that frame showed the new curve, how
// long the whole picture took, and the frame that shows it (its lines
// merged then), the window's other long step.
void BM_Change(benchmark::State& state) {
  Setup(static_cast<int>(state.range(0)));
  double step = 0, newCurve = 0, wholeMs = 0, wholeFrameMs = 0, longestMs = 0;
  for (auto _ : state) {
    step += 0.001;
    appState.scaleWidth = 1 - step;
    const PreviewPicture* before = &workshopWidgets.preview->picture();
    const auto start = std::chrono::steady_clock::now();
    FollowSettings();
    Frame();
    state.PauseTiming();
    const double firstMs = MsSince(start);
    newCurve += &workshopWidgets.preview->picture() != before;
    SettleWorkshop(600);
    wholeMs += MsSince(start);
    const auto frame = std::chrono::steady_clock::now();
    Frame();
    const double frameMs = MsSince(frame);
    wholeFrameMs += frameMs;
    longestMs = std::max({longestMs, firstMs, frameMs});
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["new_curve"] = newCurve / n;
  state.counters["whole_ms"] = wholeMs / n;
  state.counters["whole_frame_ms"] = wholeFrameMs / n;
  state.counters["longest_ms"] = longestMs;
}
BENCHMARK(BM_Change)
    ->Name("Workshop/Change")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void BM_Unchanged(benchmark::State& state) {
  Setup(static_cast<int>(state.range(0)));
  for (auto _ : state) Frame();
}
BENCHMARK(BM_Unchanged)->Name("Workshop/RedrawFloor")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The preview of a 1M-point curve with its extras redrawn, against the same
// pixels put on the screen at once (its own picture read back and drawn as
// an image), the floor of any redraw of that picture.
void BM_Preview(benchmark::State& state) {
  Setup(2);
  WorkshopPreview* preview = workshopWidgets.preview;
  Frame();
  const int x = preview->x(), y = preview->y(), w = preview->w(), h = preview->h();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(3 * w * h));
  workshopWidgets.window->make_current();
  fl_read_image(pixels.data(), x, y, w, h);
  const bool floor = state.range(0) == 1;
  for (auto _ : state) {
    if (floor) {
      workshopWidgets.window->make_current();
      fl_draw_image(pixels.data(), x, y, w, h);
    } else {
      preview->redraw();
      Fl::flush();
    }
    // Both wait until the display has drawn it.
    XSync(fl_display, False);
  }
  state.counters["vertices"] = static_cast<double>(
      CurvePiece(preview->picture().drawing).points.count);
}
BENCHMARK(BM_Preview)->Name("Workshop/Preview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  StopWorkshopJobs();
  return 0;
}
