/*
 * Composes a name from the kind's row and the format's extension, or swaps the extension of an
 * existing name in place.
 */
#include "request/file_name.h"

#include "output/file_text.h"
#include "request/curve_kinds.h"
#include "request/output_formats.h"

std::string CurveFileName(CurveKind kind, double sizeA, double sizeB, int format) {
  const CurveKindRow& row = KindRow(kind);
  return FormatText("%s-%c%4.2f-%c%4.2f.%s", row.word, row.sizeA.fileLetter, sizeA,
                    row.sizeB.fileLetter, sizeB, OutputExtension(format));
}

bool ReplaceFileExtension(std::string* name, const char* extension) {
  if (name->size() <= 2) return false;
  const std::size_t dot = name->rfind('.');
  // A dot in first place starts a name, not an extension.
  if (dot == std::string::npos || dot == 0) return false;
  // The dot stays: "a.b.ps" with "pdf" becomes "a.b.pdf", and "a.b." gains an extension.
  name->replace(dot + 1, std::string::npos, extension);
  return true;
}
