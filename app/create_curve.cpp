#include "app/create_curve.h"

#include <FL/Fl_Output.H>
#include <FL/fl_ask.H>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/folder_chooser.h"
#include "app/csv_curve.h"
#include "app/main_widgets.h"
#include "app/off_the_loop.h"
#include "app/remembered_folder.h"
#include "app/settings_effect.h"
#include "app/settings_request.h"
#include "output/file_text.h"
#include "output/file_result.h"
#include "request/curve_requests.h"
#include "request/output_formats.h"

DirChooser dirChooser = ChooseFolder;
ChoiceDialog replaceChoice = fl_choice;

namespace {

// Following symbolic links, as the save does: a link to a file replaces that
// file. A folder, device or FIFO is not replaced; the save refuses it.
bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Replace is the third button, not the second: fl_choice gives the second
// the Return key, and a Return meant for the folder chooser just before must
// not replace a file. Escape and closing the dialog answer Cancel; Alt+R
// (or R) answers Replace.
bool MayReplace(const std::string& path) {
  if (!IsRegularFile(path)) return true;
  fl_message_title("Replace file");
  return replaceChoice("'%s' already exists. Replace it?", "Cancel", nullptr, "&Replace",
                       path.c_str()) == 2;
}

}  // namespace

FileResult WriteUnlessKept(const std::string& path, const std::function<FileResult()>& write) {
  return MayReplace(path) ? write() : RefusedFile(FormatText("Not replaced: '%s'", path.c_str()));
}

bool ChooseOutputFolder() {
  AppState& s = appState;
  const char* chosen =
      dirChooser("Select save to folder", s.outputFolder.empty() ? nullptr : s.outputFolder.c_str(), 0);
  if (chosen == nullptr) return false;
  // The chooser owns its text and reuses it: copy it before anything else runs.
  s.outputFolder = chosen;
  return true;
}

void ShowWriteResult(const FileResult& result) {
  ShowBothStatus(StatusText(result));
  if (Written(result)) RememberFolder(appState.outputFolder);
}

ExtrasCount ExtrasOf(const CurveRequest& request) {
  const FormatRow* format = FormatRowOf(request.format);
  if (format == nullptr) return ExtrasCount();
  const FileRule& rule = format->rule;
  ExtrasCount count;
  count.stations = rule.stations && request.stationSpacing != 0;
  // A point file shows the offsets as columns of its station table alone.
  if (rule.drawsExtras || count.stations) count.offsets = static_cast<int>(request.offsets.size());
  count.former = rule.drawsExtras && request.formerBase != 0;
  count.parts = rule.drawsExtras ? request.divisions : 0;
  // Every format draws or lists the voussoirs.
  count.voussoirs = request.voussoirs > 0 ? request.voussoirs : request.course > 0 ? -1 : 0;
  return count;
}

void OnCreateCurve(Fl_Widget*, void*) {
  // The window answers while a file is written: a second press waits for
  // the first to end.
  static bool writing = false;
  if (writing || !ChooseOutputFolder()) return;
  writing = true;
  CurveRequest request = RequestOfSettings(appState);
  // A CSV file read while this one is written changes the window's points:
  // the file is written from a copy.
  if (request.points != nullptr) request.points = std::make_shared<const CurvePoints>(csvPoints);
  FileResult result = RefusedFile(WholeEarlyRefusal());
  if (result.message.empty()) {
    result = WriteUnlessKept(request.path, [&request] {
      FileResult made;
      RunOffTheLoop([&] { made = MakeCurveFile(request); },
                    FormatText("Writing '%s'...", request.path.c_str()));
      return made;
    });
  }
  if (Written(result)) result.extras = ExtrasOf(request);
  ShowWriteResult(result);
  writing = false;
}
