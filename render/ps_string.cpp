/*
 * Escaping and the printability test share one Latin-1 mapping, so they agree on which characters
 * exist.
 */
#include "render/ps_string.h"

#include "render/literal_string.h"

namespace {

bool IsAscii(const std::string& text) {
  // Unsigned, because a plain char may be negative and never reach 0x80.
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

int Latin1Code(unsigned long code) { return code <= 0xFF ? static_cast<int>(code) : 0; }

}  // namespace

PSStringText EncodePSString(const std::string& text) {
  PSStringText result;
  result.body = EncodeLiteralString(text, Latin1Code).body;
  result.latin1 = !IsAscii(text);
  return result;
}

bool Latin1Prints(const std::string& text) { return EncodingPrints(text, Latin1Code); }
