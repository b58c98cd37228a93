/*
 * Writes one small table as CSV at two and then four decimals, comparing the file's exact bytes.
 */
#include "render/point_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;

TEST(CsvTable, HeaderRowsEmptyCellsAndDecimals) {
  TempDir dir;
  const std::string path = dir.File("table.csv");
  CsvTable table;
  table.columns = {"x", "curve", "offset +18.00"};
  // A false flag leaves its cell empty whatever the number, here 99.
  table.rows = {{{true, -100}, {true, 12.345}, {false, 99}},
                {{true, -0.004}, {true, -0.0}, {true, NAN}},
                {{true, 100.5}, {true, -2.5}}};
  table.decimals = 2;
  ASSERT_TRUE(Written(WriteCsvTableFile(path, table)));
  // -0.004 rounds to zero without its minus sign, NAN gives an empty cell despite its true flag,
  // and the two-cell row gets no trailing comma.
  EXPECT_EQ(ReadWholeFile(path),
            "x,curve,offset +18.00\r\n-100.00,12.35,\r\n0.00,0.00,\r\n100.50,-2.50\r\n");
  table.decimals = 4;
  // The path is reused, so rows left from the first write would show.
  table.rows.resize(1);
  ASSERT_TRUE(Written(WriteCsvTableFile(path, table)));
  EXPECT_EQ(ReadWholeFile(path), "x,curve,offset +18.00\r\n-100.0000,12.3450,\r\n");
}

}  // namespace
