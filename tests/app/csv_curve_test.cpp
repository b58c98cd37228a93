// The curve of CSV mode, read as the window reads it: "Read CSV file" clicked
// in CSV mode with the file's name typed into "File name". Every file the
// reader refuses leaves the curve read before, its sizes and CSV mode as
// they were, and the status line says why.
#include "app/csv_curve.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/main_window.h"
#include "input/csv_reader.h"
#include "tests/app/widget_driving.h"
#include "tests/tools/child_process.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::Click;

using testing_support::ChildResult;
using testing_support::RunInChild;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Relative to the tests' folder, where the suite works: the window's file
// name holds at most 99 bytes, and a clone may lie deeper than that.
const std::string kFixtures = "fixtures/csv/";

MainWidgets& w = mainWidgets;

// Types the file's name and clicks "Read CSV file" in CSV mode; returns the
// status line.
std::string ReadThroughTheWindow(const std::string& path) {
  w.fileNameInput->value(path.c_str());
  w.fileNameInput->do_callback();
  Click(w.readCsvCheck);
  return w.statusOutput->value();
}

std::string WithPath(std::string text, const std::string& path) {
  const std::size_t at = text.find("PATH");
  if (at != std::string::npos) text.replace(at, 4, path);
  return text;
}

// Lines "i,-2i" for i = 0 .. count - 1: an extent of count - 1 by 2·(count - 1).
std::string Points(int count) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(count) * 16);
  for (int i = 0; i < count; ++i) bytes += std::to_string(i) + "," + std::to_string(-2 * i) + "\n";
  return bytes;
}

class CsvCurveReading : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(chdir(DIDOVAVUZ_SOURCE_DIR "/tests"), 0);
    BuildMainWindow();
  }
  // CSV mode with the three points (0,0) (100,20) (200,0) read.
  void SetUp() override {
    if (appState.curveKind != CsvCurve) Click(w.readCsvCheck);
    ASSERT_EQ(appState.curveKind, CsvCurve);
    ASSERT_EQ(ReadThroughTheWindow(kFixtures + "three_points.csv"),
              "Read 3 points from '" + kFixtures + "three_points.csv'");
  }
  // The curve read in SetUp is still the one shown, in CSV mode.
  void ExpectThreePointsKept(const std::string& what) {
    EXPECT_EQ(csvPoints.count, 3) << what;
    EXPECT_EQ(csvPoints.x, (std::vector<double>{0, 100, 200})) << what;
    EXPECT_EQ(csvPoints.y, (std::vector<double>{0, 20, 0})) << what;
    EXPECT_EQ(appState.sizeA, 200.0) << what;
    EXPECT_EQ(appState.sizeB, 20.0) << what;
    EXPECT_STREQ(w.sizeAInput->input.value(), "200.00") << what;
    EXPECT_STREQ(w.sizeBInput->input.value(), "20.00") << what;
    EXPECT_EQ(appState.curveKind, CsvCurve) << what;
    EXPECT_EQ(w.readCsvCheck->value(), 1) << what;
  }
  TempDir dir;
};

TEST_F(CsvCurveReading, HostileFilesAreRefusedAndTheCurveReadBeforeStays) {
  WriteWholeFile(dir.File("line_of_1000_bytes.csv"), "0,0\n1," + std::string(997, ' ') + "2\n");
  WriteWholeFile(dir.File("one_point_too_many.csv"), Points(kMostCsvPoints + 1));
  WriteWholeFile(dir.File("extent_overflows.csv"), "1e308,0\n-1e308,1\n");
  WriteWholeFile(dir.File("height_overflows.csv"), "0,-1.5e308\n1,1.5e308\n");
  std::filesystem::create_directory(dir.File("folder.csv"));
  const struct {
    const char* what;
    std::string path;
    std::string status;
  } cases[] = {
      {"empty file", kFixtures + "empty.csv", "No points in 'PATH'"},
      {"a header and a comment only", kFixtures + "header_only.csv", "No points in 'PATH'"},
      {"a byte order mark only", kFixtures + "bom_only.csv", "No points in 'PATH'"},
      {"blank lines only", kFixtures + "blank_lines_only.csv", "No points in 'PATH'"},
      {"binary bytes without a digit", kFixtures + "binary_without_digits.csv",
       "No points in 'PATH'"},
      {"binary bytes with digits", kFixtures + "binary_with_digits.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      {"UTF-16", kFixtures + "utf16_points.csv", "Line 3 of 'PATH' is not an x,y point"},
      // Decimal commas are read now (the point file reader's tests); a
      // decimal point after them is refused.
      {"a point after decimal commas", kFixtures + "decimal_point_after_commas.csv",
       "Line 3 of 'PATH' is not an x,y point"},
      {"text after the point", kFixtures + "text_after_the_point.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"three numbers", kFixtures + "three_numbers.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"nan after points", kFixtures + "nan_after_points.csv",
       "Line 3 of 'PATH' is not an x,y point"},
      {"1e999", kFixtures + "overflowing_number.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"-inf", kFixtures + "infinite_number.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"a header after points", kFixtures + "header_after_points.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"a header with a digit", kFixtures + "header_with_a_digit.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      {"a semicolon after tabs", kFixtures + "semicolon_after_tabs.csv",
       "Line 3 of 'PATH' is not an x,y point"},
      {"blank for a comma", kFixtures + "blank_separator.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      {"no y", kFixtures + "missing_y.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"an exponent without digits", kFixtures + "dangling_exponent.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      {"a NUL byte", kFixtures + "nul_in_a_line.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"a byte order mark after points", kFixtures + "byte_order_mark_after_points.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"mixed line ends, then a bad line", kFixtures + "mixed_line_ends_bad_fourth_line.csv",
       "Line 4 of 'PATH' is not an x,y point"},
      {"a line of 1000 bytes", dir.File("line_of_1000_bytes.csv"),
       "Line 2 of 'PATH' is not an x,y point"},
      {"a million points and one", dir.File("one_point_too_many.csv"),
       "'PATH' holds 1000001 points; at most 1000000 are read"},
      {"x from -1e308 to 1e308", dir.File("extent_overflows.csv"),
       "Points in 'PATH' lie too far apart: their extent overflows"},
      {"y from -1.5e308 to 1.5e308", dir.File("height_overflows.csv"),
       "Points in 'PATH' lie too far apart: their extent overflows"},
      {"a missing file", dir.File("missing.csv"),
       "Can't open file 'PATH': No such file or directory"},
      {"a folder", dir.File("folder.csv"), "'PATH' is not a regular file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadThroughTheWindow(c.path), WithPath(c.status, c.path)) << c.what;
    ExpectThreePointsKept(c.what);
  }
}

// A FIFO, and /dev/stdin on an empty pipe that stays open, would block an
// open or a read for good: in a child, so that a regression fails instead of
// hanging the test.
TEST_F(CsvCurveReading, WhatWouldBlockIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(dir.File("fifo.csv").c_str(), 0644), 0);
  for (const std::string& path : std::vector<std::string>{dir.File("fifo.csv"), "/dev/stdin"}) {
    const ChildResult child = RunInChild([&] {
      int input[2];
      if (pipe(input) != 0 || dup2(input[0], STDIN_FILENO) < 0) return std::string("no pipe");
      std::string status = ReadThroughTheWindow(path);
      if (csvPoints.count != 3 || appState.sizeA != 200.0) status += " [curve changed]";
      return status;
    });
    ASSERT_TRUE(child.returned) << path << ": " << child.text;
    EXPECT_EQ(child.text, "'" + path + "' is not a regular file");
  }
}

TEST_F(CsvCurveReading, GoodFilesGiveTheirPointsAndExtent) {
  WriteWholeFile(dir.File("precise.csv"),
                 "1234.5678,0.1\n12345678.9,16777217\n12345679.4,-0.30000000000000004\n");
  WriteWholeFile(dir.File("a_million_points.csv"), Points(kMostCsvPoints));
  const struct {
    const char* what;
    std::string path;
    int count;
    double sizeA, sizeB;
    double firstX, lastY;  // file order is kept: the first point is the left end
  } cases[] = {
      {"three points, CR LF", kFixtures + "three_points.csv", 3, 200, 20, 0, 0},
      {"far from the origin, unsorted", kFixtures + "far_from_origin.csv", 3, 300, 100, 1200, 2000},
      {"a header line before the points", kFixtures + "header_line.csv", 2, 100, 20, 0, 20},
      {"CR line ends", kFixtures + "cr_line_ends.csv", 3, 200, 20, 0, 0},
      {"byte order mark, header, comment, blanks",
       kFixtures + "header_comment_bom_blank_lines.csv", 3, 200, 20, 0, 0},
      // Single precision made 1234.5678 into 1234.5677 and the last two x one.
      {"doubles kept", dir.File("precise.csv"), 3, 12345679.4 - 1234.5678,
       16777217 + 0.30000000000000004, 1234.5678, -0.30000000000000004},
      {"a million points", dir.File("a_million_points.csv"), kMostCsvPoints, kMostCsvPoints - 1,
       2.0 * (kMostCsvPoints - 1), 0, -2.0 * (kMostCsvPoints - 1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadThroughTheWindow(c.path),
              "Read " + std::to_string(c.count) + " points from '" + c.path + "'")
        << c.what;
    ASSERT_EQ(csvPoints.count, c.count) << c.what;
    EXPECT_EQ(csvPoints.x[0], c.firstX) << c.what;
    EXPECT_EQ(csvPoints.y[c.count - 1], c.lastY) << c.what;
    EXPECT_EQ(appState.sizeA, c.sizeA) << c.what;
    EXPECT_EQ(appState.sizeB, c.sizeB) << c.what;
  }
  ASSERT_EQ(ReadThroughTheWindow(dir.File("precise.csv")).rfind("Read 3 points", 0), 0u);
  EXPECT_EQ(csvPoints.x[1], 12345678.9);
  EXPECT_EQ(csvPoints.x[2], 12345679.4);
  EXPECT_EQ(csvPoints.y[1], 16777217.0) << "2^24 + 1, which a float cannot hold";
}

TEST_F(CsvCurveReading, BareNameIsLookedUpInTheCurrentFolder) {
  char* previous = getcwd(nullptr, 0);
  ASSERT_NE(previous, nullptr);
  ASSERT_EQ(chdir(kFixtures.c_str()), 0);
  const std::string status = ReadThroughTheWindow("far_from_origin.csv");
  const int back = chdir(previous);
  free(previous);
  ASSERT_EQ(back, 0);
  EXPECT_EQ(status, "Read 3 points from 'far_from_origin.csv'");
  EXPECT_EQ(appState.sizeA, 300.0);
}

// Progress after each megabyte once more than 100000 points are read, with
// the share of the file's bytes and the points so far; a smaller file shows
// none.
TEST_F(CsvCurveReading, ALargeFileReportsItsProgress) {
  const std::string large = dir.File("large.csv"), small = dir.File("small.csv");
  WriteWholeFile(large, Points(400000));
  WriteWholeFile(small, Points(60000));
  std::vector<std::string> texts;
  const auto keep = [&](const std::string& text) { texts.push_back(text); };
  ASSERT_EQ(ReadCsvCurve(small, keep), "Read 60000 points from '" + small + "'");
  EXPECT_TRUE(texts.empty());
  ASSERT_EQ(ReadCsvCurve(large, keep), "Read 400000 points from '" + large + "'");
  // 5.4 MB: the blocks after the first hold points beyond 100000.
  ASSERT_GE(texts.size(), 3u);
  long long lastPercent = 0, lastPoints = 0;
  for (const std::string& text : texts) {
    long long percent = -1, points = -1;
    const std::string prefix = "Reading '" + large + "': ";
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + prefix.size(), "%lld %% (%lld points)", &percent, &points),
              2)
        << text;
    EXPECT_GT(percent, lastPercent) << text;
    EXPECT_LE(percent, 100) << text;
    EXPECT_GT(points, std::max(lastPoints, kCsvProgressPoints)) << text;
    lastPercent = percent;
    lastPoints = points;
  }
  EXPECT_EQ(lastPercent, 100);
}

std::vector<std::string> statusLinesSeen;

void LookAtTheStatusLine(void*) {
  statusLinesSeen.push_back(mainWidgets.statusOutput->value());
  Fl::repeat_timeout(0.001, LookAtTheStatusLine);
}

// Read through the window, the progress reaches the status line while the
// window still handles its events: a timer that looks at the status line
// runs during the read.
TEST_F(CsvCurveReading, TheWindowShowsTheProgressWhileItReads) {
  const std::string large = dir.File("large.csv");
  WriteWholeFile(large, Points(400000));
  statusLinesSeen.clear();
  Fl::add_timeout(0.0, LookAtTheStatusLine);
  const std::string status = ReadThroughTheWindow(large);
  Fl::remove_timeout(LookAtTheStatusLine);
  const std::vector<std::string>& seen = statusLinesSeen;
  EXPECT_EQ(status, "Read 400000 points from '" + large + "'");
  const bool progressSeen = std::any_of(seen.begin(), seen.end(), [&](const std::string& text) {
    return text.rfind("Reading '" + large + "': ", 0) == 0;
  });
  EXPECT_TRUE(progressSeen) << seen.size() << " looks";
}

}  // namespace
