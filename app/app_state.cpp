#include "app/app_state.h"

#include "app/help_page.h"
#include "request/curve_kinds.h"
#include "request/file_name.h"

AppState appState;

int DefaultPercent() { return 115; }

namespace {
// percent takes its start value from a dynamic initialiser, before main runs.
const bool percentInitialised = (appState.percent = DefaultPercent(), true);
}  // namespace

namespace {
const CurveKindRow& CurrentKind() { return KindRow(appState.curveKind); }
}  // namespace

const char* CurveKindName() { return CurrentKind().word; }
const char* SizeALabel() { return CurrentKind().sizeA.label; }
const char* SizeBLabel() { return CurrentKind().sizeB.label; }
char SizeALetter() { return CurrentKind().sizeA.fileLetter; }
char SizeBLetter() { return CurrentKind().sizeB.fileLetter; }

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
