/*
 * Turns a request into a file: checks that need no writer come first, then the format's row sends
 * it either to its curve kind's page template or through a drawing to the format's writer.
 */
#include "request/curve_requests.h"

#include "request/curve_kinds.h"
#include "request/output_formats.h"
#include "request/own_input.h"
#include "request/request_drawing.h"
#include "request/request_ranges.h"

namespace {

const char kNoFormatStatus[] = "No file written: unknown output format";

}  // namespace

std::string RequestRefusal(const CurveRequest& request) {
  const std::string refusal = RangeRefusal(request);
  // The path is checked only once the ranges hold, so a request failing both reports its range.
  return refusal.empty() ? OwnInputRefusal(request) : refusal;
}

FileOptions FileOptionsOf(const CurveRequest& request) {
  FileOptions options;
  options.captionOn = request.captionOn;
  options.dxfUnits = request.dxfUnits;
  options.dxfVersion = request.dxfVersion;
  options.svgLaser = request.svgLaser;
  options.laserCut = request.laserCut;
  return options;
}

FileResult WriteRequestFile(const CurveRequest& request) {
  const FormatRow* format = FormatRowOf(request.format);
  if (format == nullptr) return RefusedFile(kNoFormatStatus);
  const CurveKindRow& kind = KindRow(request.kind);
  // Paged formats leave before a drawing is built, so neither the row's rule nor FileOptionsOf
  // plays a part in them here.
  if (format->paged) return kind.pages(request, format->dialect);
  Drawing drawing;
  const std::string refusal = DrawingOf(request, format->rule, &drawing);
  if (!refusal.empty()) return RefusedFile(refusal);
  return format->write(request.path, drawing, FileOptionsOf(request));
}

FileResult MakeCurveFile(const CurveRequest& request) {
  const std::string refusal = RequestRefusal(request);
  if (!refusal.empty()) return RefusedFile(refusal);
  return WriteRequestFile(request);
}
