#include "app/create_curve.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Output.H>

#include <string>

#include "app/app_state.h"
#include "app/remembered_folder.h"
#include "output/output_file.h"
#include "request/csv_curve.h"
#include "request/curve_bounds.h"
#include "request/curve_requests.h"

DirChooser dirChooser = fl_dir_chooser;

namespace {

std::string MakeCurveFile(const std::string& path) {
  const AppState& s = appState;
  if (s.curveKind == CsvCurve) return MakeCsvCurveFile(path, s.sizeA, 1, s.outputFormat);
  const double unit = FileUnitsPerWindowUnit(s.outputFormat);
  const double a = s.sizeA * unit, b = s.sizeB * unit, p = s.percent / 100.0;
  if (s.curveKind == Cycloid) return MakeCycloidFile(path, a, b, p, s.outputFormat);
  return MakeCatenaryFile(path, a, b, p, s.outputFormat);
}

}  // namespace

void OnCreateCurve(Fl_Widget*, void*) {
  AppState& s = appState;
  const char* chosen =
      dirChooser("Select save to folder", s.outputFolder.empty() ? nullptr : s.outputFolder.c_str(), 0);
  if (chosen == nullptr) return;
  // The chooser owns its text and reuses it: copy it before anything else runs.
  s.outputFolder = chosen;
  const std::string path = s.outputFolder + "/" + s.fileName;
  const std::string status = MakeCurveFile(path);
  s.statusOutput->value(status.c_str());
  if (status == CreatedFileStatus(path)) RememberFolder(s.outputFolder);
}
