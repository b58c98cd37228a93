// The help page: where it is found when the program runs, so that an
// installed program under any prefix and a program run from its build folder
// both show a page that exists, and the link in the main window that opens
// it in the desktop's browser.
#pragma once

#include <FL/Fl_Output.H>

#include <string>

// The file:// address of the help page of a program that lives in
// programFolder: the first regular file help.html of
//   programFolder/help.html                         beside the program,
//   programFolder/../share/doc/didovavuz/help.html  an installed program,
//   programFolder/docs/help.html                    the build folder,
// and `fallback` unchanged when there is none (or programFolder is empty).
// The path in the address has no "." or ".." steps, and every byte but
// letters, digits, "-._~" and "/" is percent-encoded (a blank is %20).
std::string FindHelpPage(const std::string& programFolder, const std::string& fallback);

// The folder that holds the running program (from /proc/self/exe), or ""
// when it cannot be read.
std::string ProgramFolder();

// Opens an address in the desktop's browser: fl_open_uri by default, which
// returns nonzero on success and otherwise fills message with the reason;
// tests put a recorder here so that no browser starts.
using UriOpener = int (*)(const char* uri, char* message, int messageSize);
extern UriOpener uriOpener;

// The help address shown as a link: blue text with the full address as
// tooltip and a hand cursor. An address wider than the field (a program deep
// in a long folder) is shown with its middle left out as "...", keeping the
// scheme and the end of the path; the tooltip and a click still use the
// whole address. A click with the left mouse button, or Return or
// space while it has the focus, opens the address through uriOpener. When
// that fails, statusLine shows "Can't open the help page: " and the reason.
// Otherwise it behaves as the read-only field it is.
class HelpLink : public Fl_Output {
 public:
  HelpLink(int x, int y, int w, int h, const char* label, Fl_Output* statusLine);
  // Shows address as the field's text and as its tooltip (both copied).
  void ShowAddress(const char* address);
  // The whole address, which the field may show shortened.
  const std::string& address() const { return address_; }
  int handle(int event) override;

 protected:
  void draw() override;

 private:
  void Open();
  Fl_Output* statusLine_;
  std::string address_;
};
