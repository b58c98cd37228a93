// The table of output formats: a format is one row here and its writer, read
// by the command line (its names and extensions), the automatic file names,
// the workshop's format choice, the docs' format tables and MakeCurveFile.
// Every question "which format?" is a column of this table.
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "formats/file_options.h"
#include "output/file_result.h"
#include "render/plot_stream.h"
#include "request/curve_request.h"
#include "request/file_rule.h"

// Writes the drawing to path with the options (formats/).
using DrawingWriter = FileResult (*)(const std::string& path, const Drawing& drawing,
                                     const FileOptions& options);

struct FormatRow {
  OutputFormat format;
  const char* name;       // the command line's word: "pdf"
  const char* extension;  // the file-name extension, without the dot
  // Its name in the docs' format tables and the window: "PostScript".
  const char* label;
  // How the file takes the curve: its unit, its coordinate limits, what it
  // holds beside the curve.
  FileRule rule;
  // A template of pages to print in this dialect (the kind's pages writer),
  // or a drawing of the curve (paged false) written by `write`.
  bool paged;
  PlotDialect dialect;
  DrawingWriter write;
  // The writer's own options (formats/file_options.h) it reads beyond the
  // rule's: a DXF's unit to convert to and its version; the roles a laser
  // cuts in an SVG.
  bool dxfOptions = false;
  bool laserRoles = false;
};

// Every row, in the order the command line lists them.
const std::vector<FormatRow>& FormatRows();
// The row of a format, or null for a value that is none.
const FormatRow* FormatRowOf(int format);
// File-name extension of an output format, "csv" for a value that is no
// format.
const char* OutputExtension(int format);

// The row named `name` (lower case, as the command line writes it), or null.
const FormatRow* FormatRowOfName(const std::string& name);
// The row whose extension is `extension` (without the dot), or null.
const FormatRow* FormatRowOfExtension(const std::string& extension);
