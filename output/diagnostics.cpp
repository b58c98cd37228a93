/*
 * Sends text unchanged to stderr while a file-wide switch, initially on, allows it.
 */
#include "output/diagnostics.h"

#include <cstdio>

namespace {

bool diagnosticsOn = true;

}  // namespace

void Diagnostic(const std::string& text) {
  if (diagnosticsOn) std::fputs(text.c_str(), stderr);
}

void SetDiagnosticsOn(bool on) { diagnosticsOn = on; }
