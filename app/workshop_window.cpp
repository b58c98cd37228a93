/*
 * Builds the workshop window once and keeps it in step with appState in both directions. The
 * widget callbacks read their widget through workshopWidgets and hand its text or choice to
 * functions such as TypeSize and ChooseOutputFormat. The way back is FollowSettings, which writes
 * the settings as they stand into the widgets. BuildWorkshopWindow first measures the labels, then
 * lays out three columns of fixed width and a preview column from those measures, and sets the
 * hooks through which changes made elsewhere arrive. A null workshopWidgets.window means the
 * window is not built yet, and following then does nothing.
 */
#include "app/workshop_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Value_Input.H>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/csv_curve.h"
#include "app/input_handling.h"
#include "app/main_widgets.h"
#include "app/printer_panel.h"
#include "app/remembered_settings.h"
#include "app/settings_effect.h"
#include "app/settings_request.h"
#include "app/value_fields.h"
#include "app/workshop_fit.h"
#include "app/workshop_job.h"
#include "app/workshop_preview.h"
#include "curves/int_conversion.h"
#include "request/curve_kinds.h"
#include "request/output_formats.h"

// Xlib's macros, reached through fl_draw.H, clash with names in other
// headers: last.
#include <FL/fl_draw.H>

namespace {

// hide() keeps the window's size under these names and BuildWorkshopWindow reads it back, so
// renaming one drops the size already kept.
const char kWidthKey[] = "workshopWidth";
const char kHeightKey[] = "workshopHeight";
// A remembered size beyond this is taken for a damaged file.
constexpr double kLargestSide = 20000;

constexpr int kGap = 5;          // between groups, and around the window's edge
constexpr int kPad = 8;          // inside a group, left and right
constexpr int kHeading = 22;     // a group's heading, above its rows
// Five pixels less than a row, so that fields stacked one row apart do not touch.
constexpr int kFieldH = kSettingRowHeight - 5;
constexpr int kSmallestField = 100;
constexpr int kSmallestPreview = 360;
constexpr int kStatusLines = 3;

// The columns' measures, from the labels' widths at the window's font.
struct Form {
  // Pixels. labelW and unitW already include the space around their text, so the builders add no
  // more than the 2 between a field and its unit.
  int labelW = 0, fieldW = 0, unitW = 0;
  // The whole width of a group: with labelW 90, fieldW 100 and unitW 24 it is 8 + 90 + 100 + 2 +
  // 24 + 8 = 232. The 2 is the same gap that UnitBox leaves, so the two must change together.
  int Width() const { return kPad + labelW + fieldW + 2 + unitW + kPad; }
};

// Rounded up, since a fraction cut off could clip the last letter. fl_width measures in the
// current font, so fl_font must have been called before.
int TextWidth(const char* text) { return static_cast<int>(std::ceil(fl_width(text))); }

// Every label a row of the window may show, every kind's size labels among
// them, and the widest item of a choice (with room for its arrow).
Form MeasureForm(const std::vector<SettingRow>& rows) {
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  Form form;
  // These are the labels written out in the Build functions and the printer panel's. A label added
  // there belongs here too, or the label column may be too narrow for it.
  std::vector<const char*> labels = {"Unit", "Percent", "Scale width", "Scale height", "Format",
                                     "Title", "Caption", "Auto file name", "File name",
                                     "Printer", "Name", "Printer x", "Printer y"};
  for (const CurveKindRow* kind : KindRows()) {
    // FollowShape swaps these labels in place when the kind changes, while the columns are
    // measured once, so the widest kind has to fit from the start.
    labels.push_back(kind->sizeA.label);
    labels.push_back(kind->sizeB.label);
  }
  for (const SettingRow& row : rows) labels.push_back(row.label);
  for (const char* label : labels) form.labelW = std::max(form.labelW, TextWidth(label) + 8);
  std::vector<std::string> items = {"inch"};
  for (const FormatRow& format : FormatRows()) items.push_back(format.label);
  for (const SettingRow& row : rows) {
    if (row.widget != SettingWidget::Choice) continue;
    const std::string choices = row.choices;
    // Splits at each bar. "mm|inch" gives "mm" from 0 to 2, then at is 3, no further bar is found,
    // and "inch" runs to the end at 7; at becomes 8 and the loop stops. The min turns the npos of
    // a failed find into the text's length, without which bar + 1 would wrap to 0 and the loop
    // would never end.
    for (std::size_t at = 0; at <= choices.size();) {
      const std::size_t bar = std::min(choices.find('|', at), choices.size());
      items.push_back(choices.substr(at, bar - at));
      at = bar + 1;
    }
  }
  // The starting floor: short items never make the fields narrower than this.
  form.fieldW = kSmallestField;
  for (const std::string& item : items)
    form.fieldW = std::max(form.fieldW, TextWidth(item.c_str()) + 34);
  for (const char* unit : {"mm", "in", "%"}) form.unitW = std::max(form.unitW, TextWidth(unit) + 4);
  return form;
}

// A framed group with its heading; its rows start kHeading below its top.
Fl_Group* FramedGroup(int x, int y, int w, int rowsHeight, const char* heading) {
  // A new Fl_Group becomes the current group, so widgets made after this call land in it until the
  // caller calls end(). The heading is kept as a pointer, not copied, and must outlive the group.
  auto* group = new Fl_Group(x, y, w, kHeading + rowsHeight + 6, heading);
  group->box(FL_ENGRAVED_FRAME);
  group->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  group->labelfont(FL_HELVETICA_BOLD);
  return group;
}

// FLTK keeps the pointer to the unit's text, not a copy. String literals are passed here and in
// FollowShape, which changes the unit later.
Fl_Box* UnitBox(const Form& form, int x, int y, const char* unit) {
  auto* box = new Fl_Box(x + form.fieldW + 2, y, form.unitW, kFieldH, unit);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return box;
}

// The callback runs on each edit, so it must cope with text that is half typed or empty.
Fl_Value_Input* NumberField(int x, int y, const Form& form, const char* label, double step,
                            const char* tip, Fl_Callback* callback) {
  auto* field = new Fl_Value_Input(x, y, form.fieldW, kFieldH, label);
  field->step(step);
  field->tooltip(tip);
  field->callback(callback);
  // Every keystroke counts, as in the main window's fields.
  field->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
  return field;
}

Fl_Choice* ChoiceField(int x, int y, const Form& form, const char* label, const char* tip,
                       Fl_Callback* callback) {
  auto* choice = new Fl_Choice(x, y, form.fieldW, kFieldH, label);
  choice->tooltip(tip);
  choice->callback(callback);
  return choice;
}

Fl_Check_Button* CheckField(int x, int y, const char* label, const char* tip,
                            Fl_Callback* callback) {
  // A square just large enough for the mark. Aligned left without FL_ALIGN_INSIDE, the label is
  // drawn outside it, in the label column like those of the other fields.
  auto* check = new Fl_Check_Button(x, y, kFieldH, kFieldH, label);
  check->align(FL_ALIGN_LEFT);
  check->tooltip(tip);
  check->callback(callback);
  return check;
}

Fl_Input* TextField(int x, int y, int w, const char* label, const char* tip,
                    Fl_Callback* callback) {
  auto* input = new Fl_Input(x, y, w, kFieldH, label);
  input->tooltip(tip);
  input->callback(callback);
  input->when(FL_WHEN_CHANGED);
  return input;
}

// A kept side, or the smallest when none is kept or it is not a sensible one.
int RememberedSide(const char* key, int smallest) {
  // The limit is tested before the conversion to int. With smallest 700, a kept 1200 stays 1200, a
  // kept 300 is raised to 700, and 50000 falls back to 700. A value that is not a number fails the
  // comparison and gives the smallest too.
  const double kept = RememberedNumber(key, smallest);
  int side = smallest;
  if (kept <= kLargestSide && TruncateToInt(kept, &side)) return std::max(side, smallest);
  return smallest;
}

void OnKindChosen(Fl_Widget*, void*) {
  const int line = workshopWidgets.kindList->value();
  const std::vector<const CurveKindRow*>& rows = KindRows();
  // A click below the last line chooses nothing: the kind stays.
  if (line < 1 || line > static_cast<int>(rows.size())) {
    FollowSettings();
    return;
  }
  ChooseCurveKind(rows[static_cast<std::size_t>(line - 1)]->kind);
}

// The number callbacks pass on the text of the inner input, not the field's parsed value, so an
// empty or unfinished entry can be told apart from 0.
void OnSizeA(Fl_Widget*, void*) { TypeSize(true, workshopWidgets.sizeA->input.value()); }
void OnSizeB(Fl_Widget*, void*) { TypeSize(false, workshopWidgets.sizeB->input.value()); }
void OnUnit(Fl_Widget*, void*) { ChooseUnit(workshopWidgets.unitChoice->value() == 0); }
void OnPercent(Fl_Widget*, void*) { TypePercent(workshopWidgets.percent->input.value()); }
void OnScaleWidth(Fl_Widget*, void*) { TypeScale(true, workshopWidgets.scaleWidth->input.value()); }
void OnScaleHeight(Fl_Widget*, void*) {
  TypeScale(false, workshopWidgets.scaleHeight->input.value());
}
void OnTitle(Fl_Widget*, void*) { TypeTitle(workshopWidgets.title->value()); }
void OnCaption(Fl_Widget*, void*) { SetCaption(workshopWidgets.caption->value() != 0); }
void OnAutoName(Fl_Widget*, void*) { SetAutoFileName(workshopWidgets.autoName->value() != 0); }
void OnFileName(Fl_Widget*, void*) { TypeFileName(workshopWidgets.fileName->value()); }

void OnFormat(Fl_Widget*, void*) {
  // The item's index is the row's index because BuildFile adds the formats in table order. It is
  // -1 when no item is chosen, which the range check turns away.
  const int item = workshopWidgets.formatChoice->value();
  const std::vector<FormatRow>& rows = FormatRows();
  if (item >= 0 && item < static_cast<int>(rows.size()))
    ChooseOutputFormat(rows[static_cast<std::size_t>(item)].format);
}

// The chooser starts where the last curve was read from.
void OnReadCsv(Fl_Widget*, void*) {
  const char* chosen = csvChooser("Read CSV file", "*.csv", csvSourcePath.c_str(), 0);
  // Null means the chooser was cancelled: the curve stays as it is.
  if (chosen == nullptr) return;
  // The chooser owns its text and reuses it: copied before anything runs.
  const std::string path = chosen;
  ReadCsvCurveFile(path);
}

void ShowStatusArea(const std::string& text) {
  // The area is null until BuildPreviewColumn has made it; a status that comes earlier is not
  // lost, since BuildWorkshopWindow copies the main window's at its end.
  if (workshopWidgets.statusArea != nullptr) workshopWidgets.statusArea->value(text.c_str());
}

// Each row of `place` from y down; the y below the last.
int BuildRowsOf(const std::vector<SettingRow>& rows, SettingPlace place, int x, int y,
                const Form& form) {
  // The loop variable must stay a reference: the panel's widgets go on using the row at the
  // address given here, and a copy's address would dangle after the loop step. For the same reason
  // the vector must outlive the window and not be reallocated.
  for (const SettingRow& row : rows)
    if (row.place == place) y = BuildSettingsPanel(&row, 1, x, y, form.fieldW, form.unitW);
  return y;
}

// Gives the number of rows before they are built, because a group's height is set when it is made.
// It must pick the same rows as BuildRowsOf.
int CountOf(const std::vector<SettingRow>& rows, SettingPlace place) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                        [place](const SettingRow& row) { return row.place == place; }));
}

// The kind list, all of whose lines show without a scroll bar, however many
// kinds the table holds, and the sizes, unit, percent, scales, CSV file, fit
// to measured points and the panel's rows of the shape.
int BuildShape(const std::vector<SettingRow>& rows, int left, int top, const Form& form) {
  WorkshopWidgets& ww = workshopWidgets;
  const int lines = static_cast<int>(KindRows().size());
  // fl_height() reads the current drawing font, so the font is set again before the list is
  // measured.
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  const int listH = lines * (fl_height() + 2) + 6;
  // The 8 stands for the fixed rows below the list: two sizes, unit, percent, two scales and two
  // buttons. One more widget here needs a larger count, or the last row falls outside the frame.
  const int rowsH = listH + 4 + (8 + CountOf(rows, SettingPlace::Shape)) * kSettingRowHeight;
  Fl_Group* group = FramedGroup(left, top, form.Width(), rowsH, "Shape");
  const int x = left + kPad + form.labelW;
  int y = top + kHeading;
  ww.kindList = new Fl_Hold_Browser(left + kPad, y, form.Width() - 2 * kPad, listH);
  // Turns off the browser's format codes, so a kind's name shows exactly as written.
  ww.kindList->format_char(0);
  for (const CurveKindRow* row : KindRows()) ww.kindList->add(row->name);
  ww.kindList->callback(OnKindChosen);
  ww.kindList->when(FL_WHEN_CHANGED);
  ww.kindList->tooltip("The curve: every kind the program draws");
  y += listH + 4;
  // The labels and the "mm" beside them are starting texts; FollowShape puts in those of the
  // current kind and unit.
  ww.sizeA = NumberField(x, y, form, "Width", 0.01, "The curve's first size: its width or span",
                         OnSizeA);
  ww.sizeAUnit = UnitBox(form, x, y, "mm");
  y += kSettingRowHeight;
  ww.sizeB = NumberField(x, y, form, "Height", 0.01, "The curve's second size: its height or sag",
                         OnSizeB);
  ww.sizeBUnit = UnitBox(form, x, y, "mm");
  y += kSettingRowHeight;
  ww.unitChoice = ChoiceField(x, y, form, "Unit", "The unit of every length in both windows",
                              OnUnit);
  ww.unitChoice->add("mm|inch");
  y += kSettingRowHeight;
  ww.percent = NumberField(x, y, form, "Percent", 1,
                           "How far the curve runs beyond its base span, 100 to 1000 %", OnPercent);
  UnitBox(form, x, y, "%");
  y += kSettingRowHeight;
  ww.scaleWidth = NumberField(x, y, form, "Scale width", 0.001, "Multiplies every x, 0.1 to 2",
                              OnScaleWidth);
  y += kSettingRowHeight;
  ww.scaleHeight = NumberField(x, y, form, "Scale height", 0.001, "Multiplies every y, 0.1 to 2",
                               OnScaleHeight);
  y += kSettingRowHeight;
  ww.csvButton = new Fl_Button(left + kPad, y, form.Width() - 2 * kPad, kFieldH, "Read CSV file...");
  ww.csvButton->callback(OnReadCsv);
  ww.csvButton->tooltip("Chooses a file of x,y points (mm) and draws it as the CSV curve");
  y += kSettingRowHeight;
  ww.fitButton = new Fl_Button(left + kPad, y, form.Width() - 2 * kPad, kFieldH, "Fit to points...");
  ww.fitButton->callback(OnFitToPoints);
  ww.fitButton->tooltip("Chooses a file of points measured on an opening (mm) and fits every arch "
                        "kind to them");
  y += kSettingRowHeight;
  BuildRowsOf(rows, SettingPlace::Shape, x, y, form);
  group->end();
  return top + group->h();
}

int BuildExtras(const std::vector<SettingRow>& rows, int left, int top, const Form& form) {
  const int count = CountOf(rows, SettingPlace::Extras);
  Fl_Group* group = FramedGroup(left, top, form.Width(), count * kSettingRowHeight,
                                "Extras: offsets outside +, inside -");
  BuildRowsOf(rows, SettingPlace::Extras, left + kPad + form.labelW, top + kHeading, form);
  group->end();
  return top + group->h();
}

// The 6 counts format, title, caption, automatic name, file name and the button. In the format
// loop each placeholder is renamed before the next is added, because Fl_Menu_::add replaces an
// item whose label already exists instead of appending one.
int BuildFile(const std::vector<SettingRow>& rows, int left, int top, const Form& form) {
  WorkshopWidgets& ww = workshopWidgets;
  const int count = CountOf(rows, SettingPlace::File) + 6;
  Fl_Group* group = FramedGroup(left, top, form.Width(), count * kSettingRowHeight, "File");
  const int x = left + kPad + form.labelW;
  const int wide = form.fieldW + 2 + form.unitW;
  int y = top + kHeading;
  ww.formatChoice = ChoiceField(x, y, form, "Format", "The file written: a template to print, "
                                "or a drawing or point file", OnFormat);
  // Placeholders, then named: Fl_Menu_::add reads "/", "&" and "_" in a label.
  for (const FormatRow& row : FormatRows())
    ww.formatChoice->replace(ww.formatChoice->add("#"), row.label);
  y += kSettingRowHeight;
  y = BuildRowsOf(rows, SettingPlace::File, x, y, form);
  ww.title = TextField(x, y, wide, "Title", "Printed on each page of a template", OnTitle);
  y += kSettingRowHeight;
  ww.caption = CheckField(x, y, "Caption", "The sizes and scale factors printed on each page",
                          OnCaption);
  y += kSettingRowHeight;
  ww.autoName = CheckField(x, y, "Auto file name", "The file named after the kind and sizes",
                           OnAutoName);
  y += kSettingRowHeight;
  ww.fileName = TextField(x, y, wide, "File name", "The file written in the folder chosen",
                          OnFileName);
  y += kSettingRowHeight;
  ww.createButton = new Fl_Return_Button(left + kPad, y, form.Width() - 2 * kPad, kFieldH,
                                         "Create Curve");
  ww.createButton->callback(OnCreateCurve);
  ww.createButton->tooltip("Asks for a folder and writes the file there (Return)");
  group->end();
  return top + group->h();
}

int BuildSheets(const std::vector<SettingRow>& rows, int left, int top, const Form& form) {
  WorkshopWidgets& ww = workshopWidgets;
  // The table's rows plus room for seven more, which is the space BuildPrinterPanel has to fill. A
  // change in the height of that panel needs a change here.
  const int count = CountOf(rows, SettingPlace::Sheets) + 7;
  Fl_Group* group =
      FramedGroup(left, top, form.Width(), count * kSettingRowHeight, "Sheets and printer");
  const int x = left + kPad + form.labelW;
  int y = top + kHeading;
  y = BuildRowsOf(rows, SettingPlace::Sheets, x, y, form);
  // Looked up among the group's children, so the rows must be built first. The cast holds as long
  // as the paper's row is a Choice; the pointer is null when no row has the key.
  ww.paperChoice = static_cast<Fl_Choice*>(SettingWidgetOf(group, kPaperSettingKey));
  BuildPrinterPanel(left + kPad, x, y, form.fieldW, form.unitW);
  group->end();
  return top + group->h();
}

// A line of text to read, not type in.
// Wrapped over the lines it is given: a plan with its tables, or a ring's
// facts, runs longer than the column is wide and is shown whole.
Fl_Output* ReadOnlyLine(int x, int y, int w, int h, const char* tooltip) {
  auto* line = new Fl_Multiline_Output(x, y, w, h);
  line->wrap(1);
  line->box(FL_FLAT_BOX);
  line->color(FL_BACKGROUND_COLOR);
  // Keeps the line out of the Tab order, so the keyboard moves through the fields that can be
  // changed.
  line->clear_visible_focus();
  line->tooltip(tooltip);
  return line;
}

// The preview and, below it, the plan line, the ring's line and the status
// area.
void BuildPreviewColumn(int left, int width, int height) {
  WorkshopWidgets& ww = workshopWidgets;
  // A width, despite its name: what is left of the window after the columns and the edge gap.
  const int right = width - left - kGap;
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  const int statusH = kStatusLines * fl_height() + 8;
  // Laid out from the bottom up, so the preview gets what remains. With height 800 and a font
  // height of 16, the status takes 56 and starts at 739, the ring's 100 start at 637, the plan's
  // 36 at 599, and the preview runs from 5 to 594.
  const int statusY = height - kGap - statusH;
  const int lineH = 2 * fl_height() + 4, ringH = 6 * fl_height() + 4;
  const int ringY = statusY - ringH - 2;
  const int planY = ringY - lineH - 2;
  ww.preview = new WorkshopPreview(left, kGap, right, planY - 2 * kGap);
  ww.planLine =
      ReadOnlyLine(left, planY, right, lineH, "The pages a template of these settings takes");
  ww.ringLine = ReadOnlyLine(left, ringY, right, ringH,
                             "The arch ring's voussoirs and brick mixes, as info lists them");
  ww.statusArea = new Fl_Multiline_Output(left, statusY, right, statusH);
  ww.statusArea->wrap(1);
  ww.statusArea->clear_visible_focus();
  ww.statusArea->tooltip("What the last change or file did, or why no file would be written");
  ww.statusArea->textcolor(FL_DARK_RED);
}

// A text changed elsewhere shows from its start, as the sizes do.
void FollowText(Fl_Input* field, const std::string& text) {
  // An unchanged text is left alone, because setting it would move the cursor to the end while the
  // user types in the middle.
  if (text == field->value()) return;
  field->value(text.c_str());
  if (Fl::focus() != field) field->position(0);
}

// Setting a widget's value from code does not run its callback, so following the settings does not
// set them again.
void FollowShape() {
  WorkshopWidgets& ww = workshopWidgets;
  const AppState& s = appState;
  const CurveKindRow& kind = KindRow(s.curveKind);
  const std::vector<const CurveKindRow*>& rows = KindRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->kind == s.curveKind) ww.kindList->value(static_cast<int>(i) + 1);
  ww.sizeA->label(kind.sizeA.label);
  ww.sizeB->label(kind.sizeB.label);
  FollowValue(ww.sizeA, s.sizeA);
  FollowValue(ww.sizeB, s.sizeB);
  const char* unit = s.unitIsMm ? "mm" : "in";
  ww.sizeAUnit->label(unit);
  ww.sizeBUnit->label(unit);
  ww.unitChoice->value(s.unitIsMm ? 0 : 1);
  FollowValue(ww.percent, s.percent);
  if (kind.percentApplies && !kind.sizesFromPoints) {
    ww.percent->activate();
  } else {
    ww.percent->deactivate();
  }
  // The CSV curve's sizes come from its points: nothing to type.
  for (Fl_Value_Input* size : {ww.sizeA, ww.sizeB}) {
    if (kind.sizesFromPoints) {
      size->deactivate();
    } else {
      size->activate();
    }
  }
  FollowValue(ww.scaleWidth, s.scaleWidth);
  FollowValue(ww.scaleHeight, s.scaleHeight);
}

void FollowFile() {
  WorkshopWidgets& ww = workshopWidgets;
  const AppState& s = appState;
  const std::vector<FormatRow>& formats = FormatRows();
  for (std::size_t i = 0; i < formats.size(); ++i)
    if (formats[i].format == s.outputFormat) ww.formatChoice->value(static_cast<int>(i));
  FollowText(ww.title, s.title);
  ww.caption->value(s.captionOn);
  ww.autoName->value(s.autoFileName);
  FollowText(ww.fileName, s.fileName);
  // As in the main window: a composed name is not typed, a CSV curve's is.
  if (s.autoFileName == 1 && !KindRow(s.curveKind).sizesFromPoints) {
    ww.fileName->deactivate();
  } else {
    ww.fileName->activate();
  }
}

}  // namespace

WorkshopWindow::WorkshopWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {}

void WorkshopWindow::hide() {
  // The size is taken on each hide, however the window is closed, so the next run can open with
  // it.
  RememberNumber(kWidthKey, w());
  RememberNumber(kHeightKey, h());
  Fl_Double_Window::hide();
}

void BuildWorkshopWindow(const std::vector<SettingRow>& rows) {
  WorkshopWidgets& ww = workshopWidgets;
  // The window is built once and only hidden when closed, so a later call keeps its widgets and
  // their values.
  if (ww.window != nullptr) return;
  const Form form = MeasureForm(rows);
  // The groups start one column apart. With a form 232 wide, a column is 237, the groups stand at
  // 5, 242 and 479, and the preview at 716.
  const int column = form.Width() + kGap;
  const int previewLeft = kGap + 3 * column;
  ww.window = new WorkshopWindow(kWorkshopWidth, kWorkshopHeight, "Didovavuz workshop");
  ww.window->xclass("didovavuz");
  // The columns keep their size when the window grows: only the preview
  // and the lines below it take the room.
  auto* columns = new Fl_Group(0, 0, previewLeft, kWorkshopHeight);
  const int shapeBottom = BuildShape(rows, kGap, kGap, form);
  const int extrasBottom = BuildExtras(rows, kGap + column, kGap, form);
  const int fileBottom = BuildFile(rows, kGap + column, extrasBottom + kGap, form);
  const int sheetsBottom = BuildSheets(rows, kGap + 2 * column, kGap, form);
  columns->end();
  // Without a resizable child the group leaves its widgets where they are when its own size
  // changes.
  columns->resizable(nullptr);
  const int smallestW = previewLeft + kSmallestPreview + kGap;
  // The bottom of the extras is not needed here: the File group stands below them, so fileBottom
  // is the greater.
  const int smallestH = std::max({shapeBottom, fileBottom, sheetsBottom}) + kGap;
  // The size is settled before BuildPreviewColumn, which places its widgets from width and height.
  const int width = RememberedSide(kWidthKey, std::max(smallestW, kWorkshopWidth));
  const int height = RememberedSide(kHeightKey, std::max(smallestH, kWorkshopHeight));
  columns->size(previewLeft, std::max(smallestH, kWorkshopHeight));
  ww.window->size(width, height);
  BuildPreviewColumn(previewLeft, width, height);
  ww.window->size_range(smallestW, smallestH);
  ww.window->resizable(ww.preview);
  ww.window->end();
  // Set after the widgets exist, since the hooked functions fill them. Hiding the window does not
  // clear the hooks, so it goes on following while hidden.
  knownRefusal = KnownJobRefusal;
  wholeRefusal = WholeJobRefusal;
  workshopFollower = FollowSettings;
  statusFollower = ShowStatusArea;
  FollowSettings();
  const char* status = mainWidgets.statusOutput->value();
  ShowStatusArea(status != nullptr ? status : "");
}

void OnMoreButton(Fl_Widget*, void*) {
  BuildWorkshopWindow(WorkshopSettingRows());
  workshopWidgets.window->show();
}

void FollowSettings() {
  WorkshopWidgets& ww = workshopWidgets;
  // Lets callers run this at any time, also before the window is first opened.
  if (ww.window == nullptr) return;
  FollowShape();
  FollowFile();
  ShowWorkshopPicture(appState);
  ShowSettingValues(ww.window);
  ww.window->redraw();
}

void CloseWorkshop() {
  // hide() also stores the size, so it is called just for a window that is open.
  if (workshopWidgets.window != nullptr && workshopWidgets.window->shown())
    workshopWidgets.window->hide();
}
