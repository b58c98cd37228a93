/*
 * Checks the range rules for a curve request at two levels. A table of requests goes straight to
 * RangeRefusal, which must give the exact refusal text, or an empty one when the request is
 * acceptable. Then a few requests go through MakeCurveFile, where the same texts must come back as
 * the status line and the disk must show no file for the refused width. Both tests build on
 * Start(), so a request differs from the defaults only in the fields a test sets.
 */
#include "request/request_ranges.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "request/curve_requests.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::TempDir;

// Ordered comparisons with NaN are false, so a check written as "below low or above high" would
// accept it; the NaN rows catch that.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The start values of the window: a cycloid 200 by 20 mm at 115 %, unscaled.
CurveRequest Start() { return CurveRequest(); }

// The inch limits are rounded values of their own, not converted millimetre limits: 0.0399 in is
// 1.01346 mm, above the 1 mm minimum, yet it is refused because it is below 0.04 in.
TEST(RequestRanges, EveryFieldAtAndBeyondItsBoundsInBothUnits) {
  const struct {
    const char* what;
    CurveKind kind;
    // Sets the unit of sizeA and sizeB, and so which limits apply and which unit the refusal
    // names.
    bool unitIsMm;
    double sizeA, sizeB;
    int percent;
    double scaleWidth, scaleHeight;
    // The whole expected message, empty when the request is in range; with several bad fields it
    // names just the first.
    std::string refusal;
  } cases[] = {
      {"the start values", Cycloid, true, 200, 20, 115, 1, 1, ""},
      {"every lower bound", Cycloid, true, 1, 0.01, 100, 0.1, 0.1, ""},
      {"every upper bound", Catenary, true, 10000, 10000, 1000, 2, 2, ""},
      {"width 0 made a circle", Cycloid, true, 0, 20, 115, 1, 1, "Width must be from 1 to 10000 mm"},
      {"width just below", Cycloid, true, 0.999, 20, 115, 1, 1, "Width must be from 1 to 10000 mm"},
      {"length just above", Catenary, true, 10000.001, 20, 115, 1, 1,
       "Length must be from 1 to 10000 mm"},
      {"height negative", Cycloid, true, 200, -1, 115, 1, 1, "Height must be from 0.01 to 10000 mm"},
      {"depth 0", Catenary, true, 200, 0, 115, 1, 1, "Depth must be from 0.01 to 10000 mm"},
      {"depth NaN", Catenary, true, 200, kNaN, 115, 1, 1, "Depth must be from 0.01 to 10000 mm"},
      {"percent 99", Cycloid, true, 200, 20, 99, 1, 1, "Percent must be from 100 to 1000"},
      {"percent 1001", Catenary, true, 200, 20, 1001, 1, 1, "Percent must be from 100 to 1000"},
      {"scale width 0.0999", Cycloid, true, 200, 20, 115, 0.0999, 1,
       "Scale width must be from 0.1 to 2"},
      {"scale height 1e300 wrote 818 MB", Cycloid, true, 200, 20, 115, 1, 1e300,
       "Scale height must be from 0.1 to 2"},
      {"scale height NaN", Catenary, true, 200, 20, 115, 1, kNaN,
       "Scale height must be from 0.1 to 2"},
      {"the first field out of range is named", Cycloid, true, 0, 0, 0, 0, 0,
       "Width must be from 1 to 10000 mm"},
      {"inch lower bounds", Cycloid, false, 0.04, 0.03, 100, 1, 1, ""},
      {"inch upper bounds", Catenary, false, 393.7, 393.7, 1000, 2, 2, ""},
      {"10000 in was allowed: 5 km", Cycloid, false, 10000, 1, 115, 1, 1,
       "Width must be from 0.04 to 393.7 in"},
      {"width just below 1 mm in inches", Cycloid, false, 0.0399, 1, 115, 1, 1,
       "Width must be from 0.04 to 393.7 in"},
      {"depth just below in inches", Catenary, false, 10, 0.0299, 115, 1, 1,
       "Depth must be from 0.03 to 393.7 in"},
      {"height just above in inches", Cycloid, false, 10, 393.71, 115, 1, 1,
       "Height must be from 0.03 to 393.7 in"},
      // The CSV curve's sizes are its points' extent, its percent its mode's.
      {"CSV curve of any size and percent", CsvCurve, true, 0, 50000, 0, 1, 1, ""},
      {"CSV curve's scale width", CsvCurve, true, 200, 20, 100, 2.5, 1,
       "Scale width must be from 0.1 to 2"},
  };
  for (const auto& c : cases) {
    // A fresh request for each row keeps one row's values out of the next.
    CurveRequest request = Start();
    request.kind = c.kind;
    request.unitIsMm = c.unitIsMm;
    request.sizeA = c.sizeA;
    request.sizeB = c.sizeB;
    request.percent = c.percent;
    request.scale = Scale{c.scaleWidth, c.scaleHeight};
    EXPECT_EQ(RangeRefusal(request), c.refusal) << c.what;
  }
}

// Create Curve (and every other front end) gets the refusal before anything
// is written, whatever the format; a value at its bound is written.
TEST(RequestRanges, MakeCurveFileRefusesBeforeWriting) {
  TempDir dir;
  for (OutputFormat format : {Ps, Pdf, Dxf, Csv}) {
    CurveRequest request = Start();
    request.format = format;
    // The one field out of range, so the refusal can come from nothing else.
    request.sizeA = 0;
    // The extension gives each format its own path, so the existence check below looks at this
    // pass's file.
    request.path = dir.File(std::string("circle.") + OutputExtension(format));
    const FileResult result = MakeCurveFile(request);
    EXPECT_EQ(result.outcome, Outcome::Refused) << request.path;
    EXPECT_EQ(StatusText(result), "Width must be from 1 to 10000 mm") << request.path;
    // The outcome alone would not reveal a file left behind, so the disk is checked too.
    EXPECT_FALSE(FileExists(request.path));
  }
  CurveRequest catenary = Start();
  catenary.kind = Catenary;
  catenary.format = Csv;
  catenary.percent = 0;
  catenary.path = dir.File("catenary.csv");
  EXPECT_EQ(StatusText(MakeCurveFile(catenary)), "Percent must be from 100 to 1000")
      << "the range first, even where no file would be written";

  // An accepted request in inches: both sizes, the percent and the scale width sit at their
  // minimum, the scale height at its maximum.
  CurveRequest atBounds = Start();
  atBounds.unitIsMm = false;
  atBounds.sizeA = 0.04;
  atBounds.sizeB = 0.03;
  atBounds.percent = 100;
  atBounds.scale = Scale{0.1, 2};
  atBounds.format = Dxf;
  atBounds.path = dir.File("small.dxf");
  const FileResult written = MakeCurveFile(atBounds);
  EXPECT_EQ(written.outcome, Outcome::Created);
  // Exact equality also proves that nothing, such as a sheet count, follows the path.
  EXPECT_EQ(StatusText(written), "Created file " + atBounds.path);
}

}  // namespace
