#include "app/input_handling.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "app/main_widgets.h"
#include "app/settings_effect.h"
#include "app/value_fields.h"
#include "app/workshop_settings.h"
#include "request/file_name.h"
#include "request/request_ranges.h"
#include "request/typed_number.h"

namespace {

// The size inputs' step in both units.
constexpr double kSizeStep = 0.01;
// The CSV curve is always in mm at its base span.
constexpr int kCsvPercent = 100;
// Bytes of the file name taken while its extension is replaced in CSV mode.
constexpr std::size_t kExtensionCopyCapacity = 999;

// Whether a reaction goes on to the common tail or returns at once, so that
// a refusal's message stays in the status line.
enum class Ends { Tail, Stop };

AppState& s = appState;
MainWidgets& w = mainWidgets;

// What the window showed before it entered CSV mode, shown again when it
// leaves: the CSV curve's extent, 100 % and mm are the points', not the user's.
struct ComputedCurveFields {
  double sizeA = 0, sizeB = 0;
  int percent = 0;
  int unitIsMm = 1;
};
ComputedCurveFields beforeCsvMode;

// The CSV curve is the kind whose sizes come from its points.
bool InCsvMode() { return KindRow(s.curveKind).sizesFromPoints; }

void ShowStatus(const char* text) { ShowBothStatus(text); }

void RedrawPreviewIfOn() {
  if (s.redrawOn) w.previewBox->redraw();
}

// None of the button rows is an FLTK radio group: the chosen button is turned
// on and the others of its row off here.
void Choose(Fl_Check_Button* chosen, std::initializer_list<Fl_Check_Button*> row) {
  for (Fl_Check_Button* button : row) button->value(button == chosen ? 1 : 0);
}

void ChooseKindButton(Fl_Check_Button* chosen) {
  Choose(chosen, {w.cycloidCheck, w.catenaryCheck, w.readCsvCheck});
}

void ChooseUnitButton(Fl_Check_Button* chosen) { Choose(chosen, {w.mmCheck, w.inchCheck}); }

void ShowSizes() {
  ShowFromStart(w.sizeAInput, s.sizeA);
  ShowFromStart(w.sizeBInput, s.sizeB);
}

// The labels are literals: FLTK keeps the pointer, not a copy. Sizes that
// come from points cannot be typed, so Tab passes over them then.
void LabelSizes(const char* a, const char* b) {
  w.sizeAInput->label(a);
  w.sizeBInput->label(b);
  for (Fl_Value_Input* input : {w.sizeAInput, w.sizeBInput}) {
    if (InCsvMode()) {
      input->clear_visible_focus();
    } else {
      input->set_visible_focus();
    }
  }
}

// The text of input, at most capacity bytes and never cut inside a UTF-8
// character. When text had to go, the input shows what was kept, so the name
// on screen is the name that will be used.
std::string TakeText(Fl_Input* input, std::size_t capacity) {
  const std::string typed = input->value();
  const std::string kept = CutToCapacity(typed, capacity);
  if (kept.size() != typed.size()) input->value(kept.c_str());
  return kept;
}

// The percent as the field shows it. Fl_Value_Input reads a whole-number
// field with strtol in base 0, so "0150" would be octal 104 and "08" 0 while
// the field shows what was typed: the text is read in base 10 here. Digits
// after a leading sign and blanks count, the rest is ignored ("99.9" is 99);
// no digits give 0 and a number beyond int the nearest int.
int WholePercent(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// A size or scale field's number as the command line reads numbers: decimal
// only, in the C locale. Fl_Value_Input reads the text with strtod, which
// takes "0x10" for 16 and follows the locale. Leading blanks and a "+" are
// skipped and what follows the number ignored, as for the percent ("0x10" is
// 0); no number gives 0, and one beyond a double NaN, outside every range.
double DecimalValue(const char* text) {
  const char* start = text + std::strspn(text, " \t");
  if (*start == '+') ++start;
  double value = 0;
  const auto [stop, error] = std::from_chars(start, start + std::strlen(start), value);
  (void)stop;
  if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::quiet_NaN();
  return error == std::errc() ? value : 0.0;
}

// The unit's button and the depth's smallest value in that unit. The
// workshop's lengths follow the unit whichever way it changes, CSV mode's
// too: they are the user's, kept through every unit.
void ShowUnit(int isMm) {
  if (isMm != s.unitIsMm) {
    const double factor = isMm ? kMmPerInch : 1 / kMmPerInch;
    for (double* length : {&s.overlap, &s.formerBase, &s.stationSpacing, &s.sheetWidth,
                           &s.sheetHeight, &s.rollWidth})
      *length *= factor;
    for (double& offset : s.offsets) offset *= factor;
  }
  s.unitIsMm = isMm;
  ChooseUnitButton(isMm ? w.mmCheck : w.inchCheck);
  // The mouse drags the second size from its kind's smallest value in the
  // unit up to its largest in mm, as the window always has.
  const SizeField& sizeB = KindRow(s.curveKind).sizeB;
  w.sizeBInput->bounds(SizeRange(sizeB, isMm != 0).low, sizeB.mm.high);
}

// Converts both sizes into the other unit; the inputs keep the full value and
// round only what they show.
void SwitchUnit(int toMm) {
  ShowUnit(toMm);
  w.sizeAInput->step(kSizeStep);
  w.sizeBInput->step(kSizeStep);
  if (toMm) {
    s.sizeA *= kMmPerInch;
    s.sizeB *= kMmPerInch;
  } else {
    s.sizeA /= kMmPerInch;
    s.sizeB /= kMmPerInch;
  }
  ShowSizes();
}

// A format without a button of its own turns every button off.
Ends ChooseFormat(OutputFormat format, Fl_Check_Button* button) {
  s.outputFormat = format;
  Choose(button, {w.psCheck, w.pdfCheck, w.dxfCheck, w.csvCheck, w.svgCheck});
  return Ends::Tail;
}

// The paper is the machine's: kept for the next run, as the workshop keeps it.
Ends ChoosePaper(PaperSize row, Fl_Check_Button* button) {
  s.paper = row;
  s.paperShape = PaperShape::Named;
  Choose(button, {w.letterCheck, w.legalCheck, w.a4Check, w.a3Check});
  RememberSettingOf(kPaperSettingKey);
  return Ends::Tail;
}

void LeaveCsvMode() {
  s.sizeA = beforeCsvMode.sizeA;
  s.sizeB = beforeCsvMode.sizeB;
  ShowSizes();
  s.percent = beforeCsvMode.percent;
  w.percentInput->value(s.percent);
  ShowUnit(beforeCsvMode.unitIsMm);
}

Ends ChooseComputedKind(CurveKind kind, Fl_Check_Button* button) {
  if (InCsvMode()) LeaveCsvMode();
  s.curveKind = kind;
  ChooseKindButton(button);
  LabelSizes(SizeALabel(), SizeBLabel());
  w.mainWindow->redraw();
  return Ends::Tail;
}

// A number typed with a decimal comma keeps the value before it, and the
// status line says to type a point: read as far as it goes, "1,5" would be 1.
bool RefuseDecimalComma(Fl_Value_Input* input) {
  const std::string typed = input->input.value();
  if (!TypedWithDecimalComma(typed)) return false;
  std::string label = input->label() != nullptr ? input->label() : "";
  if (!label.empty() && label.back() == ':') label.pop_back();
  ShowStatus(DecimalCommaRefusal(label, typed).c_str());
  return true;
}

Ends ChangeSize(double& size, Fl_Value_Input* input, const char* refusal) {
  if (InCsvMode()) {
    ShowFromStart(input, size);
    RedrawPreviewIfOn();
    ShowStatus(refusal);
    return Ends::Stop;
  }
  if (RefuseDecimalComma(input)) return Ends::Stop;
  size = DecimalValue(input->input.value());
  RedrawPreviewIfOn();
  return Ends::Tail;
}

Ends ChangePercent() {
  if (InCsvMode()) {
    s.percent = kCsvPercent;
    w.percentInput->value(kCsvPercent);
    RedrawPreviewIfOn();
    ShowStatus("Can't change Percent in CSV file mode");
    return Ends::Stop;
  }
  s.percent = WholePercent(w.percentInput->input.value());
  RedrawPreviewIfOn();
  return Ends::Tail;
}

Ends ChangeScale(double& scale, Fl_Value_Input* input) {
  if (RefuseDecimalComma(input)) return Ends::Stop;
  scale = DecimalValue(input->input.value());
  RedrawPreviewIfOn();
  return Ends::Tail;
}

Ends ChangeRedraw() {
  s.redrawOn = w.redrawCheck->value();
  w.previewBox->redraw();
  w.mainWindow->show();
  return Ends::Tail;
}

// Sizes and percent that the CSV curve does not use are reset (and kept for
// LeaveCsvMode); the sizes come back from points read earlier in this run, if
// any.
void EnterCsvMode() {
  beforeCsvMode = {s.sizeA, s.sizeB, s.percent, s.unitIsMm};
  s.curveKind = CsvCurve;
  ChooseKindButton(w.readCsvCheck);
  LabelSizes("Width", "Height");
  s.sizeA = 0.0;
  s.sizeB = 0.0;
  ShowSizes();
  w.mainWindow->redraw();
  s.fileName.clear();
  w.fileNameInput->value(s.fileName.c_str());
  ChooseFormat(Csv, w.csvCheck);
  s.percent = kCsvPercent;
  w.percentInput->value(kCsvPercent);
  ShowUnit(1);
  if (csvPoints.count == 0) {
    ShowStatus("Enter csv file name and select Read CSV file again");
    return;
  }
  SetSizesToCsvExtent();
  ShowSizes();
}

// While a large file is read the window shows the progress and handles its
// events, so that it redraws, but takes no click or key: none may start
// another read or change the settings that the read is about to set.
int IgnoreInput(int event, Fl_Window* window) {
  switch (event) {
    case FL_PUSH: case FL_RELEASE: case FL_DRAG: case FL_MOUSEWHEEL: case FL_KEYDOWN:
    case FL_KEYUP: case FL_SHORTCUT: case FL_PASTE: case FL_DND_ENTER: case FL_DND_DRAG:
    case FL_DND_LEAVE: case FL_DND_RELEASE:
      return 1;
    default:
      return Fl::handle_(event, window);
  }
}

void ReadCsvNamed(const std::string& path) {
  w.readCsvCheck->value(1);  // the click has just turned it off
  Fl::event_dispatch(IgnoreInput);
  const std::string status = ReadCsvCurve(path, [](const std::string& progress) {
    ShowStatus(progress.c_str());
    Fl::check();
  });
  Fl::event_dispatch(nullptr);
  ShowStatus(status.c_str());
  ShowSizes();
  w.mainWindow->redraw();
}

Ends ClickReadCsv() {
  if (InCsvMode()) {
    ReadCsvNamed(s.fileName);
  } else {
    EnterCsvMode();
  }
  return Ends::Stop;
}

// A click on the unit already in force changes nothing, but the toolkit has
// turned its button off: turn it back on so that one unit always shows.
Ends ClickMm() {
  if (s.unitIsMm == 0) {
    SwitchUnit(1);
  } else {
    w.mmCheck->value(1);
  }
  return Ends::Tail;
}

Ends ClickInch() {
  if (InCsvMode()) {
    ShowStatus("Can't change to inches in CSV file mode");
    w.inchCheck->value(0);
    return Ends::Stop;
  }
  if (s.unitIsMm == 1) {
    SwitchUnit(0);
  } else {
    w.inchCheck->value(1);
  }
  return Ends::Tail;
}

Ends EditFileName() {
  if (s.autoFileName == 1 && !InCsvMode()) {
    // The name is composed: undo the keystroke.
    w.fileNameInput->value(s.fileName.c_str());
    w.mainWindow->show();
  } else {
    s.fileName = TakeText(w.fileNameInput, kFileNameCapacity);
  }
  return Ends::Tail;
}

Ends EditTitle() {
  s.title = TakeText(w.titleInput, kTitleCapacity);
  return Ends::Tail;
}

// In CSV mode the user names the file; only the part after its last dot
// follows the output format. A dot in first place starts a name, not an
// extension, and a name of two bytes or fewer is left alone.
void ReplaceExtension(const char* extension) {
  std::string name = CutToCapacity(w.fileNameInput->value(), kExtensionCopyCapacity);
  if (!ReplaceFileExtension(&name, extension)) return;
  s.fileName = CutToCapacity(name, kFileNameCapacity);
  w.fileNameInput->value(s.fileName.c_str());
}

void CommonTail() {
  if (s.autoFileName == 1) {
    if (InCsvMode()) {
      ReplaceExtension(OutputExtension(s.outputFormat));
    } else {
      s.curveName = CurveKindName();
      s.fileName = AutomaticFileName();
      w.fileNameInput->value(s.fileName.c_str());
    }
  }
  ShowBothStatus(EarlyRefusal());
}

struct Reaction {
  Fl_Widget* widget;
  Ends (*react)();
};

// A reaction and what follows it, as for a change in the main window.
template <typename React>
void Run(React react) {
  if (react() == Ends::Tail) CommonTail();
  FollowWorkshop();
}

// The format's button in the main window; null for a format without one.
Fl_Check_Button* FormatButton(OutputFormat format) {
  const std::pair<OutputFormat, Fl_Check_Button*> buttons[] = {
      {Ps, w.psCheck}, {Pdf, w.pdfCheck}, {Dxf, w.dxfCheck}, {Csv, w.csvCheck}, {Svg, w.svgCheck}};
  for (const auto& pair : buttons)
    if (pair.first == format) return pair.second;
  return nullptr;
}

// The text as if typed into the main window's field, whose callback reads it.
void TypeInto(Fl_Value_Input* field, const std::string& text) {
  field->input.value(text.c_str());
  OnInputChanged(field, nullptr);
}

// A click on a main window's button that turns it on (or off).
void SetButton(Fl_Check_Button* button, bool on) {
  button->value(on ? 1 : 0);
  OnInputChanged(button, nullptr);
}

}  // namespace

void OnInputChanged(Fl_Widget* widget, void*) {
  const Reaction table[] = {
      {w.captionCheck, [] { s.captionOn = w.captionCheck->value(); return Ends::Tail; }},
      {w.redrawCheck, ChangeRedraw},
      {w.autoNameCheck, [] { s.autoFileName = w.autoNameCheck->value(); return Ends::Tail; }},
      {w.sizeAInput,
       [] { return ChangeSize(s.sizeA, w.sizeAInput, "Can't change Width in CSV file mode"); }},
      {w.sizeBInput,
       [] { return ChangeSize(s.sizeB, w.sizeBInput, "Can't change Height in CSV file mode"); }},
      {w.percentInput, ChangePercent},
      {w.scaleWidthInput, [] { return ChangeScale(s.scaleWidth, w.scaleWidthInput); }},
      {w.scaleHeightInput, [] { return ChangeScale(s.scaleHeight, w.scaleHeightInput); }},
      {w.cycloidCheck, [] { return ChooseComputedKind(Cycloid, w.cycloidCheck); }},
      {w.catenaryCheck, [] { return ChooseComputedKind(Catenary, w.catenaryCheck); }},
      {w.readCsvCheck, ClickReadCsv},
      {w.pdfCheck, [] { return ChooseFormat(Pdf, w.pdfCheck); }},
      {w.psCheck, [] { return ChooseFormat(Ps, w.psCheck); }},
      {w.dxfCheck, [] { return ChooseFormat(Dxf, w.dxfCheck); }},
      {w.csvCheck, [] { return ChooseFormat(Csv, w.csvCheck); }},
      {w.svgCheck, [] { return ChooseFormat(Svg, w.svgCheck); }},
      {w.letterCheck, [] { return ChoosePaper(Letter, w.letterCheck); }},
      {w.legalCheck, [] { return ChoosePaper(Legal, w.legalCheck); }},
      {w.a4Check, [] { return ChoosePaper(A4, w.a4Check); }},
      {w.a3Check, [] { return ChoosePaper(A3, w.a3Check); }},
      {w.mmCheck, ClickMm},
      {w.inchCheck, ClickInch},
      {w.fileNameInput, EditFileName},
      {w.titleInput, EditTitle},
  };
  for (const Reaction& row : table) {
    if (row.widget == widget) {
      Run(row.react);
      return;
    }
  }
  Run([] { return Ends::Tail; });
}

void TypeSize(bool first, const std::string& text) {
  TypeInto(first ? w.sizeAInput : w.sizeBInput, text);
}
void TypePercent(const std::string& text) { TypeInto(w.percentInput, text); }
void TypeScale(bool width, const std::string& text) {
  TypeInto(width ? w.scaleWidthInput : w.scaleHeightInput, text);
}

void ChooseUnit(bool mm) { SetButton(mm ? w.mmCheck : w.inchCheck, true); }

void ChooseOutputFormat(OutputFormat format) {
  Run([format] { return ChooseFormat(format, FormatButton(format)); });
}

void SetCaption(bool on) { SetButton(w.captionCheck, on); }
void SetAutoFileName(bool on) { SetButton(w.autoNameCheck, on); }

void TypeTitle(const std::string& text) {
  w.titleInput->value(text.c_str());
  OnInputChanged(w.titleInput, nullptr);
}

void TypeFileName(const std::string& text) {
  w.fileNameInput->value(text.c_str());
  OnInputChanged(w.fileNameInput, nullptr);
}

void ReadCsvCurveFile(const std::string& path) {
  if (!InCsvMode()) EnterCsvMode();
  ReadCsvNamed(path);
  // The file written is named as the file read, in the output folder, with
  // the format's extension; never the path read from.
  const std::size_t slash = path.find_last_of('/');
  s.fileName = CutToCapacity(slash == std::string::npos ? path : path.substr(slash + 1),
                             kFileNameCapacity);
  w.fileNameInput->value(s.fileName.c_str());
  if (s.autoFileName == 1) ReplaceExtension(OutputExtension(s.outputFormat));
  FollowWorkshop();
}

void ChooseCurveKind(CurveKind kind) {
  if (KindRow(kind).sizesFromPoints) {
    // As the first click on "Read CSV file": into CSV mode, no file read.
    if (!InCsvMode()) EnterCsvMode();
  } else {
    const std::pair<CurveKind, Fl_Check_Button*> buttons[] = {{Cycloid, w.cycloidCheck},
                                                              {Catenary, w.catenaryCheck}};
    Fl_Check_Button* button = nullptr;
    for (const auto& pair : buttons)
      if (pair.first == kind) button = pair.second;
    ChooseComputedKind(kind, button);
    CommonTail();
  }
  FollowWorkshop();
}
