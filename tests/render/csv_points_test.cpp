#include "render/csv_points.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

struct ReadResult {
  int result = 0;
  std::vector<double> x;
  std::vector<double> y;
  std::string rest;  // the next line the file would give after the read
};

// Reads bytes as a CSV point file into arrays of exactly `limit` entries, so
// that a write past the limit is caught by the sanitizer build.
ReadResult ReadPoints(const std::string& bytes, int limit) {
  TempDir dir;
  const std::string path = dir.File("points.csv");
  WriteWholeFile(path, bytes);
  std::FILE* file = std::fopen(path.c_str(), "r");
  ReadResult read;
  if (file == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return read;
  }
  read.x.assign(static_cast<std::size_t>(limit), -7.0);
  read.y.assign(static_cast<std::size_t>(limit), -7.0);
  read.result = CSVReadPoints(file, read.x.data(), read.y.data(), limit);
  char next[64];
  if (std::fgets(next, sizeof next, file) != nullptr) read.rest = next;
  std::fclose(file);
  return read;
}

std::string Lines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += std::to_string(i) + "," + std::to_string(-i) + "\r\n";
  return bytes;
}

TEST(CsvReadPoints, TableOfSmallFiles) {
  const struct {
    const char* what;
    std::string bytes;
    int result;
    std::vector<double> x, y;  // the first points read
  } cases[] = {
      {"empty file", "", 0, {}, {}},
      {"lines in this program's CR LF", "12.5,-3\r\n0,2\r\n", 2, {12.5, 0}, {-3, 2}},
      {"blanks around the comma", " 1.5 , -2\n", 1, {1.5}, {-2}},
      {"a third number is ignored", "3,4,5\n", 1, {3}, {4}},
      {"exponents", "1e3,-2.5E-1\n", 1, {1000}, {-0.25}},
      {"last line without a line end", "1,2\n3,4", 2, {1, 3}, {2, 4}},
      {"semicolon in place of the comma", "1,2\n1.5;2\n", -1, {1}, {2}},
      {"blank in place of the comma", "1.5 2\n", -1, {}, {}},
      {"header line", "x,y\n1,2\n", -1, {}, {}},
      {"empty line", "1,2\n\n3,4\n", -1, {1}, {2}},
      {"line of CR LF only", "1,2\r\n\r\n", -1, {1}, {2}},
      {"file ending in an empty line", "1,2\n3,4\n\n", -1, {1, 3}, {2, 4}},
      {"nan", "1,2\nnan,1\n", -1, {1}, {2}},
      {"inf", "1,inf\n", -1, {}, {}},
      {"-infinity", "-infinity,0\n", -1, {}, {}},
      {"1e999 overflows a float", "1e999,2\n", -1, {}, {}},
      {"1e39 overflows a float too", "0,1e39\n", -1, {}, {}},
      // 999 bytes are taken per read: "3,4" and 996 blanks, then "5,6".
      {"long line read in two pieces", "3,4" + std::string(996, ' ') + "5,6\n", 2, {3, 5}, {4, 6}},
      {"long line whose second piece is blank", "3,4" + std::string(1100, ' ') + "\n", -1, {3}, {4}},
  };
  for (const auto& c : cases) {
    const ReadResult read = ReadPoints(c.bytes, 10);
    EXPECT_EQ(read.result, c.result) << c.what;
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_EQ(read.x[i], c.x[i]) << c.what << ", point " << i;
      EXPECT_EQ(read.y[i], c.y[i]) << c.what << ", point " << i;
    }
  }
}

TEST(CsvReadPoints, StopsAtTheLimitWithoutReadingFurther) {
  const ReadResult read = ReadPoints(Lines(1001), 1000);
  EXPECT_EQ(read.result, 1000);
  EXPECT_EQ(read.x[999], 1000.0);
  EXPECT_EQ(read.y[999], -1000.0);
  EXPECT_EQ(read.rest, "1001,-1001\r\n") << "line 1001 must still be unread";

  const ReadResult none = ReadPoints("1,2\n", 0);
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.rest, "1,2\n");
}

TEST(CsvReadPoints, ValuesAreSinglePrecision) {
  const ReadResult read = ReadPoints("0.1,16777217\n", 1);
  ASSERT_EQ(read.result, 1);
  EXPECT_EQ(read.x[0], static_cast<double>(0.1f));
  EXPECT_NE(read.x[0], 0.1);
  EXPECT_NEAR(read.x[0], 0.100000001490116, 1e-15);
  EXPECT_EQ(read.y[0], 16777216.0) << "2^24 + 1 has no float";
}

std::string Written(int count, const std::vector<double>& x, const std::vector<double>& y) {
  TempDir dir;
  const std::string path = dir.File("out.csv");
  std::FILE* file = std::fopen(path.c_str(), "w");
  const auto sink = NewTextSink(file);
  CSVHeader(*sink);
  CSVWritePoints(*sink, count, x.data(), y.data());
  CSVTrailer(*sink);
  const bool flushed = FlushSink(*sink);
  std::fclose(file);
  return flushed ? ReadWholeFile(path) : "(not flushed)";
}

TEST(CsvWritePoints, FourDecimalsCrLfAndNothingElse) {
  EXPECT_EQ(Written(2, {12.5, 0.00004}, {-3, 2}), "12.5000,-3.0000\r\n0.0000,2.0000\r\n");
  EXPECT_EQ(Written(1, {-0.00006}, {123456.78905}), "-0.0001,123456.7891\r\n");
  EXPECT_EQ(Written(0, {1}, {1}), "");
  EXPECT_EQ(Written(-5, {1}, {1}), "");
}

TEST(CsvWritePoints, GermanLocaleChangesNothingAndTheReaderReadsItBack) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  const std::string bytes = Written(2, {1.25, -300.5}, {0.5, 7});
  const ReadResult read = ReadPoints(bytes, 2);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(bytes, "1.2500,0.5000\r\n-300.5000,7.0000\r\n");
  ASSERT_EQ(read.result, 2);
  EXPECT_EQ(read.x[1], -300.5);
  EXPECT_EQ(read.y[1], 7.0);
}

}  // namespace
