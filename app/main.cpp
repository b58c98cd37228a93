// Program entry: build the window, show it and run the event loop.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "app/workshop_fit.h"
#include "app/workshop_job.h"

int main() {
  BuildMainWindow();
  mainWidgets.mainWindow->show();
  Fl::run();
  // The windows closed while a fit ran: it ends before the program does,
  // and the workshop's worker with it.
  AwaitFit();
  StopWorkshopJobs();
  return 0;
}
