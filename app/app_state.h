// The one process-wide record of what the user set in the main window and
// the naming operations. The widgets live with the window (main_window.h);
// the core is handed a CurveRequest built from this record.
#pragma once

#include <cstddef>
#include <string>

#include "curves/units.h"
#include "pages/page_settings.h"
#include "pages/paper.h"
#include "pages/printer_correction.h"
#include "request/curve_request.h"
#include "request/output_formats.h"
// Byte capacities of the text fields (the buffers hold one more for the NUL).
constexpr std::size_t kFileNameCapacity = 99;
constexpr std::size_t kTitleCapacity = 199;

// What the paper is: one of the named papers, a sheet of any size, a roll.
enum class PaperShape { Named, Sheet, Roll };

struct AppState {
  CurveKind curveKind = Cycloid;
  double sizeA = 200.0;           // width or length, in the window's unit
  double sizeB = 20.0;            // height or depth, in the window's unit
  int unitIsMm = 1;               // 1: millimetres, 0: inches
  int percent = 0;                // set from DefaultPercent() before main runs
  double scaleWidth = 1.0;
  double scaleHeight = 1.0;
  // The paper (a setting of the machine, remembered): the named paper
  // `paper`, or a sheet or a roll of the sides below, in the window's unit.
  PaperShape paperShape = PaperShape::Named;
  PaperSize paper = Letter;
  double sheetWidth = 600, sheetHeight = 900;
  double rollWidth = 914;
  OutputFormat outputFormat = Pdf;
  int captionOn = 1;
  int redrawOn = 1;
  int autoFileName = 1;
  const char* curveName = "cycloid";
  std::string fileName;           // at most kFileNameCapacity bytes
  std::string title;              // at most kTitleCapacity bytes
  std::string outputFolder;
  // Set in the workshop window (workshop_settings.cpp, printer_panel.h).
  DxfUnitChoice dxfUnits = DxfUnitChoice::Unstated;
  DxfVersionChoice dxfVersion = DxfVersionChoice::R12;
  bool arcs = false;
  bool svgLaser = false;
  RoleSet laserCut = DefaultCutRoles();
  SheetOrientation sheets = SheetOrientation::Landscape;
  double overlap = 0;  // in the window's unit; 0: kDefaultOverlapMm
  // The chosen printer profile's lengths and name; none: no correction.
  PrinterCorrection printer;
  // What is drawn beside the curve, lengths in the window's unit: the
  // offsets (0: none), the former's base (0: none), the parts of the joint
  // marks (0: none) and the station spacing (0: none).
  double offsets[kMostOffsets] = {};
  double formerBase = 0;
  int divisions = 0;
  double stationSpacing = 0;
  // The arch ring: its voussoirs' count or course (0: none), their joint,
  // lengths in the window's unit, and the firebrick series of its mix.
  int voussoirs = 0;
  double course = 0;
  double joint = 0;
  RingBricks bricks = RingBricks::kNone;
  // The CSV curve drawn smooth through its points (CurveRequest::smooth).
  bool smooth = false;
};

extern AppState appState;

// Naming operations; each reads only appState.curveKind.
const char* CurveKindName();  // "cycloid" or "catenary"
const char* SizeALabel();     // "Width" or "Length"
const char* SizeBLabel();     // "Height" or "Depth"
char SizeALetter();           // 'w' or 'L'
char SizeBLetter();           // 'h' or 'D'

int DefaultPercent();           // 115
const char* HelpPageAddress();  // file:// address of the help page (help_page.h)

// The automatic file name of the current curve (CurveFileName of
// request/file_name.h), e.g. cycloid-w200.00-h20.00.pdf, cut to
// kFileNameCapacity bytes.
std::string AutomaticFileName();

// The first `capacity` bytes of text at most, never ending inside a UTF-8
// character: a multi-byte character that does not fit is left out whole.
std::string CutToCapacity(const std::string& text, std::size_t capacity);
