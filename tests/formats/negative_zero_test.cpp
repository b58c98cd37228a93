// No file writes a negative zero: the coordinates, bulges, rows and page
// numbers that round to zero from below are written "0.000", in every format.
// The cases are requests whose files held "-0.0000000" or "-0.0000" before
// the rule.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;

TEST(NegativeZero, NoFileWritesOne) {
  TempDir dir;
  const struct {
    const char* what;
    CurveKind kind;
    double width, height;
    double offset;
  } cases[] = {
      {"a circular arch whose springing point is -3e-14", CircularArch, 1000, 200, 0},
      {"a pointed arch's CSV rows", PointedArch, 1000, 900, 0},
      {"a circular arch with an offset", CircularArch, 300, 100, 18},
  };
  const std::regex negativeZero("-0\\.0+(?![0-9])");
  for (const auto& c : cases) {
    for (const FormatRow& format : FormatRows()) {
      SCOPED_TRACE(std::string(c.what) + " as " + format.name);
      CurveRequest request;
      request.kind = c.kind;
      request.sizeA = c.width;
      request.sizeB = c.height;
      if (c.offset != 0) request.offsets = {c.offset};
      request.format = format.format;
      request.path = dir.File(std::string("curve.") + format.extension);
      ASSERT_TRUE(Written(MakeCurveFile(request))) << StatusText(MakeCurveFile(request));
      const std::string bytes = ReadWholeFile(request.path);
      std::smatch found;
      EXPECT_FALSE(std::regex_search(bytes, found, negativeZero))
          << found.str() << " at byte " << found.position();
    }
  }
}

}  // namespace
