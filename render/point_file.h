// Whole DXF and CSV files, written through the one safe-writing mechanism
// (output/file_result.h).
#pragma once

#include <string>
#include <vector>

#include "output/file_result.h"
#include "render/dxf_writer.h"

// Writes the count points (x[i], y[i]) to path as CSV rows
// (render/csv_points.h), numbers as given. Created, or failed with the safe
// save's text.
FileResult WritePointFile(const std::string& path, int count, const double x[], const double y[]);

// One POLYLINE of a DXF drawing: its vertices, the bulge of each vertex's
// segment to the next (empty: every segment straight), and whether it is
// closed (its first vertex not repeated at the end).
struct DxfPolylineEntity {
  const char* layer = "0";
  std::vector<double> x, y, bulge;
  bool closed = false;
};

// One LINE of a DXF drawing.
struct DxfLineEntity {
  const char* layer = "0";
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A DXF drawing of polylines, then lines, each in the order given. Numbers
// in the drawing's unit, written as given.
struct DxfDrawing {
  std::vector<DxfPolylineEntity> polylines;
  std::vector<DxfLineEntity> lines;
};

// Writes the drawing to path (render/dxf_writer.h), its header stating the
// units given. Created, or failed with the safe save's text.
FileResult WriteDxfDrawing(const std::string& path, const DxfDrawing& drawing,
                           DxfUnits units = DxfUnits::None);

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
};

// Writes the table to path as comma-separated lines ending in CR LF; a row
// shorter than the header ends early, a cell that is not finite is left
// empty, one that rounds to zero is written without a minus sign. Created, or failed with the safe save's text.
FileResult WriteCsvTableFile(const std::string& path, const CsvTable& table);
