#include "input/csv_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/input/strtod_reading.h"
#include "tests/tools/child_process.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ChildResult;
using testing_support::ReadWithStrtod;
using testing_support::StatusOf;
using testing_support::StrtodReading;
using testing_support::RunInChild;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

const std::string kFixtures = std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/fixtures/csv/";

std::string WithPath(std::string text, const std::string& path) {
  const std::size_t at = text.find("PATH");
  if (at != std::string::npos) text.replace(at, 4, path);
  return text;
}

// Lines "i,-i" for i = 1..count, LF line ends.
std::string Points(int count) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(count) * 16);
  for (int i = 1; i <= count; ++i) bytes += std::to_string(i) + "," + std::to_string(-i) + "\n";
  return bytes;
}

// The read of path in a child process, whose stdin is an empty pipe that
// stays open: a read that waits for input, from a FIFO or from stdin, fails
// the test by the child's alarm instead of hanging it. A read that changes
// x or y without reading points says so after its status.
ChildResult ReadInChild(const std::string& path) {
  return RunInChild([&] {
    int input[2];
    if (pipe(input) != 0 || dup2(input[0], STDIN_FILENO) < 0) return std::string("no pipe");
    std::vector<double> x = {-7.0};
    std::vector<double> y = {-7.0};
    std::string status = ReadCsvPointFile(path, &x, &y);
    const bool untouched = x == std::vector<double>{-7.0} && y == std::vector<double>{-7.0};
    if (status.compare(0, 5, "Read ") != 0 && !untouched) status += " [points changed]";
    return status;
  });
}

TEST(CsvPointFile, HostileFilesAreRefusedWithTheReason) {
  TempDir dir;
  const std::string point = "1," + std::string(996, ' ') + "2";  // 999 bytes: the longest line
  WriteWholeFile(dir.File("line_of_1000_bytes.csv"), "0,0\n" + point + " \n");
  WriteWholeFile(dir.File("blank_line_of_5000_bytes.csv"), std::string(5000, ' ') + "\n0,0\n");
  WriteWholeFile(dir.File("header_of_1000_bytes.csv"), std::string(1000, 'x') + "\n0,0\n");
  WriteWholeFile(dir.File("one_point_too_many.csv"), Points(kMostCsvPoints + 1));
  WriteWholeFile(dir.File("too_many_then_a_bad_line.csv"), Points(kMostCsvPoints + 1) + "1;2\n");
  WriteWholeFile(dir.File("quoted_commas.csv"), "\"1,5\",\"2,5\"\n");
  WriteWholeFile(dir.File("two_marks.csv"), "1,5;2.5\n");
  WriteWholeFile(dir.File("open_quote.csv"), "1;2\n\"3;4\n");
  ASSERT_EQ(mkfifo(dir.File("fifo.csv").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("folder.csv"));
  std::filesystem::create_symlink("fifo.csv", dir.File("link_to_fifo.csv"));
  std::filesystem::create_symlink("loop.csv", dir.File("loop.csv"));
  const struct {
    const char* what;
    std::string path;
    std::string status;
  } cases[] = {
      {"text after the point", kFixtures + "text_after_the_point.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"a third number", kFixtures + "three_numbers.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"nan after points", kFixtures + "nan_after_points.csv",
       "Line 3 of 'PATH' is not an x,y point"},
      {"1e999 overflows a double", kFixtures + "overflowing_number.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"-inf", kFixtures + "infinite_number.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"a header after points", kFixtures + "header_after_points.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"a header holding a digit is taken for a point", kFixtures + "header_with_a_digit.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      // The first point line fixes the separator and, once a number shows
      // one, the decimal mark: a later line of another is refused.
      {"a decimal point after decimal commas", kFixtures + "decimal_point_after_commas.csv",
       "Line 3 of 'PATH' is not an x,y point"},
      {"a comma separator after semicolons",
       kFixtures + "comma_separator_after_semicolons.csv", "Line 3 of 'PATH' is not an x,y point"},
      {"a semicolon after tabs", kFixtures + "semicolon_after_tabs.csv",
       "Line 3 of 'PATH' is not an x,y point"},
      {"a decimal comma where the comma separates", dir.File("quoted_commas.csv"),
       "Line 1 of 'PATH' is not an x,y point"},
      {"two decimal marks in one line", dir.File("two_marks.csv"),
       "Line 1 of 'PATH' is not an x,y point"},
      {"a quote left open", dir.File("open_quote.csv"), "Line 2 of 'PATH' is not an x,y point"},
      {"blank in place of the comma", kFixtures + "blank_separator.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      {"no y", kFixtures + "missing_y.csv", "Line 2 of 'PATH' is not an x,y point"},
      {"an exponent without digits, read as 1 before", kFixtures + "dangling_exponent.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      {"a NUL after the point", kFixtures + "nul_in_a_line.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"a byte order mark after the start", kFixtures + "byte_order_mark_after_points.csv",
       "Line 2 of 'PATH' is not an x,y point"},
      {"CR LF, CR and LF each end one line", kFixtures + "mixed_line_ends_bad_fourth_line.csv",
       "Line 4 of 'PATH' is not an x,y point"},
      // UTF-16: "<BOM>x\0,\0y\0" and "\0" are lines without digits, split at
      // the CR bytes; "1\0,\02\0" is no point.
      {"UTF-16 with points", kFixtures + "utf16_points.csv",
       "Line 3 of 'PATH' is not an x,y point"},
      {"binary data with digit bytes", kFixtures + "binary_with_digits.csv",
       "Line 1 of 'PATH' is not an x,y point"},
      {"a point line of 1000 bytes", dir.File("line_of_1000_bytes.csv"),
       "Line 2 of 'PATH' is not an x,y point"},
      {"a blank line of 5000 bytes", dir.File("blank_line_of_5000_bytes.csv"),
       "Line 1 of 'PATH' is not an x,y point"},
      {"a header of 1000 bytes", dir.File("header_of_1000_bytes.csv"),
       "Line 1 of 'PATH' is not an x,y point"},
      {"empty file", kFixtures + "empty.csv", "No points in 'PATH'"},
      {"header and comment only", kFixtures + "header_only.csv", "No points in 'PATH'"},
      {"byte order mark only", kFixtures + "bom_only.csv", "No points in 'PATH'"},
      {"blank lines only", kFixtures + "blank_lines_only.csv", "No points in 'PATH'"},
      {"binary data without digit bytes", kFixtures + "binary_without_digits.csv",
       "No points in 'PATH'"},
      {"1000001 points", dir.File("one_point_too_many.csv"),
       "'PATH' holds 1000001 points; at most 1000000 are read"},
      {"a bad line beyond the limit", dir.File("too_many_then_a_bad_line.csv"),
       "Line 1000002 of 'PATH' is not an x,y point"},
      {"no such file", dir.File("missing.csv"),
       "Can't open file 'PATH': No such file or directory"},
      {"a file as a folder", kFixtures + "empty.csv/points.csv",
       "Can't open file 'PATH': Not a directory"},
      {"empty path", "", "Can't open file 'PATH': No such file or directory"},
      {"a link to itself", dir.File("loop.csv"),
       "Can't open file 'PATH': Too many levels of symbolic links"},
      {"a name too long", dir.File(std::string(300, 'n')), "Can't open file 'PATH': File name too long"},
      {"a FIFO", dir.File("fifo.csv"), "'PATH' is not a regular file"},
      {"a link to a FIFO", dir.File("link_to_fifo.csv"), "'PATH' is not a regular file"},
      {"a folder", dir.File("folder.csv"), "'PATH' is not a regular file"},
      {"/dev/stdin, a pipe here", "/dev/stdin", "'PATH' is not a regular file"},
      // A regular file whose first read fails (EIO: nothing is mapped at
      // address 0).
      {"a read error", "/proc/self/mem", "Can't read file 'PATH'"},
  };
  for (const auto& c : cases) {
    const ChildResult read = ReadInChild(c.path);
    EXPECT_TRUE(read.returned) << c.what << ": " << read.text;
    EXPECT_EQ(read.text, WithPath(c.status, c.path)) << c.what;
  }
}

TEST(CsvPointFile, GoodFilesAreReadWhole) {
  const std::string longest = "1," + std::string(996, ' ') + "2";  // 999 bytes
  const struct {
    const char* what;
    std::string fixture;  // a file of tests/fixtures/csv, or else
    std::string bytes;    // the bytes of a scratch file
    std::vector<double> x, y;
  } cases[] = {
      {"CR LF, as this program writes", "three_points.csv", "", {0, 100, 200}, {0, 20, 0}},
      {"LF", "far_from_origin.csv", "", {1200, 1350, 1500}, {2050, 2100, 2000}},
      {"CR only", "cr_line_ends.csv", "", {0, 100, 200}, {0, 20, 0}},
      {"byte order mark, header, comment, blanks, blank lines",
       "header_comment_bom_blank_lines.csv", "", {0, 100, 200}, {0, 20, 0}},
      {"an x,y header, refused by the old reader", "header_line.csv", "", {0, 100}, {0, 20}},
      // Spreadsheets' forms, refused before: the first point line fixes them.
      {"semicolons and decimal commas", "decimal_commas.csv", "", {1.5, 3.5}, {2.5, 4.5}},
      {"a semicolon and a decimal point", "semicolon_separator.csv", "", {1.5}, {2}},
      {"a first line without a mark, then commas", "semicolons_and_decimal_commas.csv", "",
       {0, 100.5, -0.125}, {0, 50.25, 1000}},
      {"tabs", "tab_separated.csv", "", {0.5, 100}, {-1.25, 2}},
      {"quoted fields, blanks around the quotes", "quoted_fields.csv", "", {1.5, 3}, {2.5, 4.75}},
      {"quoted fields with points and commas", "", "\"1.5\",\"2\"\n3, \" 4 \"\n", {1.5, 3},
       {2, 4}},
      {"tabs with blanks around the numbers", "", " 1.5 \t 2 \n3\t4", {1.5, 3}, {2, 4}},
      {"byte order mark before the first point", "", "\xEF\xBB\xBF" "1,2\r\n", {1}, {2}},
      {"last line without a line end", "", "1,2\n3,4", {1, 3}, {2, 4}},
      {"blank lines between and after points", "", "1,2\n\n \n3,4\n\n\n", {1, 3}, {2, 4}},
      {"number forms strtod reads", "", "+1.5,-.25\n1e3,2E-2\n0x1p3,7.\n", {1.5, 1000, 8},
       {-0.25, 0.02, 7}},
      {"a line of 999 bytes", "", longest + "\r\n", {1}, {2}},
      {"one point", "", "5,6", {5}, {6}},
      {"x going back, as in a loop", "", "0,0\n-1,1\n2,2\n", {0, -1, 2}, {0, 1, 2}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path = c.fixture.empty() ? dir.File("good.csv") : kFixtures + c.fixture;
    if (c.fixture.empty()) WriteWholeFile(path, c.bytes);
    std::vector<double> x, y;
    const std::string status = ReadCsvPointFile(path, &x, &y);
    const std::string read = "Read " + std::to_string(c.x.size()) + " points from '" + path + "'";
    EXPECT_EQ(status, read) << c.what;
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

TEST(CsvPointFile, DoublesComeBackAsStrtodReadsThem) {
  TempDir dir;
  const std::string path = dir.File("precise.csv");
  // Single precision read 1234.5678 as 1234.5677 and the two large x as one.
  WriteWholeFile(path, "1234.5678,0.1\n12345678.9,16777217\n12345679.4,-1e-300\n");
  std::vector<double> x, y;
  ASSERT_EQ(ReadCsvPointFile(path, &x, &y), "Read 3 points from '" + path + "'");
  EXPECT_EQ(x, (std::vector<double>{1234.5678, 12345678.9, 12345679.4}));
  EXPECT_EQ(y, (std::vector<double>{0.1, 16777217.0, -1e-300}));
}

TEST(CsvPointFile, NumbersIgnoreTheLocale) {
  TempDir dir;
  const std::string path = dir.File("points.csv");
  WriteWholeFile(path, "1.25,-300.5\n");
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  std::vector<double> x, y;
  const std::string status = ReadCsvPointFile(path, &x, &y);
  // Decimal commas are a file's own spelling, read the same in any locale.
  WriteWholeFile(path, "1,25;-300,5\n");
  std::vector<double> commaX, commaY;
  const std::string commas = ReadCsvPointFile(path, &commaX, &commaY);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(status, "Read 1 points from '" + path + "'");
  EXPECT_EQ(x, std::vector<double>{1.25});
  EXPECT_EQ(y, std::vector<double>{-300.5});
  EXPECT_EQ(commas, "Read 1 points from '" + path + "'");
  EXPECT_EQ(commaX, x);
  EXPECT_EQ(commaY, y);
}

TEST(CsvPointFile, AMillionPointsAreRead) {
  TempDir dir;
  const std::string path = dir.File("million.csv");
  WriteWholeFile(path, "x,y\r\n" + Points(kMostCsvPoints));
  std::vector<double> x, y;
  ASSERT_EQ(ReadCsvPointFile(path, &x, &y), "Read 1000000 points from '" + path + "'");
  ASSERT_EQ(x.size(), 1000000u);
  ASSERT_EQ(y.size(), 1000000u);
  EXPECT_EQ(x.front(), 1.0);
  EXPECT_EQ(x.back(), 1000000.0);
  EXPECT_EQ(y.back(), -1000000.0);
}

// The open itself refused: the file is there, but not for this user (a
// child that gives up root, where the tests run as root).
TEST(CsvPointFile, AFileNotPermittedGivesTheReason) {
  TempDir dir;
  const std::string path = dir.File("locked.csv");
  WriteWholeFile(path, "1,2\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const ChildResult read = RunInChild([&] {
    if (geteuid() == 0 && setuid(65534) != 0) return std::string("setuid failed");
    std::vector<double> x, y;
    return ReadCsvPointFile(path, &x, &y);
  });
  EXPECT_EQ(read.text, "Can't open file '" + path + "': Permission denied");
}

// The reader against the strtod reading on the same bytes: the same status
// and the same doubles, bit for bit (a NaN cannot come back: none is read).
void ExpectAsStrtodReads(const std::string& path, const std::string& what) {
  const std::string bytes = testing_support::ReadWholeFile(path);
  const StrtodReading expected = ReadWithStrtod(bytes);
  std::vector<double> x, y;
  const std::string status = ReadCsvPointFile(path, &x, &y);
  ASSERT_EQ(status, StatusOf(expected, path)) << what;
  if (status.compare(0, 5, "Read ") != 0) return;
  ASSERT_EQ(x.size(), expected.x.size()) << what;
  const auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
  };
  EXPECT_TRUE(same(x, expected.x)) << what;
  EXPECT_TRUE(same(y, expected.y)) << what;
}

TEST(CsvPointFile, EveryFixtureReadsAsStrtodReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
    if (entry.path().extension() != ".csv") continue;
    ExpectAsStrtodReads(entry.path().string(), entry.path().filename().string());
    ++files;
  }
  EXPECT_GE(files, 25);
}

// Each spelling as the x of a one-line file: where strtod and from_chars
// differ (a sign, "0x", a range error) and where a number ends.
TEST(CsvPointFile, NumberSpellingsReadAsStrtodReadsThem) {
  const char* const spellings[] = {
      "1", "+1", "-1", "+-1", "-+1", "--1", "++1", "-", "+", ".", "-.", "+.5", "-.5", "5.",
      "00012", "1e3", "1E+0003", "1e", "1e+", "1e-", "1.e2", ".e2", "1e400", "-1e400", "1e-400",
      "-1e-400", "2.4e-324", "2.5e-324", "4.9406564584124654e-324", "1.7976931348623157e308",
      "1.7976931348623159e308", "0x1p3", "0X1P3", "-0x1p3", "+0x1p3", "0x", "0x.", "0x.8", "0x.p1",
      "0x-1", "0x+1", "-0x-1", "0xg", "0x1p", "0x1p-", "0x1.8p1", "0x1p-1075", "0x1p-1074",
      "0x1p1024", "-0x1p-1080", "0xAbC.dEfP-3", "inf", "-inf", "infinity", "nan", "nan(1)",
      "-nan", "in", "na", "1 2", "1\t", "\v1", " \f 1", "1,", "0", "-0", "+0", "0.0e-0",
      "1_000", "1'000", "\xEF\xBB\xBF" "1", "1\x80",
      "123456789012345678901234567890.123456789012345678901234567890e-20",
  };
  TempDir dir;
  const std::string path = dir.File("spelling.csv");
  for (const char* spelling : spellings) {
    WriteWholeFile(path, std::string("7,7\n") + spelling + ",-2\n" + spelling + "\n");
    ExpectAsStrtodReads(path, spelling);
    WriteWholeFile(path, std::string("3, ") + spelling);
    ExpectAsStrtodReads(path, std::string("as y: ") + spelling);
  }
}

// A finite double from random bits, now and then a small or a whole one.
double RandomDouble(std::mt19937_64& random) {
  for (;;) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    switch (bits % 4) {
      case 0: value = std::ldexp(static_cast<double>(bits >> 11), -53) * 1000; break;
      case 1: value = static_cast<double>(static_cast<std::int64_t>(bits) >> 40); break;
      default: break;
    }
    if (std::isfinite(value)) return value;
  }
}

// A million random values, each printed in one of several spellings (all
// digits, too few digits, fixed, exponent, hexadecimal, signs and blanks),
// read as strtod reads them.
TEST(CsvPointFile, AMillionRandomNumbersReadAsStrtodReadsThem) {
  const char* const formats[] = {"%.17g", "%.5g", "%+.3e", "%a", "%A", "%.25g",
                                 "%.0f", " %+.12E ", "%.20f", "\t%g"};
  std::mt19937_64 random(20240611);
  std::string bytes;
  bytes.reserve(kMostCsvPoints * 60);
  char number[400];
  const char* const lineEnds[] = {"\n", "\r\n", "\r"};
  for (int i = 0; i < kMostCsvPoints; ++i) {
    for (int axis = 0; axis < 2; ++axis) {
      const char* format = formats[random() % (sizeof formats / sizeof *formats)];
      std::snprintf(number, sizeof number, format, RandomDouble(random));
      bytes += number;
      bytes += axis == 0 ? "," : lineEnds[i % 3];
    }
  }
  TempDir dir;
  const std::string path = dir.File("random.csv");
  WriteWholeFile(path, bytes);
  ExpectAsStrtodReads(path, "random");
}

// The spreadsheets' spellings of random numbers give, bit for bit, the
// doubles of the same numbers spelt with points and commas.
TEST(CsvPointFile, SpreadsheetSpellingsGiveThePointSpellingsDoubles) {
  std::mt19937_64 random(20250301);
  std::vector<std::string> xs, ys;
  char number[64];
  for (int i = 0; i < 100000; ++i) {
    for (std::vector<std::string>* axis : {&xs, &ys}) {
      std::snprintf(number, sizeof number, i % 2 ? "%.17g" : "%.6f", RandomDouble(random));
      axis->push_back(number);
    }
  }
  const auto withCommas = [](std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
  };
  const struct {
    const char* what;
    std::string (*spell)(const std::string& x, const std::string& y);
  } spellings[] = {
      {"semicolon, decimal comma",
       [](const std::string& x, const std::string& y) { return x + ";" + y + "\r\n"; }},
      {"tab, decimal comma",
       [](const std::string& x, const std::string& y) { return x + "\t" + y + "\n"; }},
      {"quoted, semicolon, decimal comma",
       [](const std::string& x, const std::string& y) {
         return "\"" + x + "\";\"" + y + "\"\n";
       }},
  };
  std::string points;
  for (std::size_t i = 0; i < xs.size(); ++i) points += xs[i] + "," + ys[i] + "\n";
  TempDir dir;
  WriteWholeFile(dir.File("points.csv"), points);
  std::vector<double> x, y;
  ASSERT_EQ(ReadCsvPointFile(dir.File("points.csv"), &x, &y),
            "Read 100000 points from '" + dir.File("points.csv") + "'");
  for (const auto& spelling : spellings) {
    std::string bytes = "x;y\n";
    for (std::size_t i = 0; i < xs.size(); ++i)
      bytes += spelling.spell(withCommas(xs[i]), withCommas(ys[i]));
    const std::string path = dir.File("spelt.csv");
    WriteWholeFile(path, bytes);
    std::vector<double> spreadX, spreadY;
    ASSERT_EQ(ReadCsvPointFile(path, &spreadX, &spreadY), "Read 100000 points from '" + path + "'")
        << spelling.what;
    EXPECT_EQ(std::memcmp(spreadX.data(), x.data(), x.size() * sizeof(double)), 0) << spelling.what;
    EXPECT_EQ(std::memcmp(spreadY.data(), y.data(), y.size() * sizeof(double)), 0) << spelling.what;
    ExpectAsStrtodReads(path, spelling.what);
  }
}

// The reader reads a block of a megabyte at a time, and reports each.
constexpr long long kBlockBytes = 1 << 20;

// A line far beyond the limit is refused at its first block: a file of 900
// MB (sparse, so it costs nothing) whose second line never ends.
TEST(CsvPointFile, AnOverLongLineStopsTheReadingAtOnce) {
  TempDir dir;
  const std::string path = dir.File("sparse.csv");
  WriteWholeFile(path, "1,2\n");
  std::filesystem::resize_file(path, 900ull << 20);
  long long mostRead = 0;
  std::vector<double> x, y;
  const std::string status = ReadCsvPointFile(path, &x, &y, [&](const CsvReadProgress& p) {
    mostRead = std::max(mostRead, p.bytesRead);
  });
  EXPECT_EQ(status, "Line 2 of '" + path + "' is not an x,y point");
  EXPECT_EQ(mostRead, kBlockBytes);
}

// Progress after each block: the points so far, the bytes so far, and the
// file's size, up to the whole file.
TEST(CsvPointFile, ProgressIsReportedBlockByBlock) {
  TempDir dir;
  const std::string path = dir.File("points.csv");
  const std::string bytes = Points(300000);
  WriteWholeFile(path, bytes);
  std::vector<CsvReadProgress> reports;
  std::vector<double> x, y;
  ASSERT_EQ(ReadCsvPointFile(path, &x, &y, [&](const CsvReadProgress& p) { reports.push_back(p); }),
            "Read 300000 points from '" + path + "'");
  const long long size = static_cast<long long>(bytes.size());
  ASSERT_EQ(reports.size(), static_cast<std::size_t>((size + kBlockBytes - 1) / kBlockBytes));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reports[i].fileBytes, size);
    EXPECT_EQ(reports[i].bytesRead, std::min(size, static_cast<long long>(i + 1) * kBlockBytes));
    // Lines "i,-i\n" of up to 15 bytes: every whole line before the block's end.
    if (i > 0) {
      EXPECT_GT(reports[i].points, reports[i - 1].points);
    }
    EXPECT_LE(reports[i].points * 8, reports[i].bytesRead);
  }
}

}  // namespace
