// The handles of the main window's widgets, apart from the settings they show
// (app_state.h), so that the callbacks reach them without the window's code.
#pragma once

class Fl_Window;
class Fl_Button;
class Fl_Check_Button;
class Fl_Value_Input;
class Fl_Input;
class Fl_Output;

// The window's widgets, created once by BuildMainWindow and owned by the window.
struct MainWidgets {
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
  Fl_Check_Button* svgCheck = nullptr;
  Fl_Value_Input* scaleWidthInput = nullptr;
  Fl_Value_Input* scaleHeightInput = nullptr;
  Fl_Button* moreButton = nullptr;  // opens the workshop window
  Fl_Output* statusOutput = nullptr;
  Fl_Output* helpOutput = nullptr;
  Fl_Button* previewBox = nullptr;
};
extern MainWidgets mainWidgets;
