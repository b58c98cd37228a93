#include "render/point_file.h"

#include "output/output_file.h"
#include "output/text_sink.h"
#include "render/csv_points.h"
#include "render/dxf_writer.h"

std::string WritePointFile(const std::string& path, PointFormat format, int count,
                           const double x[], const double y[]) {
  OutputFile out;
  if (!OpenOutputFile(out, path)) return out.refusal;
  const auto sink = NewTextSink(out.file);
  if (format == PointFormat::Dxf) {
    DXFHeader(*sink);
    DXFPolyline(*sink, count, x, y);
    DXFTrailer(*sink);
  } else {
    CSVHeader(*sink);
    CSVWritePoints(*sink, count, x, y);
    CSVTrailer(*sink);
  }
  return CommitOutputFile(out, *sink) ? CreatedFileStatus(path) : CantWriteStatus(path, out.error);
}
