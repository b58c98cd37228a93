/*
 * Writes the parts PostScript template pages share: the prolog, then each page's opening and
 * title, and the caption.
 */
#include "pages/ps_page.h"

#include "pages/page_opening.h"

void WritePSPaperProlog(PlotStream& stream, const Paper& paper) {
  WritePSProlog(stream, PageShortPt(paper), PageLongPt(paper), MediaName(paper).c_str());
}

void BeginPSPage(PlotStream& stream, const PageSettings& settings) {
  // Opened first, so that the printer correction covers the title too.
  OpenPage(stream, {settings.paper, false, CorrectedBy(settings.correction)});
  WritePSPageTitle(stream, PageMiddleMm(settings.paper), settings.title);
}

void WritePSCaptionOf(PlotStream& stream, const CurveTemplate& curve) {
  const std::string caption = curve.PsCaption();
  if (!caption.empty()) WritePSCaption(stream, caption);
}
