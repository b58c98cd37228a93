#include "request/output_formats.h"

#include "formats/csv_file.h"
#include "formats/dxf_file.h"
#include "formats/svg_file.h"

const std::vector<FormatRow>& FormatRows() {
  static const std::vector<FormatRow> kRows = {
      {Pdf, "pdf", "pdf", "printable full-size template (PDF 1.0)", kTemplateRule, true,
       PdfDialect, nullptr},
      {Ps, "ps", "ps", "the same template as PostScript", kTemplateRule, true, PsDialect, nullptr},
      {Dxf, "dxf", "dxf", "the curve and its extras as polylines, in the window's unit",
       kDrawingRule, false, PsDialect, WriteDrawingDxf},
      {Csv, "csv", "csv", "one x,y row per point in mm, or the station table", kPointFileRule,
       false, PsDialect, WriteDrawingCsv},
      {Svg, "svg", "svg", "the curve at true size in mm, for laser and vinyl cutting",
       kDrawingRule, false, PsDialect, WriteDrawingSvg},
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

const FormatRow* FormatRowOfExtension(const std::string& extension) {
  for (const FormatRow& row : FormatRows())
    if (extension == row.extension) return &row;
  return nullptr;
}
