// Program entry: build the window, show it and run the event loop.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/workshop_fit.h"

int main() {
  BuildMainWindow();
  mainWidgets.mainWindow->show();
  Fl::run();
  // The windows closed while a fit ran: it ends before the program does.
  AwaitFit();
  return 0;
}
