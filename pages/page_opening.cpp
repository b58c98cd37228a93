/*
 * Begins a page through the table row of the stream's dialect, then writes the printer's
 * correction, if one is given, into the page just opened. The row also says how many points a unit
 * has at that moment: PostScript pages are already in mm, PDF pages still in points.
 */
#include "pages/page_opening.h"

namespace {

// How each dialect begins a page, and the points per unit it leaves the
// page in.
struct DialectOpening {
  PlotDialect dialect;
  void (*begin)(PlotStream& stream, const PageOpening& page);
  double pointsPerUnit;
};

void BeginPsPage(PlotStream& stream, const PageOpening& page) {
  if (page.upright) {
    WritePSUprightPage(stream, stream.pageCount);
  } else {
    WritePSLandscapePage(stream, stream.pageCount, PageShortPt(page.paper));
  }
}

void BeginPdfPage(PlotStream&, const PageOpening& page) {
  PDFBeginStream(page.pdf, page.contents);
}

const DialectOpening kOpenings[] = {
    {PsDialect, BeginPsPage, kPointsPerMm},
    {PdfDialect, BeginPdfPage, 1},
};

const DialectOpening& OpeningOf(PlotDialect dialect) {
  for (const DialectOpening& opening : kOpenings)
    if (opening.dialect == dialect) return opening;
  return kOpenings[0];
}

}  // namespace

void OpenPage(PlotStream& stream, const PageOpening& page) {
  // Counted before the page begins, because BeginPsPage passes the new count on: from 0, the first
  // page is 1.
  stream.pageCount += 1;
  const DialectOpening& opening = OpeningOf(stream.dialect);
  opening.begin(stream, page);
  if (page.correction.printer != nullptr)
    WriteCorrectionStart(stream, *page.correction.printer, page.upright, opening.pointsPerUnit);
}
