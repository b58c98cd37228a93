// The workshop window that the main window's "More..." opens: the whole job
// in framed groups (Shape, Extras, File, Sheets and printer), every length
// with its unit beside it, a large live preview with the page plan, the
// status both windows show, wrapped so that it reads whole, and "Create
// Curve", which Return presses. Its changes go through the main window's
// reactions (input_handling.h), so both windows stay in step.
// It is resizable from a smallest size at which every label is whole; its
// size is kept for the next run.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

#include "app/csv_chooser.h"
#include "app/workshop_settings.h"
#include "app/workshop_widgets.h"

class Fl_Widget;

// The size of its first opening, at least its smallest size.
constexpr int kWorkshopWidth = 1120;
constexpr int kWorkshopHeight = 600;

// Keeps its size for the next run whenever it is hidden.
class WorkshopWindow : public Fl_Double_Window {
 public:
  WorkshopWindow(int w, int h, const char* title);
  void hide() override;
};

// Builds the window "Didovavuz workshop" (once; later calls do nothing) at
// its remembered size, at least its smallest, with the settings panel of
// `rows` placed in their groups, in step with appState. Measures its labels,
// so it needs the display. Does not show it.
void BuildWorkshopWindow(const std::vector<SettingRow>& rows);

// "More...": builds the window with WorkshopSettingRows() and shows it.
void OnMoreButton(Fl_Widget* widget, void* data);

// Brings the window, when built, in step with appState: every field, the
// list's line, and the preview's picture with the plan line, at once when
// they are kept, else as the worker makes them (workshop_job.h). A field the user is
// typing in keeps its text while it holds the value in force. Once built,
// the window is the follower that FollowWorkshop (settings_effect.h) calls.
void FollowSettings();

// Hides the window when it is shown (which keeps its size).
void CloseWorkshop();
