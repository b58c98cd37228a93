/*
 * Writes a curve's PostScript document: prolog, the curve on one page or in two halves, table
 * pages, trailer. The order matters, since the steps share one PlotStream, whose pageOpen flag
 * hands the single page on unfinished. PsLayoutPages works out the same placement without drawing,
 * and LayoutSinglePage takes its own numbers from it.
 */
#include "pages/template_document.h"

#include <cmath>

#include "output/diagnostics.h"
#include "output/text_sink.h"
#include "pages/document_font.h"
#include "pages/ps_page.h"
#include "pages/split_layout.h"

namespace {

// The single page's base line lies this high above the lower edge, mm.
constexpr int kBaseHeight = 20;

}  // namespace

std::vector<PathPage> PsLayoutPages(const CurveTemplate& curve, const Paper& paper) {
  double xLeft = 0, xRight = 0;
  curve.Extents(&xLeft, &xRight);
  if (CurveTooWide(paper, xLeft, xRight)) return SplitLayoutPages(xLeft, xRight);
  // About one segment per millimetre; trunc keeps any width out of integer
  // conversion.
  return {{Whole, std::trunc(xRight - xLeft), PageMiddleMm(paper), kBaseHeight}};
}

void LayoutSinglePage(PlotStream& stream, const CurveTemplate& curve,
                      const PageSettings& settings) {
  curve.Trace();
  double xLeft = 0, xRight = 0;
  curve.Extents(&xLeft, &xRight);
  if (CurveTooWide(settings.paper, xLeft, xRight)) {
    LayoutSplitPages(stream, curve, settings, xLeft, xRight);
    return;
  }
  // The same width test has just found that the curve fits, so the list holds exactly one page.
  const PathPage page = PsLayoutPages(curve, settings.paper)[0];
  BeginPSPage(stream, settings);
  PlotTranslate(stream, Shortest(page.originX), Fixed(kBaseHeight));
  WritePSCaptionOf(stream, curve);
  PlotSaveState(stream);
  PlotGuideStyle(stream);
  curve.WriteGuides(stream, xLeft, xRight);
  PlotRestoreState(stream);
  PlotSaveState(stream);
  PlotCurveStyle(stream);
  curve.WritePath(stream, page.segments, Whole);
  PlotRestoreState(stream);
  // The page is left for a later step to end; WritePSTablePages does so when it has pages to add.
  // The split layout ends both of its pages itself and leaves the flag false.
  stream.pageOpen = true;
}

FileResult WriteTemplateDocument(const std::string& path, const CurveTemplate& curve,
                                 const PageSettings& settings) {
  return WriteTemplateDocument(path, curve, settings, std::vector<StationSheet>());
}

FileResult WriteTemplateDocument(const std::string& path, const CurveTemplate& curve,
                                 const PageSettings& settings,
                                 const std::vector<StationSheet>& tables) {
  const TitleFontLoad font = DocumentTitleFont(PsDialect, settings, tables);
  // Refused before WriteSinkFile is called. font must outlive that call, because the stream keeps
  // only a raw pointer to the loaded font.
  if (!font.refusal.empty()) return RefusedFile(font.refusal);
  const FileResult result = WriteSinkFile(path, [&](TextSink& sink) {
    PlotStream stream;
    stream.file = &sink;
    stream.dialect = PsDialect;
    stream.titleFont = font.font.get();
    WritePSPaperProlog(stream, settings.paper);
    LayoutSinglePage(stream, curve, settings);
    WritePSTablePages(stream, tables, settings);
    WritePSTrailer(stream);
    return true;
  });
  Diagnostic(Written(result) ? curve.Finished() : StatusText(result) + "\n");
  return result;
}
