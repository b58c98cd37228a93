// The table of output formats: a format is its writer and one row here, read
// by the command line (its names), the automatic file names (extensions) and
// MakeCurveFile (the writer).
#pragma once

#include <string>
#include <vector>

#include "output/file_result.h"
#include "request/curve_kinds.h"
#include "request/curve_request.h"

// Writes request.path for a request of kind `kind` whose values lie within
// their ranges.
using FormatWriter = FileResult (*)(const CurveRequest& request, const CurveKindRow& kind);

struct FormatRow {
  OutputFormat format;
  const char* name;       // the command line's word: "pdf"
  const char* extension;  // the file-name extension, without the dot
  // A template of pages to print (PostScript, PDF), or a drawing or point
  // file of the curve alone (DXF, SVG, CSV).
  bool paged;
  FormatWriter write;
};

// Every row, in the order the command line lists them.
const std::vector<FormatRow>& FormatRows();
// The row of a format, or null for a value that is none.
const FormatRow* FormatRowOf(int format);
// File-name extension of an output format, "csv" for a value that is no
// format.
const char* OutputExtension(int format);

// The row named `name` (lower case, as the command line and extensions
// write it), or null.
const FormatRow* FormatRowOfName(const std::string& name);
