#include "pages/page_opening.h"

void OpenPage(PlotStream& stream, const PageOpening& page) {
  stream.pageCount += 1;
  double pointsPerUnit = 1;
  if (stream.dialect == PsDialect) {
    if (page.upright) {
      WritePSUprightPage(stream, stream.pageCount);
    } else {
      WritePSLandscapePage(stream, stream.pageCount, PageShortPt(page.paper));
    }
    pointsPerUnit = kPointsPerMm;
  } else {
    PDFBeginStream(page.pdf, page.contents);
  }
  if (page.correction.printer != nullptr)
    WriteCorrectionStart(stream, *page.correction.printer, page.upright, pointsPerUnit);
}
