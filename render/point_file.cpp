#include "render/point_file.h"

#include <algorithm>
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

FileResult WriteDxfDrawing(const std::string& path, const DxfDrawing& drawing, DxfUnits units) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    DXFHeader(sink, units);
    for (const DxfPolylineEntity& line : drawing.polylines) {
      // Vertices beyond the shorter of x and y have no point to be.
      const std::size_t count = std::min(line.x.size(), line.y.size());
      const bool bulged = line.bulge.size() >= count && !line.bulge.empty();
      DXFLayerPolyline(sink, line.layer, static_cast<int>(count), line.x.data(), line.y.data(),
                       bulged ? line.bulge.data() : nullptr, line.closed);
    }
    for (const DxfLineEntity& line : drawing.lines)
      DXFLayerLine(sink, line.layer, line.x0, line.y0, line.x1, line.y1);
    DXFTrailer(sink);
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
    for (const std::vector<CsvCell>& row : table.rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) Append(sink, ",");
        if (row[i].has && std::isfinite(row[i].value))
          AppendFixed(sink, row[i].value, 0, table.decimals);
      }
      Append(sink, "\n");
    }
    return true;
  });
}
