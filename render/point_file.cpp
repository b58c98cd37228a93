/*
 * Both writers fill the sink inside a callback given to WriteSinkFile and return its result
 * unchanged.
 */
#include "render/point_file.h"

#include <cmath>

#include "output/text_sink.h"
#include "render/csv_points.h"

FileResult WritePointFile(const std::string& path, int count, const double x[], const double y[]) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    CSVHeader(sink);
    CSVWritePoints(sink, count, x, y);
    CSVTrailer(sink);
    return true;
  });
}

FileResult WriteCsvTableFile(const std::string& path, const CsvTable& table) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (i > 0) Append(sink, ",");
      Append(sink, table.columns[i]);
    }
    Append(sink, "\n");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const std::vector<CsvCell>& row = table.rows[r];
      // Tested per row: a row past the end of rowNames starts directly with its first cell,
      // without a leading comma.
      const bool named = r < table.rowNames.size();
      if (named) Append(sink, table.rowNames[r]);
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0 || named) Append(sink, ",");
        // The comma is already written, so a skipped cell still holds its column: 1, empty, 3
        // gives 1.00,,3.00 at two decimals.
        if (row[i].has && std::isfinite(row[i].value))
          AppendFixed(sink, row[i].value, 0, table.decimals);
      }
      Append(sink, "\n");
    }
    return true;
  });
}
