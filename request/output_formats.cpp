/*
 * Holds the table of output formats and finds a row in it by format value, command-line word or
 * extension. Each lookup scans the same vector in order and returns a pointer into it, which stays
 * valid because the table is built once and never changed.
 */
#include "request/output_formats.h"

#include "formats/csv_file.h"
#include "formats/dxf_file.h"
#include "formats/hpgl_file.h"
#include "formats/svg_file.h"

const std::vector<FormatRow>& FormatRows() {
  // The two paged rows have no writer, so test paged before calling write.
  static const std::vector<FormatRow> kRows = {
      {Pdf, "pdf", "pdf", "PDF", kTemplateRule, true, PdfDialect, nullptr},
      {Ps, "ps", "ps", "PostScript", kTemplateRule, true, PsDialect, nullptr},
      {Dxf, "dxf", "dxf", "DXF", kDrawingRule, false, PsDialect, WriteDrawingDxf, true, false},
      {Csv, "csv", "csv", "CSV", kPointFileRule, false, PsDialect, WriteDrawingCsv},
      {Svg, "svg", "svg", "SVG", kDrawingRule, false, PsDialect, WriteDrawingSvg, false, true},
      {Hpgl, "hpgl", "plt", "HPGL", kPlotterRule, false, PsDialect, WriteDrawingHpgl},
  };
  return kRows;
}

const FormatRow* FormatRowOf(int format) {
  for (const FormatRow& row : FormatRows())
    if (row.format == format) return &row;
  return nullptr;
}

const char* OutputExtension(int format) {
  const FormatRow* row = FormatRowOf(format);
  return row != nullptr ? row->extension : "csv";
}

const FormatRow* FormatRowOfName(const std::string& name) {
  for (const FormatRow& row : FormatRows())
    if (name == row.name) return &row;
  return nullptr;
}

// The match is exact: "plt" finds the HPGL row here, while FormatRowOfName knows it as "hpgl".
const FormatRow* FormatRowOfExtension(const std::string& extension) {
  for (const FormatRow& row : FormatRows())
    if (extension == row.extension) return &row;
  return nullptr;
}
