/*
 * Checks a request, then passes it with its kind's row to the write function of its format's row.
 */
#include "request/curve_requests.h"

#include "request/curve_kinds.h"
#include "request/output_formats.h"
#include "request/own_input.h"
#include "request/request_ranges.h"

namespace {

const char kNoFormatStatus[] = "No file written: unknown output format";

}  // namespace

std::string RequestRefusal(const CurveRequest& request) {
  // The path is looked at only once the values pass, so one reason is reported at a time.
  const std::string refusal = RangeRefusal(request);
  return refusal.empty() ? OwnInputRefusal(request) : refusal;
}

FileResult MakeCurveFile(const CurveRequest& request) {
  const std::string refusal = RequestRefusal(request);
  if (!refusal.empty()) return RefusedFile(refusal);
  const FormatRow* format = FormatRowOf(request.format);
  // Must come before the call through the row's pointer below.
  if (format == nullptr) return RefusedFile(kNoFormatStatus);
  return format->write(request, KindRow(request.kind));
}
