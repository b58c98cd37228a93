#include "app/app_state.h"

#include "app/help_page.h"
#include "request/file_name.h"

AppState appState;

int DefaultPercent() { return 115; }

namespace {
// percent takes its start value from a dynamic initialiser, before main runs.
const bool percentInitialised = (appState.percent = DefaultPercent(), true);
}  // namespace

const char* CurveKindName() { return KindFileName(appState.curveKind); }
const char* SizeALabel() { return appState.curveKind == Cycloid ? "Width" : "Length"; }
const char* SizeBLabel() { return appState.curveKind == Cycloid ? "Height" : "Depth"; }
char SizeALetter() { return SizeAFileLetter(appState.curveKind); }
char SizeBLetter() { return SizeBFileLetter(appState.curveKind); }

// Looked up once: the program does not move while it runs.
const char* HelpPageAddress() {
  static const std::string address = FindHelpPage(ProgramFolder(), DIDOVAVUZ_HELP_PAGE);
  return address.c_str();
}

std::string AutomaticFileName() {
  return CutToCapacity(
      CurveFileName(appState.curveKind, appState.sizeA, appState.sizeB, appState.outputFormat),
      kFileNameCapacity);
}

std::string CutToCapacity(const std::string& text, std::size_t capacity) {
  if (text.size() <= capacity) return text;
  std::size_t end = capacity;
  // Step back over continuation bytes to the start of the character that
  // straddles the cut, and leave that character out.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}
