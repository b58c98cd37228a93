/*
 * Writes points to a temporary file with the CSV header, points and trailer calls in turn and
 * compares the file's bytes with the text due, once under a comma-decimal locale in which the
 * reader must also get the same numbers back.
 */
#include "render/csv_points.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "input/csv_reader.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;

std::string Written(int count, const std::vector<double>& x, const std::vector<double>& y,
                    const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  CSVHeader(file);
  CSVWritePoints(file, count, x.data(), y.data());
  CSVTrailer(file);
  std::fclose(file);
  return ReadWholeFile(path);
}

std::string Written(int count, const std::vector<double>& x, const std::vector<double>& y) {
  TempDir dir;
  return Written(count, x, y, dir.File("out.csv"));
}

TEST(CsvWritePoints, FourDecimalsCrLfAndNothingElse) {
  // Values are rounded to four decimals, not cut: 0.00004 becomes 0.0000 and -0.00006 becomes
  // -0.0001.
  EXPECT_EQ(Written(2, {12.5, 0.00004}, {-3, 2}), "12.5000,-3.0000\r\n0.0000,2.0000\r\n");
  EXPECT_EQ(Written(1, {-0.00006}, {123456.78905}), "-0.0001,123456.7891\r\n");
  // The count decides, not the vectors' size: at zero or below no line comes out.
  EXPECT_EQ(Written(0, {1}, {1}), "");
  EXPECT_EQ(Written(-5, {1}, {1}), "");
}

TEST(CsvWritePoints, GermanLocaleChangesNothingAndTheReaderReadsItBack) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  TempDir dir;
  const std::string path = dir.File("out.csv");
  const std::string bytes = Written(2, {1.25, -300.5}, {0.5, 7}, path);
  std::vector<double> x, y;
  const std::string status = ReadCsvPointFile(path, &x, &y);
  // Reset only after the read, so that the reader too runs with the decimal comma in force.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(bytes, "1.2500,0.5000\r\n-300.5000,7.0000\r\n");
  EXPECT_EQ(status, "Read 2 points from '" + path + "'");
  EXPECT_EQ(x, (std::vector<double>{1.25, -300.5}));
  EXPECT_EQ(y, (std::vector<double>{0.5, 7.0}));
}

}  // namespace
