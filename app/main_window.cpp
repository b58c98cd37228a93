#include "app/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "app/create_curve.h"
#include "app/help_page.h"
#include "app/input_handling.h"
#include "app/main_widgets.h"
#include "app/preview.h"
#include "app/printer_panel.h"
#include "app/remembered_folder.h"
#include "app/settings_effect.h"
#include "app/status_line.h"
#include "app/value_fields.h"
#include "app/workshop_settings.h"
#include "app/workshop_window.h"
#include "output/file_text.h"
#include "request/request_ranges.h"

namespace {

// The window keeps a pointer to its title, so the text lives as long as it.
std::string windowTitle;

// The labels left of the narrow fields near the window's edge (the sizes and
// the status line) and the help line's label and address are longer than the
// room they have at FLTK's default size: a smaller size keeps them whole.
constexpr Fl_Fontsize kSmallLabelSize = 12;

Fl_Check_Button* CheckButton(int x, int y, int w, int h, const char* label, int on) {
  auto* button = new Fl_Check_Button(x, y, w, h, label);
  button->callback(OnInputChanged);
  button->value(on);
  return button;
}

// A button of a row of which one is on (unit, kind, paper, format): drawn
// round, as a radio button is, though the rows choose in OnInputChanged.
Fl_Check_Button* RadioButton(int x, int y, int w, int h, const char* label, int on) {
  Fl_Check_Button* button = CheckButton(x, y, w, h, label, on);
  button->down_box(FL_ROUND_DOWN_BOX);
  return button;
}

bool IsPaper(PaperSize row) {
  return appState.paperShape == PaperShape::Named && appState.paper == row;
}

// Step before value: the input formats its text with as many decimals as
// the step has at the moment the value is set.
Fl_Value_Input* ValueInput(int x, int y, int w, int h, const char* label, double value,
                           double step, double low, double high) {
  auto* input = new Fl_Value_Input(x, y, w, h, label);
  input->callback(OnInputChanged);
  input->step(step);
  input->bounds(low, high);
  ShowFromStart(input, value);
  return input;
}

Fl_Input* TextInput(int x, int y, int w, int h, const char* label, const std::string& value) {
  auto* input = new Fl_Input(x, y, w, h, label);
  input->callback(OnInputChanged);
  input->when(FL_WHEN_CHANGED);
  input->value(value.c_str());
  return input;
}


}  // namespace

const char* MainWindowTitle() { return windowTitle.c_str(); }

void OnExit(Fl_Widget*, void*) {
  CloseWorkshop();
  std::exit(0);
}

void OnMainWindowClosed(Fl_Widget* window, void*) {
  CloseWorkshop();
  window->hide();
}

void OnPreviewPressed(Fl_Widget*, void*) {}

void BuildMainWindow() {
  AppState& s = appState;
  MainWidgets& w = mainWidgets;
  s.curveName = CurveKindName();
  // On Linux there is no console to release: diagnostics stay on stderr.
  windowTitle = FormatText("%s, Version %s", s.curveName, DIDOVAVUZ_VERSION);
  w.mainWindow = new Fl_Window(512, 335, windowTitle.c_str());
  w.mainWindow->size_range(512, 335, 0, 0, 0, 0, 0);
  // The class ties the window to its desktop entry (StartupWMClass).
  w.mainWindow->xclass("didovavuz");
  w.mainWindow->callback(OnMainWindowClosed);
  Fl::set_boxtype(FL_FREE_BOXTYPE, DrawPreviewBox, 1, 1, 2, 2);

  // Created row by row, left to right, top to bottom: FLTK's Tab key takes
  // the widgets in this order.
  w.createButton = new Fl_Button(5, 5, 100, 25, "Create Curve");
  w.createButton->callback(OnCreateCurve);
  w.previewBox = new Fl_Button(110, 5, 280, 105);
  w.previewBox->box(FL_FREE_BOXTYPE);
  w.previewBox->callback(OnPreviewPressed);
  w.exitButton = new Fl_Button(400, 5, 100, 25, "exit");
  w.exitButton->callback(OnExit);
  w.mmCheck = RadioButton(5, 30, 100, 25, "mm", s.unitIsMm);
  w.inchCheck = RadioButton(55, 30, 50, 25, "inch", !s.unitIsMm);
  w.percentInput = ValueInput(450, 35, 50, 25, "Percent", s.percent, 1, kPercentRange.low,
                              kPercentRange.high);
  // FLTK calls back only when its own (octal) reading changes: "0" then "08"
  // both read 0. Every keystroke must reach the decimal reading.
  w.percentInput->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
  // Both sizes start with the first size's range for the mouse; a unit
  // switch gives the second its own (input_handling.cpp).
  const ValueRange& sizes = KindRow(s.curveKind).sizeA.mm;
  w.sizeAInput = ValueInput(50, 55, 55, 25, SizeALabel(), s.sizeA, 0.01, sizes.low, sizes.high);
  w.sizeAInput->labelsize(kSmallLabelSize);
  w.captionCheck = CheckButton(400, 60, 100, 25, "Caption", s.captionOn);
  w.sizeBInput = ValueInput(50, 85, 55, 25, SizeBLabel(), s.sizeB, 0.01, sizes.low, sizes.high);
  w.sizeBInput->labelsize(kSmallLabelSize);
  w.redrawCheck = CheckButton(400, 85, 100, 25, "Redraw", s.redrawOn);
  w.cycloidCheck = RadioButton(100, 115, 80, 25, "Cycloid", s.curveKind == Cycloid);
  w.catenaryCheck = RadioButton(200, 115, 90, 25, "Catenary", s.curveKind == Catenary);
  w.readCsvCheck = RadioButton(300, 115, 90, 25, "Read CSV file", s.curveKind == CsvCurve);
  w.autoNameCheck = CheckButton(0, 145, 125, 25, "Auto File Name", s.autoFileName);
  s.fileName = AutomaticFileName();
  w.fileNameInput = TextInput(220, 145, 280, 25, "File name", s.fileName);
  w.titleInput = TextInput(40, 175, 460, 25, "Title", s.title);
  w.letterCheck = RadioButton(0, 205, 100, 25, "Letter", IsPaper(Letter));
  w.legalCheck = RadioButton(60, 205, 50, 25, "Legal", IsPaper(Legal));
  w.a4Check = RadioButton(120, 205, 50, 25, "A4", IsPaper(A4));
  w.a3Check = RadioButton(165, 205, 50, 25, "A3", IsPaper(A3));
  w.svgCheck = RadioButton(250, 205, 50, 25, "SVG", s.outputFormat == Svg);
  w.pdfCheck = RadioButton(300, 205, 100, 25, "PDF", s.outputFormat == Pdf);
  w.psCheck = RadioButton(350, 205, 50, 25, "PS", s.outputFormat == Ps);
  w.dxfCheck = RadioButton(400, 205, 50, 25, "DXF", s.outputFormat == Dxf);
  w.csvCheck = RadioButton(450, 205, 50, 25, "CSV", s.outputFormat == Csv);
  w.scaleWidthInput =
      ValueInput(150, 240, 100, 25, "Scale width:", s.scaleWidth, 0.001, 0.1, 2);
  w.scaleHeightInput =
      ValueInput(350, 240, 100, 25, "Scale height:", s.scaleHeight, 0.001, 0.1, 2);
  // Likewise a decimal comma: "1" then "1,5" both read 1 for FLTK, and the
  // comma must still reach the callback that asks for a point.
  for (Fl_Value_Input* input : {w.sizeAInput, w.sizeBInput, w.scaleWidthInput, w.scaleHeightInput})
    input->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
  w.moreButton = new Fl_Button(455, 240, 50, 25, "More...");
  w.moreButton->callback(OnMoreButton);
  w.moreButton->labelsize(kSmallLabelSize);
  w.statusOutput = new StatusLine(50, 275, 400, 25, "Status:");
  w.statusOutput->callback(OnInputChanged);
  w.statusOutput->box(FL_THIN_DOWN_FRAME);
  w.statusOutput->labelsize(kSmallLabelSize);
  w.statusOutput->textsize(kSmallLabelSize);
  auto* help = new HelpLink(200, 310, 300, 20, "For help, open the web page ", w.statusOutput);
  help->callback(OnInputChanged);
  help->box(FL_FLAT_BOX);
  help->labelsize(kSmallLabelSize);
  help->textsize(kSmallLabelSize);
  help->ShowAddress(HelpPageAddress());
  w.helpOutput = help;
  w.mainWindow->end();
  s.outputFolder = RememberedFolder();
  TakeRememberedSettings(WorkshopSettingRows());
  ShowPaperButtons();
  TakeRememberedPrinter();
}
