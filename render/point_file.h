// Whole CSV files, point rows or a table, written through the one
// safe-writing mechanism (output/file_result.h).
#pragma once

#include <string>
#include <vector>

#include "output/file_result.h"

// Writes the count points (x[i], y[i]) to path as CSV rows
// (render/csv_points.h), numbers as given. Created, or failed with the safe
// save's text.
FileResult WritePointFile(const std::string& path, int count, const double x[], const double y[]);

// A table of numbers for a CSV file: a header line of column names, then
// one line per row, each cell a number with `decimals` decimals or empty.
struct CsvCell {
  bool has = false;
  double value = 0;
};
struct CsvTable {
  std::vector<std::string> columns;  // names without commas or quotes
  std::vector<std::vector<CsvCell>> rows;
  int decimals = 2;
  // Not empty: row i begins with the text rowNames[i] (no commas or
  // quotes), under the first column, its cells after it.
  std::vector<std::string> rowNames;
};

// Writes the table to path as comma-separated lines ending in CR LF; a row
// shorter than the header ends early, a cell that is not finite is left
// empty, one that rounds to zero is written without a minus sign. Created,
// or failed with the safe save's text.
FileResult WriteCsvTableFile(const std::string& path, const CsvTable& table);
