#include "render/point_file.h"

#include "output/text_sink.h"
#include "render/csv_points.h"
#include "render/dxf_writer.h"

FileResult WritePointFile(const std::string& path, PointFormat format, int count,
                          const double x[], const double y[]) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    if (format == PointFormat::Dxf) {
      DXFHeader(sink);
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
                             const double y[], const double bulge[]) {
  return WriteSinkFile(path, [&](TextSink& sink) {
    DXFHeader(sink);
    DXFBulgePolyline(sink, count, x, y, bulge);
    DXFTrailer(sink);
    return true;
  });
}
