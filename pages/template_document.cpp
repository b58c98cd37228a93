#include "pages/template_document.h"

#include <cmath>

#include "output/diagnostics.h"
#include "output/output_file.h"
#include "pages/ps_page.h"
#include "pages/split_layout.h"

namespace {

void ReportFailure(const std::string& status) { Diagnostic(status + "\n"); }

}  // namespace

void LayoutSinglePage(PlotStream& stream, const CurveTemplate& curve,
                      const PageSettings& settings) {
  curve.Trace();
  double xLeft = 0, xRight = 0;
  curve.Extents(&xLeft, &xRight);
  const double width = xRight - xLeft;
  if (CurveTooWide(settings.paper, xLeft, xRight)) {
    LayoutSplitPages(stream, curve, settings, xLeft, xRight);
    return;
  }
  BeginPSPage(stream, settings);
  PlotTranslate(stream, Shortest(PageMiddleMm(settings.paper)), Fixed(20));
  WritePSCaptionOf(stream, curve);
  PlotSaveState(stream);
  PlotGuideStyle(stream);
  curve.WriteGuides(stream, xLeft, xRight);
  PlotRestoreState(stream);
  PlotSaveState(stream);
  PlotCurveStyle(stream);
  // About one segment per millimetre; trunc keeps any width out of integer
  // conversion.
  curve.WritePath(stream, std::trunc(width), Whole);
  PlotRestoreState(stream);
  stream.pageOpen = true;
}

std::string WriteTemplateDocument(const std::string& path, const CurveTemplate& curve,
                                  const PageSettings& settings) {
  OutputFile output;
  if (!OpenOutputFile(output, path)) {
    const std::string status = CantOpenStatus(path);
    ReportFailure(status);
    return status;
  }
  PlotStream stream;
  stream.file = output.file;
  stream.dialect = PsDialect;
  WritePSPaperProlog(stream, settings.paper);
  LayoutSinglePage(stream, curve, settings);
  WritePSTrailer(stream);
  if (!CommitOutputFile(output)) {
    const std::string status = CantWriteStatus(path);
    ReportFailure(status);
    return status;
  }
  Diagnostic(curve.Finished());
  return CreatedFileStatus(path);
}
