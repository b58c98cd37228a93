#include "app/create_curve.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Output.H>

#include <string>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/remembered_folder.h"
#include "app/settings_request.h"
#include "output/output_file.h"
#include "request/curve_requests.h"

DirChooser dirChooser = fl_dir_chooser;

void OnCreateCurve(Fl_Widget*, void*) {
  AppState& s = appState;
  const char* chosen =
      dirChooser("Select save to folder", s.outputFolder.empty() ? nullptr : s.outputFolder.c_str(), 0);
  if (chosen == nullptr) return;
  // The chooser owns its text and reuses it: copy it before anything else runs.
  s.outputFolder = chosen;
  const CurveRequest request = RequestOfSettings(s);
  const std::string status = MakeCurveFile(request);
  mainWidgets.statusOutput->value(status.c_str());
  // A tiled template's status goes on after the path.
  if (status.rfind(CreatedFileStatus(request.path), 0) == 0) RememberFolder(s.outputFolder);
}
