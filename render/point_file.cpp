#include "render/point_file.h"

#include "output/text_sink.h"
#include "render/csv_points.h"

FileResult WritePointFile(const std::string& path, PointFormat format, int count,
                          const double x[], const double y[], DxfUnits units) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    if (format == PointFormat::Dxf) {
      DXFHeader(sink, units);
      DXFPolyline(sink, count, x, y);
      DXFTrailer(sink);
    } else {
      CSVHeader(sink);
      CSVWritePoints(sink, count, x, y);
      CSVTrailer(sink);
    }
    return true;
  });
}

FileResult WriteBulgeDxfFile(const std::string& path, int count, const double x[],
                             const double y[], const double bulge[], DxfUnits units) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    DXFHeader(sink, units);
    DXFBulgePolyline(sink, count, x, y, bulge);
    DXFTrailer(sink);
    return true;
  });
}
