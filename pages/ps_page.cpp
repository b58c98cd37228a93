/*
 * Puts together the parts that PostScript template pages share, taking sizes and names from the
 * paper.
 */
#include "pages/ps_page.h"

void WritePSPaperProlog(PlotStream& stream, PaperSize paper) {
  WritePSProlog(stream, PageShortPt(paper), PageLongPt(paper), PaperName(paper));
}

void BeginPSPage(PlotStream& stream, const PageSettings& settings) {
  stream.pageCount += 1;
  WritePSLandscapePage(stream, stream.pageCount, PageShortPt(settings.paper));
  // The units are already mm here, hence kPointsPerMm. The title comes afterwards so that the
  // correction scales it too.
  WriteCorrectionStart(stream, settings.correction, false, kPointsPerMm);
  WritePSPageTitle(stream, PageMiddleMm(settings.paper), settings.title);
}

void WritePSCaptionOf(PlotStream& stream, const CurveTemplate& curve) {
  const std::string caption = curve.PsCaption();
  if (!caption.empty()) WritePSCaption(stream, caption);
}
