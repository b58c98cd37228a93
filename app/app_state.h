// The one process-wide record of what the user set in the main window, the
// enumerations that go with it, the page-size table and the naming operations.
#pragma once

#include <cstddef>
#include <string>

class Fl_Window;
class Fl_Button;
class Fl_Check_Button;
class Fl_Value_Input;
class Fl_Input;
class Fl_Output;

enum CurveKind { Cycloid = 0, Catenary = 1, CsvCurve = 2 };
enum OutputFormat { Ps = 0, Pdf = 1, Dxf = 2, Csv = 3 };
// Rows of the page-size table, in table order (not the order of the buttons).
enum PaperSize { Letter = 0, Legal = 1, A3 = 2, A4 = 3 };

// Width (short side) and height (long side) of the upright sheet, in points.
struct PageSizeRow {
  int width;
  int height;
};
extern const PageSizeRow kPageSizes[4];

constexpr double kMmPerInch = 25.4;
// PostScript points per millimetre: this rounded factor, not 72 / 25.4, is
// the one every page and every page-fit test uses.
constexpr double kPointsPerMm = 2.8346;
// Byte capacities of the text fields (the buffers hold one more for the NUL).
constexpr std::size_t kFileNameCapacity = 99;
constexpr std::size_t kTitleCapacity = 199;

struct AppState {
  int curveKind = Cycloid;        // a CurveKind
  double sizeA = 200.0;           // width or length, in the window's unit
  double sizeB = 20.0;            // height or depth, in the window's unit
  int unitIsMm = 1;               // 1: millimetres, 0: inches
  int percent = 0;                // set from DefaultPercent() before main runs
  double scaleWidth = 1.0;
  double scaleHeight = 1.0;
  const PageSizeRow* pageSize = &kPageSizes[Letter];
  int outputFormat = Pdf;         // an OutputFormat
  int captionOn = 1;
  int redrawOn = 1;
  int autoFileName = 1;
  const char* curveName = "cycloid";
  std::string fileName;           // at most kFileNameCapacity bytes
  std::string title;              // at most kTitleCapacity bytes
  std::string outputFolder;

  // Widget handles, created once by BuildMainWindow and owned by the window.
  Fl_Window* mainWindow = nullptr;
  Fl_Button* createButton = nullptr;
  Fl_Check_Button* mmCheck = nullptr;
  Fl_Check_Button* inchCheck = nullptr;
  Fl_Value_Input* sizeAInput = nullptr;
  Fl_Value_Input* sizeBInput = nullptr;
  Fl_Button* exitButton = nullptr;
  Fl_Value_Input* percentInput = nullptr;
  Fl_Check_Button* captionCheck = nullptr;
  Fl_Check_Button* redrawCheck = nullptr;
  Fl_Check_Button* cycloidCheck = nullptr;
  Fl_Check_Button* catenaryCheck = nullptr;
  Fl_Check_Button* readCsvCheck = nullptr;
  Fl_Check_Button* autoNameCheck = nullptr;
  Fl_Input* fileNameInput = nullptr;
  Fl_Input* titleInput = nullptr;
  Fl_Check_Button* letterCheck = nullptr;
  Fl_Check_Button* legalCheck = nullptr;
  Fl_Check_Button* a4Check = nullptr;
  Fl_Check_Button* a3Check = nullptr;
  Fl_Check_Button* pdfCheck = nullptr;
  Fl_Check_Button* psCheck = nullptr;
  Fl_Check_Button* dxfCheck = nullptr;
  Fl_Check_Button* csvCheck = nullptr;
  Fl_Value_Input* scaleWidthInput = nullptr;
  Fl_Value_Input* scaleHeightInput = nullptr;
  Fl_Output* statusOutput = nullptr;
  Fl_Output* helpOutput = nullptr;
  Fl_Button* previewBox = nullptr;
};

extern AppState appState;

// File-name extension of an output format: tests Pdf, then Ps, then Dxf, and
// gives "csv" for every other value.
const char* OutputExtension(int format);

// Naming operations; each reads only appState.curveKind.
const char* CurveKindName();  // "cycloid" or "catenary"
const char* SizeALabel();     // "Width" or "Length"
const char* SizeBLabel();     // "Height" or "Depth"
char SizeALetter();           // 'w' or 'L'
char SizeBLetter();           // 'h' or 'D'

int DefaultPercent();           // 115
const char* HelpPageAddress();  // file:// address of the help page (help_page.h)

// The automatic file name of the current curve, e.g. cycloid-w200.00-h20.00.pdf,
// cut to kFileNameCapacity bytes.
std::string AutomaticFileName();

// The first `capacity` bytes of text at most, never ending inside a UTF-8
// character: a multi-byte character that does not fit is left out whole.
std::string CutToCapacity(const std::string& text, std::size_t capacity);
