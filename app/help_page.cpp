#include "app/help_page.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/filename.H>

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/middle_shortening.h"
#include "output/file_text.h"

// Xlib's macros (None, Bool, Status), reached through fl_draw.H, clash with
// names in other headers: last.
#include <FL/fl_draw.H>

UriOpener uriOpener = fl_open_uri;

namespace {

namespace fs = std::filesystem;

// Where the page lies relative to the program's folder, in the order tried.
const char* const kHelpPagePlaces[] = {
    "help.html",
    "../share/doc/didovavuz/help.html",
    "docs/help.html",
};

// Room for the reason fl_open_uri gives when it finds no browser.
constexpr int kOpenMessageSize = 1024;

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

std::string FileAddress(const fs::path& file) {
  std::string address = "file://";
  for (const char byte : file.string()) {
    const auto c = static_cast<unsigned char>(byte);
    address += (IsUnreserved(c) || c == '/') ? std::string(1, byte) : FormatText("%%%02X", c);
  }
  return address;
}

// What is kept of a long address: its scheme and the root, so that it still
// reads as a file address.
constexpr std::size_t kKeptHead = sizeof "file:///" - 1;


}  // namespace

std::string FindHelpPage(const std::string& programFolder, const std::string& fallback) {
  if (programFolder.empty()) return fallback;
  for (const char* place : kHelpPagePlaces) {
    const fs::path page = (fs::path(programFolder) / place).lexically_normal();
    std::error_code ignored;
    if (fs::is_regular_file(page, ignored)) return FileAddress(page);
  }
  return fallback;
}

std::string ProgramFolder() {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : program.parent_path().string();
}

HelpLink::HelpLink(int x, int y, int w, int h, const char* label, Fl_Output* statusLine)
    : Fl_Output(x, y, w, h, label), statusLine_(statusLine) {
  textcolor(FL_BLUE);
}

void HelpLink::ShowAddress(const char* address) {
  address_ = address;
  value(address);
  copy_tooltip(address);
}

// The width of the text is known only once a font can be measured, that is
// when the field is drawn.
void HelpLink::draw() {
  fl_font(textfont(), textsize());
  const std::string shown = ShortenedInMiddle(address_, kKeptHead, FieldTextRoom(*this));
  if (shown != value()) value(shown.c_str());
  Fl_Output::draw();
}

void HelpLink::Open() {
  char reason[kOpenMessageSize] = "";
  if (uriOpener(address_.c_str(), reason, sizeof reason) == 0 && statusLine_ != nullptr) {
    statusLine_->value(FormatText("Can't open the help page: %s", reason).c_str());
  }
}

int HelpLink::handle(int event) {
  switch (event) {
    case FL_ENTER:
    case FL_MOVE:
      // Claimed, so that FLTK counts the link as under the mouse and shows
      // its tooltip.
      if (window() != nullptr) window()->cursor(FL_CURSOR_HAND);
      return 1;
    case FL_LEAVE:
      if (window() != nullptr) window()->cursor(FL_CURSOR_DEFAULT);
      return 1;
    case FL_PUSH:
      if (Fl::event_button() != FL_LEFT_MOUSE) break;
      Open();
      return 1;
    case FL_KEYBOARD:
      if (Fl::event_key() != FL_Enter && Fl::event_key() != FL_KP_Enter && Fl::event_key() != ' ')
        break;
      Open();
      return 1;
  }
  return Fl_Output::handle(event);
}
