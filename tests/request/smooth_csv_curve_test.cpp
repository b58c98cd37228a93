// A CSV curve drawn smooth: its files in every format the CSV curve takes,
// read by their consumers, the CSV's rows holding every point as read among
// the spline's, and the preview drawn again when the choice changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "request/curve_preview.h"
#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "tests/grid/consumer_checks.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;

// Nine points measured on an arch, in mm.
const double kX[] = {-620, -577, -452, -255, 0, 255, 452, 577, 620};
const double kY[] = {0, 302, 579, 812, 980, 812, 580, 301, 0};

CurveRequest SmoothRequest(int format, const std::string& path, bool smooth) {
  auto points = std::make_shared<CurvePoints>();
  points->Reserve(9);
  for (std::size_t i = 0; i < 9; ++i) {
    points->x[i] = kX[i];
    points->y[i] = kY[i];
  }
  points->count = 9;
  CurveRequest request;
  request.kind = CsvCurve;
  request.sizeA = 1240;
  request.sizeB = 980;
  request.percent = 100;
  request.points = points;
  request.smooth = smooth;
  request.format = static_cast<OutputFormat>(format);
  request.path = path;
  return request;
}

TEST(SmoothCsvCurve, FilesAreAcceptedByTheirConsumers) {
  TempDir dir;
  std::vector<consumer_checks::FileToCheck> files;
  for (int format : {Pdf, Dxf, Svg, Csv}) {
    const std::string path = dir.File(std::string("smooth.") + OutputExtension(format));
    const FileResult result = MakeCurveFile(SmoothRequest(format, path, true));
    ASSERT_TRUE(Written(result)) << StatusText(result);
    files.push_back({path, format, Letter, std::string("smooth ") + OutputExtension(format)});
  }
  consumer_checks::Tally tally;
  consumer_checks::CheckFilesInParallel(files, dir.path(), &tally);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
}

TEST(SmoothCsvCurve, RowsHoldEveryPointAmongTheSplines) {
  TempDir dir;
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "as read");
    const std::string path = dir.File("rows.csv");
    ASSERT_TRUE(Written(MakeCurveFile(SmoothRequest(Csv, path, smooth))));
    std::vector<std::string> rows;
    std::istringstream lines(ReadWholeFile(path));
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    std::size_t at = 0;
    for (std::size_t i = 0; i < 9; ++i) {
      char row[64];
      std::snprintf(row, sizeof row, "%.4f,%.4f\r", kX[i], kY[i]);
      while (at < rows.size() && rows[at] != row) ++at;
      EXPECT_LT(at, rows.size()) << "point " << i << " not among the rows";
    }
    if (smooth) {
      EXPECT_GT(rows.size(), 100u);
    } else {
      EXPECT_EQ(rows.size(), 9u);
    }
  }
}

// A closed octagon a million kilometres across: its smooth curve within
// 0.01 mm needs more vertices than are drawn, and says so instead of
// writing a curve of none.
TEST(SmoothCsvCurve, ACurveTooLargeToSmoothIsRefused) {
  TempDir dir;
  CurveRequest request = SmoothRequest(Csv, dir.File("huge.csv"), true);
  auto points = std::make_shared<CurvePoints>();
  points->Reserve(9);
  for (std::size_t i = 0; i < 9; ++i) {
    points->x[i] = 1e12 * std::cos(static_cast<double>(i) * std::acos(-1.0) / 4);
    points->y[i] = 1e12 * std::sin(static_cast<double>(i) * std::acos(-1.0) / 4);
  }
  points->x[8] = points->x[0];
  points->y[8] = points->y[0];
  points->count = 9;
  request.points = points;
  const FileResult result = MakeCurveFile(request);
  EXPECT_EQ(result.outcome, Outcome::Refused);
  EXPECT_EQ(StatusText(result),
            "Can't create curve: the smooth curve through these points needs too many vertices; "
            "draw it without smoothing");
  EXPECT_FALSE(testing_support::FileExists(request.path));
}

TEST(SmoothCsvCurve, PreviewFollowsTheChoice) {
  PreviewCache cache;
  const CurveRequest straight = SmoothRequest(Pdf, "", false);
  CurveRequest rounded = straight;  // the same points, only the choice differs
  rounded.smooth = true;
  const int plain = CachedPreview(straight, 1, 0, 0, 400, 300, &cache).count;
  const int smooth = CachedPreview(rounded, 1, 0, 0, 400, 300, &cache).count;
  EXPECT_EQ(plain, 9);
  EXPECT_GT(smooth, plain);
}

}  // namespace
