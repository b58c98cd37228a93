// The widget handles of the workshop window (workshop_window.h), for the
// code that fills its lines; the window itself builds and owns them.
#pragma once

class Fl_Output;
class Fl_Hold_Browser;
class WorkshopPreview;
class WorkshopWindow;

struct WorkshopWidgets {
  WorkshopWindow* window = nullptr;
  Fl_Hold_Browser* kindList = nullptr;  // line i + 1 is KindRows()[i]
  WorkshopPreview* preview = nullptr;
  // Read-only lines, without keyboard focus: the PagePlanText of the
  // settings, and why Create Curve would write nothing ("" when it would).
  Fl_Output* planLine = nullptr;
  Fl_Output* refusalLine = nullptr;
};
extern WorkshopWidgets workshopWidgets;
