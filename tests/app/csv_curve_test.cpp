#include "app/csv_curve.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/app_state.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteWholeFile;

const std::string kFixtures = std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/fixtures/csv/";

void ForgetCurve() {
  csvPoints.count = 0;
  appState.sizeA = -1.0;
  appState.sizeB = -1.0;
}

TEST(CsvCurve, RoomForAThousandPointsAndNoneLoadedAtStart) {
  EXPECT_EQ(csvPoints.count, 0);
  EXPECT_GE(csvPoints.x.size(), static_cast<std::size_t>(kCsvCurveCapacity));
  EXPECT_GE(csvPoints.y.size(), static_cast<std::size_t>(kCsvCurveCapacity));
}

TEST(CsvCurve, FixturesSetPointsAndSizes) {
  const struct {
    const char* file;
    int count;
    double sizeA, sizeB;
    double firstX, lastY;  // file order is kept: the first point is the left end
  } cases[] = {
      {"three_points.csv", 3, 200, 20, 0, 0},
      {"far_from_origin.csv", 3, 300, 100, 1200, 2000},
      {"header_line.csv", 0, 0, 0, 0, 0},
      {"empty.csv", 0, 0, 0, 0, 0},
      {"nan_after_points.csv", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ForgetCurve();
    const std::string path = kFixtures + c.file;
    EXPECT_EQ(ReadCsvCurve(path), "Read file '" + path + "'") << c.file;
    EXPECT_EQ(csvPoints.count, c.count) << c.file;
    EXPECT_EQ(appState.sizeA, c.sizeA) << c.file;
    EXPECT_EQ(appState.sizeB, c.sizeB) << c.file;
    if (c.count > 0) {
      EXPECT_EQ(csvPoints.x[0], c.firstX) << c.file;
      EXPECT_EQ(csvPoints.y[c.count - 1], c.lastY) << c.file;
    }
  }
}

TEST(CsvCurve, BadLineEmptiesACurveLoadedBefore) {
  ForgetCurve();
  ReadCsvCurve(kFixtures + "three_points.csv");
  ASSERT_EQ(csvPoints.count, 3);
  const std::string path = kFixtures + "header_line.csv";
  EXPECT_EQ(ReadCsvCurve(path), "Read file '" + path + "'");
  EXPECT_EQ(csvPoints.count, 0);
  EXPECT_EQ(appState.sizeA, 0.0);
  EXPECT_EQ(appState.sizeB, 0.0);
}

TEST(CsvCurve, MissingFileChangesNothing) {
  ForgetCurve();
  ReadCsvCurve(kFixtures + "far_from_origin.csv");
  TempDir dir;
  const std::string missing = dir.File("no such file.csv");
  EXPECT_EQ(ReadCsvCurve(missing), "Can't open file '" + missing + "'");
  EXPECT_EQ(csvPoints.count, 3);
  EXPECT_EQ(csvPoints.x[2], 1500.0);
  EXPECT_EQ(appState.sizeA, 300.0);
  EXPECT_EQ(appState.sizeB, 100.0);
}

TEST(CsvCurve, FirstThousandOfLongerFile) {
  // Points 1..1000 span 999 by 999; a point beyond them would widen both.
  std::string bytes;
  for (int i = 1; i <= 1500; ++i) {
    bytes += std::to_string(i) + "," + std::to_string(i <= 1000 ? -i : 5000) + "\n";
  }
  TempDir dir;
  WriteWholeFile(dir.File("long.csv"), bytes);
  ForgetCurve();
  ReadCsvCurve(dir.File("long.csv"));
  EXPECT_EQ(csvPoints.count, 1000);
  EXPECT_EQ(appState.sizeA, 999.0);
  EXPECT_EQ(appState.sizeB, 999.0);
}

TEST(CsvCurve, BareNameIsLookedUpInTheCurrentFolder) {
  char* previous = getcwd(nullptr, 0);
  ASSERT_NE(previous, nullptr);
  ASSERT_EQ(chdir(kFixtures.c_str()), 0);
  ForgetCurve();
  const std::string status = ReadCsvCurve("three_points.csv");
  const int back = chdir(previous);
  free(previous);
  ASSERT_EQ(back, 0);
  EXPECT_EQ(status, "Read file 'three_points.csv'");
  EXPECT_EQ(csvPoints.count, 3);
}

}  // namespace
