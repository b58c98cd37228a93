#include "app/settings_effect.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

#include "app/app_state.h"
#include "app/job_refusal.h"
#include "app/main_widgets.h"
#include "app/workshop_job.h"

void (*workshopFollower)() = nullptr;
void (*statusFollower)(const std::string& text) = nullptr;

void FollowWorkshop() {
  if (workshopFollower != nullptr) workshopFollower();
}

void ShowBothStatus(const std::string& text) {
  mainWidgets.statusOutput->value(text.c_str());
  if (statusFollower != nullptr) statusFollower(text);
}

std::string EarlyRefusal() {
  return workshopFollower != nullptr ? KnownJobRefusal(appState) : JobRefusal(appState, false);
}

std::string WholeEarlyRefusal() {
  return workshopFollower != nullptr ? WholeJobRefusal(appState) : JobRefusal(appState, false);
}

void SettingsTakeEffect() {
  if (appState.redrawOn) mainWidgets.previewBox->redraw();
  ShowBothStatus(EarlyRefusal());
  FollowWorkshop();
}
