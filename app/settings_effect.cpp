#include "app/settings_effect.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

#include "app/main_widgets.h"
#include "app/settings_request.h"
#include "request/curve_requests.h"

void (*workshopFollower)() = nullptr;

void FollowWorkshop() {
  if (workshopFollower != nullptr) workshopFollower();
}

std::string EarlyRefusal() { return RequestRefusal(RequestOfSettings(appState)); }

void SettingsTakeEffect() {
  if (appState.redrawOn) mainWidgets.previewBox->redraw();
  mainWidgets.statusOutput->value(EarlyRefusal().c_str());
  FollowWorkshop();
}
