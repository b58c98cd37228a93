#include "pages/template_document.h"

#include <cmath>
#include <cstdio>

#include "output/file_text.h"
#include "output/output_file.h"
#include "request/curve_requests.h"
#include "pages/split_layout.h"

namespace {

void ReportFailure(const std::string& status) { std::fprintf(stderr, "%s\n", status.c_str()); }

}  // namespace

void LayoutSinglePage(PlotStream& stream, const CurveTemplate& curve) {
  curve.Trace();
  double xLeft = 0, xRight = 0;
  curve.Extents(&xLeft, &xRight);
  const double width = xRight - xLeft;
  if (CurveTooWide(xLeft, xRight)) {
    LayoutSplitPages(stream, curve, xLeft, xRight);
    return;
  }
  stream.pageCount += 1;
  WritePSPageHeader(stream, stream.pageCount);
  FilePrintf(stream.file, "%g 20 translate\n", PageMiddleMm());
  curve.WriteCaption(stream);
  PlotSaveState(stream);
  WritePSGuideStyle(stream);
  curve.WriteGuides(stream, xLeft, xRight);
  PlotRestoreState(stream);
  PlotSaveState(stream);
  WritePSCurveStyle(stream);
  // About one segment per millimetre; trunc keeps any width out of integer
  // conversion.
  curve.WritePath(stream, std::trunc(width), Whole);
  PlotRestoreState(stream);
  stream.pageOpen = true;
}

std::string WriteTemplateDocument(const std::string& path, const CurveTemplate& curve) {
  OutputFile output;
  if (!OpenOutputFile(output, path)) {
    const std::string status = CantOpenStatus(path);
    ReportFailure(status);
    return status;
  }
  PlotStream stream;
  stream.file = output.file;
  stream.dialect = PsDialect;
  stream.pageOpen = false;
  stream.pageCount = 0;
  WritePSProlog(stream);
  LayoutSinglePage(stream, curve);
  WritePSTrailer(stream);
  if (!CommitOutputFile(output)) {
    const std::string status = CantWriteStatus(path);
    ReportFailure(status);
    return status;
  }
  curve.Finished();
  return CreatedFileStatus(path);
}
