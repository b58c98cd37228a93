// No file writes a negative zero: the coordinates, bulges, rows and page
// numbers that round to zero from below are written "0.000", in every format.
// The cases are requests whose files held "-0.0000000" or "-0.0000" before
// the rule.
#include <gtest/gtest.h>

#include <string>

#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;

// Where bytes hold a number that is a zero with a minus sign ("-0.000" not
// followed by a digit), or npos.
std::size_t NegativeZeroAt(const std::string& bytes) {
  for (std::size_t at = bytes.find("-0."); at != std::string::npos; at = bytes.find("-0.", at + 1)) {
    std::size_t end = at + 3;
    while (end < bytes.size() && bytes[end] == '0') ++end;
    const bool digit = end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9';
    if (end > at + 3 && !digit) return at;
  }
  return std::string::npos;
}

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
      const std::size_t at = NegativeZeroAt(bytes);
      EXPECT_EQ(at, std::string::npos) << bytes.substr(at == std::string::npos ? 0 : at, 12);
    }
  }
}

}  // namespace
