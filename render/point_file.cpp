#include "render/point_file.h"

#include "render/csv_points.h"
#include "render/dxf_writer.h"
#include "output/output_file.h"

std::string WritePointFile(const std::string& path, PointFormat format, int count,
                           const double x[], const double y[]) {
  OutputFile out;
  if (!OpenOutputFile(out, path)) return out.refusal;
  if (format == PointFormat::Dxf) {
    DXFHeader(out.file);
    DXFPolyline(out.file, count, x, y);
    DXFTrailer(out.file);
  } else {
    CSVHeader(out.file);
    CSVWritePoints(out.file, count, x, y);
    CSVTrailer(out.file);
  }
  return CommitOutputFile(out) ? CreatedFileStatus(path) : CantWriteStatus(path);
}
