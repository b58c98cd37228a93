// The workshop window that the main window's "More..." opens: the curve kind
// as one list of every row of the kind table, a large live preview with the
// page plan, the early refusal, the settings panel (workshop_settings.h) and
// the printer profiles (printer_panel.h).
// It is resizable; its size is kept for the next run.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <vector>

#include "app/workshop_settings.h"
#include "app/workshop_widgets.h"

class Fl_Widget;

// The smallest size, and the size of its first opening.
constexpr int kWorkshopWidth = 800;
constexpr int kWorkshopHeight = 540;

// Keeps its size for the next run whenever it is hidden.
class WorkshopWindow : public Fl_Double_Window {
 public:
  WorkshopWindow(int w, int h, const char* title);
  void hide() override;
};


// Builds the window "Didovavuz workshop" (once; later calls do nothing) at
// its remembered size, at least kWorkshopWidth x kWorkshopHeight, with the
// settings panel of `rows`, in step with appState. Does not show it.
void BuildWorkshopWindow(const std::vector<SettingRow>& rows);

// "More...": builds the window with WorkshopSettingRows() and shows it.
void OnMoreButton(Fl_Widget* widget, void* data);

// Brings the window, when built, in step with appState: the list's line,
// the preview's picture, the plan line, the refusal line and the values the
// settings panel shows. Once built, the window is the follower that
// FollowWorkshop (settings_effect.h) calls.
void FollowSettings();

// Hides the window when it is shown (which keeps its size).
void CloseWorkshop();
