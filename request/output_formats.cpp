#include "request/output_formats.h"

#include "render/point_file.h"
#include "request/curve_bounds.h"
#include "request/curve_svg.h"

namespace {

FileResult WritePs(const CurveRequest& request, const CurveKindRow& kind) {
  return kind.pages(request, PsDialect);
}

FileResult WritePdf(const CurveRequest& request, const CurveKindRow& kind) {
  return kind.pages(request, PdfDialect);
}

// The polyline of the kind's shape in `format`'s unit, checked for points
// that overflow; null with *refusal when there is none.
std::unique_ptr<CurveShape> PolylineOf(const CurveRequest& request, const CurveKindRow& kind,
                                       int format, CurvePoints* vertices, std::string* refusal) {
  std::unique_ptr<CurveShape> shape = kind.shape(request, format, refusal);
  if (!shape) return nullptr;
  shape->Vertices(vertices);
  *refusal = PointsRefusal(*vertices);
  return refusal->empty() ? std::move(shape) : nullptr;
}

FileResult WriteDxf(const CurveRequest& request, const CurveKindRow& kind) {
  CurvePoints vertices;
  std::string refusal;
  if (!PolylineOf(request, kind, Dxf, &vertices, &refusal)) return RefusedFile(refusal);
  return WritePointFile(request.path, PointFormat::Dxf, vertices.count, vertices.x.data(),
                        vertices.y.data());
}

// A kind without rows of its own: its DXF polyline's vertices, in mm.
FileResult WriteCsv(const CurveRequest& request, const CurveKindRow& kind) {
  if (kind.rows != nullptr) return kind.rows(request);
  CurvePoints vertices;
  std::string refusal;
  if (!PolylineOf(request, kind, Dxf, &vertices, &refusal)) return RefusedFile(refusal);
  const double toMm = DxfMmPerUnit(kind, request);
  for (int i = 0; i < vertices.count; ++i) {
    vertices.x[i] *= toMm;
    vertices.y[i] *= toMm;
  }
  return WritePointFile(request.path, PointFormat::Csv, vertices.count, vertices.x.data(),
                        vertices.y.data());
}

}  // namespace

const std::vector<FormatRow>& FormatRows() {
  static const std::vector<FormatRow> kRows = {
      {Pdf, "pdf", "pdf", true, WritePdf},   {Ps, "ps", "ps", true, WritePs},
      {Dxf, "dxf", "dxf", false, WriteDxf},  {Csv, "csv", "csv", false, WriteCsv},
      {Svg, "svg", "svg", false, MakeSvgFile},
  };
  return kRows;
}

const FormatRow* FormatRowOf(int format) {
  for (const FormatRow& row : FormatRows())
    if (row.format == format) return &row;
  return nullptr;
}

const char* OutputExtension(int format) {
  const FormatRow* row = FormatRowOf(format);
  return row != nullptr ? row->extension : "csv";
}

const FormatRow* FormatRowOfName(const std::string& name) {
  for (const FormatRow& row : FormatRows())
    if (name == row.name) return &row;
  return nullptr;
}
