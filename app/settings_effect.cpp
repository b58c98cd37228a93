/*
 * Carries a settings change from appState to the main window and, through two optional function
 * pointers, to a second window. While a pointer is null its step is skipped. The main window's
 * widgets must exist before any status is shown.
 */
#include "app/settings_effect.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Output.H>

#include <utility>

#include "app/app_state.h"
#include "app/job_refusal.h"
#include "app/main_widgets.h"

void (*workshopFollower)() = nullptr;
void (*statusFollower)(const std::string& text) = nullptr;

void FollowWorkshop() {
  if (workshopFollower != nullptr) workshopFollower();
}

void ShowBothStatus(const std::string& text) {
  mainWidgets.statusOutput->value(text.c_str());
  if (statusFollower != nullptr) statusFollower(text);
}

std::string EarlyRefusal() { return JobRefusal(appState, workshopFollower != nullptr); }

void ShowPaperButtons() {
  const std::pair<PaperSize, Fl_Check_Button*> buttons[] = {{Letter, mainWidgets.letterCheck},
                                                      {Legal, mainWidgets.legalCheck},
                                                      {A4, mainWidgets.a4Check},
                                                      {A3, mainWidgets.a3Check}};
  // A paper shape other than Named clears all four buttons.
  for (const auto& [paper, button] : buttons)
    button->value(appState.paperShape == PaperShape::Named && appState.paper == paper ? 1 : 0);
}

void SettingsTakeEffect() {
  ShowPaperButtons();
  if (appState.redrawOn) mainWidgets.previewBox->redraw();
  // An empty refusal clears the status, so a caller with its own message must show it after this
  // call.
  ShowBothStatus(EarlyRefusal());
  FollowWorkshop();
}
