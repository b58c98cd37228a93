/*
 * Builds the workshop window on first use and keeps it in step with appState. The building code
 * fills the handles in workshopWidgets and then installs FollowSettings as the follower, so later
 * changes of the settings reach the window through that one function. FollowSettings recomputes
 * the request, its picture and the two text lines from appState, which makes appState the source
 * and the widgets a view of it. The window is hidden rather than destroyed, and hiding it is what
 * keeps its size.
 */
#include "app/workshop_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Output.H>

#include <algorithm>
#include <utility>

#include "app/app_state.h"
#include "app/input_handling.h"
#include "app/printer_panel.h"
#include "app/remembered_settings.h"
#include "app/settings_effect.h"
#include "app/settings_request.h"
#include "app/workshop_preview.h"
#include "curves/int_conversion.h"
#include "request/curve_kinds.h"


namespace {

const char kWidthKey[] = "workshopWidth";
const char kHeightKey[] = "workshopHeight";
// A remembered size beyond this is taken for a damaged file.
constexpr double kLargestSide = 20000;

constexpr int kColumnWidth = 190;  // the list and the settings, left
// The settings beyond the first column's, beside it.
constexpr std::size_t kFirstColumnRows = 4;
constexpr int kSecondColumnWidth = 170;
constexpr int kLineHeight = 22;

// A kept side, or the smallest when none is kept or it is not a sensible one.
int RememberedSide(const char* key, int smallest) {
  const double kept = RememberedNumber(key, smallest);
  int side = smallest;
  // NaN fails the first comparison, and TruncateToInt guards the cast. A kept 1200.7 gives 1200, a
  // kept 300 is raised to smallest, and 50000 falls back to smallest.
  if (kept <= kLargestSide && TruncateToInt(kept, &side)) return std::max(side, smallest);
  return smallest;
}

void OnKindChosen(Fl_Widget*, void*) {
  const int line = workshopWidgets.kindList->value();
  const std::vector<const CurveKindRow*>& rows = KindRows();
  // A click below the last line chooses nothing: the kind stays.
  if (line < 1 || line > static_cast<int>(rows.size())) {
    // The click may have cleared the list's selection; this marks the line of the present kind
    // again.
    FollowSettings();
    return;
  }
  // Browser lines count from 1, the rows from 0.
  ChooseCurveKind(rows[static_cast<std::size_t>(line - 1)]->kind);
}

// The list of kinds and, below it, the settings; this column keeps its size
// when the window grows.
void BuildLeftColumn(const std::vector<SettingRow>& rows, int height) {
  // A new group becomes the current one, and the widgets made before its end() become its
  // children.
  auto* column = new Fl_Group(0, 0, kColumnWidth, height);
  auto* list = new Fl_Hold_Browser(10, 25, kColumnWidth - 15, 150, "Curve kind");
  list->align(FL_ALIGN_TOP_LEFT);
  // Turns off the browser's format codes, so that an "@" in a name is shown as it is.
  list->format_char(0);
  for (const CurveKindRow* row : KindRows()) list->add(row->name);
  list->callback(OnKindChosen);
  list->when(FL_WHEN_CHANGED);
  workshopWidgets.kindList = list;
  // The widgets right of their labels, wide enough for "Landscape".
  const int x = 85, w = kColumnWidth - 90, rowsTop = 190;
  // With fewer rows than the first column holds, this takes what there is, and the second column
  // is built with a count of 0.
  const std::size_t first = std::min(rows.size(), kFirstColumnRows);
  BuildSettingsPanel(rows.data(), first, x, rowsTop, w);
  // The printer panel starts right under the last setting of this column: with 4 rows, at 190 + 4
  // * 30 = 310.
  BuildPrinterPanel(x, rowsTop + static_cast<int>(first) * kSettingRowHeight, w);
  column->end();
  column->resizable(nullptr);
  auto* second = new Fl_Group(kColumnWidth, 0, kSecondColumnWidth, height);
  BuildSettingsPanel(rows.data() + first, rows.size() - first, kColumnWidth + 80, 25,
                     kSecondColumnWidth - 85);
  second->end();
  second->resizable(nullptr);
}

// Where the preview starts: right of the settings' columns.
constexpr int kPreviewLeft = kColumnWidth + kSecondColumnWidth;

// Flat and in the background colour, the field looks like a label on the window.
Fl_Output* InfoLine(int x, int y, int w) {
  auto* line = new Fl_Output(x, y, w, kLineHeight);
  line->box(FL_FLAT_BOX);
  line->color(FL_BACKGROUND_COLOR);
  line->clear_visible_focus();
  return line;
}

}  // namespace

WorkshopWindow::WorkshopWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {}

// Closing the window from its title bar also ends here, because FLTK's default window callback
// calls hide(). The size is read before the base class hides the window.
void WorkshopWindow::hide() {
  RememberNumber(kWidthKey, w());
  RememberNumber(kHeightKey, h());
  Fl_Double_Window::hide();
}

void BuildWorkshopWindow(const std::vector<SettingRow>& rows) {
  WorkshopWidgets& ww = workshopWidgets;
  // The window's handle doubles as the sign that everything below has been built.
  if (ww.window != nullptr) return;
  const int width = RememberedSide(kWidthKey, kWorkshopWidth);
  const int height = RememberedSide(kHeightKey, kWorkshopHeight);
  ww.window = new WorkshopWindow(width, height, "Didovavuz workshop");
  ww.window->size_range(kWorkshopWidth, kWorkshopHeight);
  // The class is set before the first show(), since it is handed to the system when the window is
  // created there.
  ww.window->xclass("didovavuz");
  BuildLeftColumn(rows, height);
  const int right = width - kPreviewLeft - 5;
  ww.preview = new WorkshopPreview(kPreviewLeft, 5, right, height - 2 * kLineHeight - 15);
  ww.planLine = InfoLine(kPreviewLeft, height - 2 * kLineHeight - 5, right);
  ww.refusalLine = InfoLine(kPreviewLeft, height - kLineHeight - 5, right);
  ww.refusalLine->textcolor(FL_RED);
  // The preview takes up the change in size when the window is resized.
  ww.window->resizable(ww.preview);
  ww.window->end();
  // Comes after the handles are filled: FollowSettings tests only the window's handle and then
  // uses the list, the lines and the preview without a check.
  workshopFollower = FollowSettings;
  FollowSettings();
}

void OnMoreButton(Fl_Widget*, void*) {
  BuildWorkshopWindow(WorkshopSettingRows());
  // Also brings a window that is already open to the front.
  workshopWidgets.window->show();
}

void FollowSettings() {
  WorkshopWidgets& ww = workshopWidgets;
  if (ww.window == nullptr) return;
  const std::vector<const CurveKindRow*>& rows = KindRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->kind == appState.curveKind) ww.kindList->value(static_cast<int>(i) + 1);
  const CurveRequest request = RequestOfSettings(appState);
  PreviewPicture picture = PictureOf(request);
  // value() copies the text, so the temporary string may end with the statement.
  ww.planLine->value(PagePlanText(picture.plan, request.paper).c_str());
  // The plan's refusal goes before that of the extras; with neither, the line is empty.
  ww.refusalLine->value(
      (picture.plan.refusal.empty() ? picture.refusal : picture.plan.refusal).c_str());
  // The picture is moved away here, so the two lines above must read it first.
  ww.preview->Show(std::move(picture));
  // Shows the values again even when only the unit has changed, since the bounds of the length
  // fields depend on it.
  ShowSettingValues(ww.window);
  ww.window->redraw();
}

void CloseWorkshop() {
  // Without the test, a window that is not open would have its size written again.
  if (workshopWidgets.window != nullptr && workshopWidgets.window->shown())
    workshopWidgets.window->hide();
}
