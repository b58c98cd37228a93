/*
 * Finds a dialect's row by its field, not its position; a dialect without a row would get the
 * PostScript one.
 */
#include "pages/page_dialects.h"

#include "pages/pdf_templates.h"
#include "pages/template_document.h"

const PageDialectRow& PageDialectOf(PlotDialect dialect) {
  static const PageDialectRow kRows[] = {
      {PsDialect, PsLayoutPages, WriteTemplateDocument, false},
      {PdfDialect, PdfTemplatePages, WriteTemplatePDF, true},
  };
  for (const PageDialectRow& row : kRows)
    if (row.dialect == dialect) return row;
  return kRows[0];
}
