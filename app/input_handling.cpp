#include "app/input_handling.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>

#include "app/app_state.h"
#include "request/csv_curve.h"

namespace {

// The size inputs in both units: their step, the largest size, and the
// smallest depth the mouse can drag to in each unit.
constexpr double kSizeStep = 0.01;
constexpr double kLargestSize = 10000.0;
constexpr double kSmallestSizeBMm = 0.01;
constexpr double kSmallestSizeBInch = 0.03;
// The CSV curve is always in mm at its base span.
constexpr int kCsvPercent = 100;
// Bytes of the file name taken while its extension is replaced in CSV mode.
constexpr std::size_t kExtensionCopyCapacity = 999;

// Whether a reaction goes on to the common tail or returns at once, so that
// a refusal's message stays in the status line.
enum class Ends { Tail, Stop };

AppState& s = appState;

bool InCsvMode() { return s.curveKind == CsvCurve; }

void ShowStatus(const char* text) { s.statusOutput->value(text); }

void RedrawPreviewIfOn() {
  if (s.redrawOn) s.previewBox->redraw();
}

// None of the button rows is an FLTK radio group: the chosen button is turned
// on and the others of its row off here.
void Choose(Fl_Check_Button* chosen, std::initializer_list<Fl_Check_Button*> row) {
  for (Fl_Check_Button* button : row) button->value(button == chosen ? 1 : 0);
}

void ChooseKindButton(Fl_Check_Button* chosen) {
  Choose(chosen, {s.cycloidCheck, s.catenaryCheck, s.readCsvCheck});
}

void ChooseUnitButton(Fl_Check_Button* chosen) { Choose(chosen, {s.mmCheck, s.inchCheck}); }

void ShowSizes() {
  s.sizeAInput->value(s.sizeA);
  s.sizeBInput->value(s.sizeB);
}

// The labels are literals: FLTK keeps the pointer, not a copy.
void LabelSizes(const char* a, const char* b) {
  s.sizeAInput->label(a);
  s.sizeBInput->label(b);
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

// Fl_Value_Input accepts any typed number, so the value may be NaN or lie
// beyond int: NaN keeps the previous percent, a value beyond int becomes the
// nearest int. Anything else is cut toward zero.
int WholePercent(double value, int previous) {
  constexpr int kLowest = std::numeric_limits<int>::min();
  constexpr int kHighest = std::numeric_limits<int>::max();
  if (std::isnan(value)) return previous;
  if (value <= kLowest) return kLowest;
  if (value >= kHighest) return kHighest;
  return static_cast<int>(value);
}

// Converts both sizes into the other unit; the inputs keep the full value and
// round only what they show.
void SwitchUnit(int toMm) {
  s.unitIsMm = toMm;
  ChooseUnitButton(toMm ? s.mmCheck : s.inchCheck);
  s.sizeAInput->step(kSizeStep);
  s.sizeBInput->step(kSizeStep);
  if (toMm) {
    s.sizeA *= kMmPerInch;
    s.sizeB *= kMmPerInch;
  } else {
    s.sizeA /= kMmPerInch;
    s.sizeB /= kMmPerInch;
  }
  ShowSizes();
  s.sizeBInput->bounds(toMm ? kSmallestSizeBMm : kSmallestSizeBInch, kLargestSize);
}

Ends ChooseFormat(int format, Fl_Check_Button* button) {
  s.outputFormat = format;
  Choose(button, {s.psCheck, s.pdfCheck, s.dxfCheck, s.csvCheck});
  return Ends::Tail;
}

Ends ChoosePaper(PaperSize row, Fl_Check_Button* button) {
  s.pageSize = &kPageSizes[row];
  Choose(button, {s.letterCheck, s.legalCheck, s.a4Check, s.a3Check});
  return Ends::Tail;
}

Ends ChooseComputedKind(CurveKind kind, Fl_Check_Button* button) {
  s.curveKind = kind;
  ChooseKindButton(button);
  LabelSizes(SizeALabel(), SizeBLabel());
  s.mainWindow->redraw();
  return Ends::Tail;
}

Ends ChangeSize(double& size, Fl_Value_Input* input, const char* refusal) {
  if (InCsvMode()) {
    input->value(size);
    RedrawPreviewIfOn();
    ShowStatus(refusal);
    return Ends::Stop;
  }
  size = input->value();
  RedrawPreviewIfOn();
  return Ends::Tail;
}

Ends ChangePercent() {
  if (InCsvMode()) {
    s.percent = kCsvPercent;
    s.percentInput->value(kCsvPercent);
    RedrawPreviewIfOn();
    ShowStatus("Can't change Percent in CSV file mode");
    return Ends::Stop;
  }
  s.percent = WholePercent(s.percentInput->value(), s.percent);
  RedrawPreviewIfOn();
  return Ends::Tail;
}

Ends ChangeScale(double& scale, Fl_Value_Input* input) {
  scale = input->value();
  RedrawPreviewIfOn();
  return Ends::Tail;
}

Ends ChangeRedraw() {
  s.redrawOn = s.redrawCheck->value();
  s.previewBox->redraw();
  s.mainWindow->show();
  return Ends::Tail;
}

// Sizes and percent that the CSV curve does not use are reset; the sizes come
// back from points read earlier in this run, if any.
void EnterCsvMode() {
  s.curveKind = CsvCurve;
  ChooseKindButton(s.readCsvCheck);
  LabelSizes("Width", "Height");
  s.sizeA = 0.0;
  s.sizeB = 0.0;
  ShowSizes();
  s.mainWindow->redraw();
  s.fileName.clear();
  s.fileNameInput->value(s.fileName.c_str());
  ChooseFormat(Csv, s.csvCheck);
  s.percent = kCsvPercent;
  s.percentInput->value(kCsvPercent);
  s.unitIsMm = 1;
  ChooseUnitButton(s.mmCheck);
  if (csvPoints.count == 0) {
    ShowStatus("Enter csv file name and select Read CSV file again");
    return;
  }
  SetSizesToCsvExtent();
  ShowSizes();
}

void ReadCsvFile() {
  s.readCsvCheck->value(1);  // the click has just turned it off
  ShowStatus(ReadCsvCurve(s.fileName).c_str());
  ShowSizes();
  s.mainWindow->redraw();
}

Ends ClickReadCsv() {
  if (InCsvMode()) {
    ReadCsvFile();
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
    s.mmCheck->value(1);
  }
  return Ends::Tail;
}

Ends ClickInch() {
  if (InCsvMode()) {
    ShowStatus("Can't change to inches in CSV file mode");
    s.inchCheck->value(0);
    return Ends::Stop;
  }
  if (s.unitIsMm == 1) {
    SwitchUnit(0);
  } else {
    s.inchCheck->value(1);
  }
  return Ends::Tail;
}

Ends EditFileName() {
  if (s.autoFileName == 1 && !InCsvMode()) {
    // The name is composed: undo the keystroke.
    s.fileNameInput->value(s.fileName.c_str());
    s.mainWindow->show();
  } else {
    s.fileName = TakeText(s.fileNameInput, kFileNameCapacity);
  }
  return Ends::Tail;
}

Ends EditTitle() {
  s.title = TakeText(s.titleInput, kTitleCapacity);
  return Ends::Tail;
}

// In CSV mode the user names the file; only the part after its last dot
// follows the output format. A dot in first place starts a name, not an
// extension, and a name of two bytes or fewer is left alone.
void ReplaceExtension(const char* extension) {
  std::string name = CutToCapacity(s.fileNameInput->value(), kExtensionCopyCapacity);
  if (name.size() <= 2) return;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return;
  name.replace(dot + 1, std::string::npos, extension);
  s.fileName = CutToCapacity(name, kFileNameCapacity);
  s.fileNameInput->value(s.fileName.c_str());
}

void CommonTail() {
  if (s.autoFileName == 1) {
    if (InCsvMode()) {
      ReplaceExtension(OutputExtension(s.outputFormat));
    } else {
      s.curveName = CurveKindName();
      s.fileName = AutomaticFileName();
      s.fileNameInput->value(s.fileName.c_str());
    }
  }
  ShowStatus("");
}

struct Reaction {
  Fl_Widget* widget;
  Ends (*react)();
};

}  // namespace

void OnInputChanged(Fl_Widget* widget, void*) {
  const Reaction table[] = {
      {s.captionCheck, [] { s.captionOn = s.captionCheck->value(); return Ends::Tail; }},
      {s.redrawCheck, ChangeRedraw},
      {s.autoNameCheck, [] { s.autoFileName = s.autoNameCheck->value(); return Ends::Tail; }},
      {s.sizeAInput,
       [] { return ChangeSize(s.sizeA, s.sizeAInput, "Can't change Width in CSV file mode"); }},
      {s.sizeBInput,
       [] { return ChangeSize(s.sizeB, s.sizeBInput, "Can't change Height in CSV file mode"); }},
      {s.percentInput, ChangePercent},
      {s.scaleWidthInput, [] { return ChangeScale(s.scaleWidth, s.scaleWidthInput); }},
      {s.scaleHeightInput, [] { return ChangeScale(s.scaleHeight, s.scaleHeightInput); }},
      {s.cycloidCheck, [] { return ChooseComputedKind(Cycloid, s.cycloidCheck); }},
      {s.catenaryCheck, [] { return ChooseComputedKind(Catenary, s.catenaryCheck); }},
      {s.readCsvCheck, ClickReadCsv},
      {s.pdfCheck, [] { return ChooseFormat(Pdf, s.pdfCheck); }},
      {s.psCheck, [] { return ChooseFormat(Ps, s.psCheck); }},
      {s.dxfCheck, [] { return ChooseFormat(Dxf, s.dxfCheck); }},
      {s.csvCheck, [] { return ChooseFormat(Csv, s.csvCheck); }},
      {s.letterCheck, [] { return ChoosePaper(Letter, s.letterCheck); }},
      {s.legalCheck, [] { return ChoosePaper(Legal, s.legalCheck); }},
      {s.a4Check, [] { return ChoosePaper(A4, s.a4Check); }},
      {s.a3Check, [] { return ChoosePaper(A3, s.a3Check); }},
      {s.mmCheck, ClickMm},
      {s.inchCheck, ClickInch},
      {s.fileNameInput, EditFileName},
      {s.titleInput, EditTitle},
  };
  for (const Reaction& row : table) {
    if (row.widget != widget) continue;
    if (row.react() == Ends::Stop) return;
    break;
  }
  CommonTail();
}
