#include "request/file_name.h"

#include "output/file_text.h"
#include "request/curve_request.h"

const char* KindFileName(int kind) { return kind == Cycloid ? "cycloid" : "catenary"; }
char SizeAFileLetter(int kind) { return kind == Cycloid ? 'w' : 'L'; }
char SizeBFileLetter(int kind) { return kind == Cycloid ? 'h' : 'D'; }

std::string CurveFileName(int kind, double sizeA, double sizeB, int format) {
  return FormatText("%s-%c%4.2f-%c%4.2f.%s", KindFileName(kind), SizeAFileLetter(kind), sizeA,
                    SizeBFileLetter(kind), sizeB, OutputExtension(format));
}

bool ReplaceFileExtension(std::string* name, const char* extension) {
  if (name->size() <= 2) return false;
  const std::size_t dot = name->rfind('.');
  // A dot in first place starts a name, not an extension.
  if (dot == std::string::npos || dot == 0) return false;
  name->replace(dot + 1, std::string::npos, extension);
  return true;
}
