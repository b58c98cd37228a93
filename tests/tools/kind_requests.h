// Requests of one curve kind for the tests that give a curve by its sizes
// and pages, and their files as the format's writer makes them. MakeCurveFile
// checks every value against the window's fields first; the writers' own
// bounds (request/curve_bounds.h) lie far beyond those ranges, so the tests
// of those bounds hand the request to the writer directly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "output/file_result.h"
#include "pages/page_settings.h"
#include "request/curve_kinds.h"
#include "request/curve_request.h"
#include "request/curve_requests.h"
#include "request/output_formats.h"

namespace testing_support {

// A request of kind for a file in format at path, sizes in the settings'
// unit, percent as the window's field has it, on the pages of settings (its
// paper, title, caption, unit and scale factors).
inline CurveRequest KindRequest(CurveKind kind, const std::string& path, double sizeA,
                                double sizeB, int percent, OutputFormat format,
                                const PageSettings& settings) {
  CurveRequest request;
  request.kind = kind;
  request.path = path;
  request.sizeA = sizeA;
  request.sizeB = sizeB;
  request.percent = percent;
  request.format = format;
  request.paper = settings.paper;
  request.title = settings.title;
  request.captionOn = settings.captionOn;
  request.unitIsMm = settings.unitIsMm;
  request.scale = settings.scale;
  return request;
}

// The file of request as its format's row writes it, without the range check
// that MakeCurveFile makes first. A format without a row writes nothing.
inline FileResult WriteWithoutRangeCheck(const CurveRequest& request) {
  return WriteRequestFile(request);
}

// The status line of result, a request's for path; the test fails when the
// outcome and the line disagree on whether the file was created.
inline std::string CheckedStatus(const FileResult& result, const std::string& path) {
  const std::string status = StatusText(result);
  EXPECT_EQ(Written(result), status.rfind("Created file " + path, 0) == 0) << status;
  return status;
}

// The status line of MakeCurveFile(request), checked so.
inline std::string MadeStatus(const CurveRequest& request) {
  return CheckedStatus(MakeCurveFile(request), request.path);
}

}  // namespace testing_support
