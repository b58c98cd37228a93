#include "request/output_formats.h"

#include "render/point_file.h"
#include "request/curve_bounds.h"
#include "request/curve_svg.h"

namespace {

const char kNotSampledStatus[] = "Can't create curve: no points could be sampled at these sizes";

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
  *refusal = vertices->count > 0 ? PointsRefusal(*vertices) : kNotSampledStatus;
  return refusal->empty() ? std::move(shape) : nullptr;
}

// The unit a DXF states, when asked to: that of its numbers.
DxfUnits DxfUnitsOf(const CurveRequest& request, const CurveKindRow& kind) {
  if (!request.dxfUnits) return DxfUnits::None;
  return DxfMmPerUnit(kind, request) == 1.0 ? DxfUnits::Millimetres : DxfUnits::Inches;
}

// The arcs of a curve made of circular arcs, exactly, as a bulged polyline.
FileResult WriteArcsDxf(const std::string& path, const std::vector<BulgeVertex>& arcs,
                        DxfUnits units) {
  const std::size_t n = arcs.size();
  std::vector<double> x(n), y(n), bulge(n);
  // + 0.0: a springing point computed as -0 is written 0.
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = arcs[i].x + 0.0;
    y[i] = arcs[i].y + 0.0;
    bulge[i] = arcs[i].bulge + 0.0;
  }
  return WriteBulgeDxfFile(path, static_cast<int>(n), x.data(), y.data(), bulge.data(), units);
}

FileResult WriteDxf(const CurveRequest& request, const CurveKindRow& kind) {
  CurvePoints vertices;
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = PolylineOf(request, kind, Dxf, &vertices, &refusal);
  if (!shape) return RefusedFile(refusal);
  const DxfUnits units = DxfUnitsOf(request, kind);
  std::vector<BulgeVertex> arcs;
  if (shape->ExactArcs(&arcs)) return WriteArcsDxf(request.path, arcs, units);
  return WritePointFile(request.path, PointFormat::Dxf, vertices.count, vertices.x.data(),
                        vertices.y.data(), units);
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
