// The yardstick of the start-up measurement (scripts/bench): an empty FLTK
// window of the main window's size, linked with the same FLTK libraries and
// started the same way, so that what the program adds to FLTK's own start-up
// shows as a ratio.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main() {
  Fl_Window window(512, 335, "empty FLTK window");
  window.end();
  window.show();
  return Fl::run();
}
