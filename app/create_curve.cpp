#include "app/create_curve.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Output.H>

#include <string>

#include "app/app_state.h"
#include "app/settings_request.h"
#include "app/main_widgets.h"
#include "request/curve_requests.h"

DirChooser dirChooser = fl_dir_chooser;

void OnCreateCurve(Fl_Widget*, void*) {
  AppState& s = appState;
  const char* chosen =
      dirChooser("Select save to folder", s.outputFolder.empty() ? nullptr : s.outputFolder.c_str(), 0);
  if (chosen == nullptr) return;
  // The chooser owns its text and reuses it: copy it before anything else runs.
  s.outputFolder = chosen;
  mainWidgets.statusOutput->value(MakeCurveFile(RequestOfSettings(s)).c_str());
}
