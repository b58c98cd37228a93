// "Fit to points..." of the workshop window: a CSV file of points measured
// on an opening (chosen through csvChooser, in mm) is read and every arch
// kind fitted to it (request/point_fit.h) on a thread of its own, so that
// the windows keep answering while up to 100,000 points are fitted; the
// status says how far it has come. Then a window of its own, "Fit to
// points", shows the fit's table, best first; choosing a fitted line sets
// that kind and its sizes (in the window's unit; the cycloid at 100 %) in
// both windows.
#pragma once

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Hold_Browser;
class Fl_Widget;

// The fit's window, its heading and its lines (line i + 1 is the table's
// line i); null until the first fit is shown.
struct FitWidgets {
  Fl_Double_Window* window = nullptr;
  Fl_Box* heading = nullptr;
  Fl_Hold_Browser* table = nullptr;
};
extern FitWidgets fitWidgets;

// The callback of the workshop's "Fit to points..." button (the widget):
// asks for the file, starts the fit and turns the button off until the fit
// ends. Nothing happens when the chooser is cancelled.
void OnFitToPoints(Fl_Widget* widget, void* data);

// Whether a fit started by OnFitToPoints has not yet shown its table or its
// refusal. The event loop shows them: run it until this is false.
bool FitRunning();

// Waits for a fit that is still running and drops it unshown: the program's
// end calls it after the event loop, so that no fit outlives the program.
void AwaitFit();
