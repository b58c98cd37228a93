// The widget handles of the workshop window (workshop_window.h), for the
// code that fills its lines; the window itself builds and owns them.
#pragma once

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Multiline_Output;
class Fl_Output;
class Fl_Value_Input;
class WorkshopPreview;
class WorkshopWindow;

struct WorkshopWidgets {
  WorkshopWindow* window = nullptr;
  // Shape: the kinds (line i + 1 is KindRows()[i]), the sizes with their
  // units, the unit, the percent, the scale factors and the CSV file.
  Fl_Hold_Browser* kindList = nullptr;
  Fl_Value_Input* sizeA = nullptr;
  Fl_Value_Input* sizeB = nullptr;
  Fl_Box* sizeAUnit = nullptr;
  Fl_Box* sizeBUnit = nullptr;
  Fl_Choice* unitChoice = nullptr;  // item 0 "mm", 1 "inch"
  Fl_Value_Input* percent = nullptr;
  Fl_Value_Input* scaleWidth = nullptr;
  Fl_Value_Input* scaleHeight = nullptr;
  Fl_Button* csvButton = nullptr;
  // "Fit to points..." (workshop_fit.h), then the Shape rows of the panel.
  Fl_Button* fitButton = nullptr;
  // File: the format (item i is FormatRows()[i]), title, caption, the name
  // and Create Curve (Return).
  Fl_Choice* formatChoice = nullptr;
  Fl_Input* title = nullptr;
  Fl_Check_Button* caption = nullptr;
  Fl_Check_Button* autoName = nullptr;
  Fl_Input* fileName = nullptr;
  Fl_Button* createButton = nullptr;
  // Sheets and printer: the paper (Letter, Legal, A4, A3, as the main
  // window's buttons).
  Fl_Choice* paperChoice = nullptr;
  WorkshopPreview* preview = nullptr;
  // Read-only lines, without keyboard focus: the PagePlanText of the
  // settings, the arch ring's facts (its voussoirs and brick mixes), and
  // the status both windows show, wrapped to be read whole.
  Fl_Output* planLine = nullptr;
  Fl_Output* ringLine = nullptr;
  Fl_Multiline_Output* statusArea = nullptr;
};
extern WorkshopWidgets workshopWidgets;
