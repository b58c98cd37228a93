#include "request/output_formats.h"

#include <utility>

#include "render/point_file.h"
#include "request/curve_bounds.h"
#include "request/curve_extras.h"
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

// A polyline through the first count points.
DxfPolylineEntity PointsEntity(const char* layer, CurvePoints points, int count) {
  DxfPolylineEntity entity;
  entity.layer = layer;
  entity.x = std::move(points.x);
  entity.y = std::move(points.y);
  entity.x.resize(static_cast<std::size_t>(count));
  entity.y.resize(static_cast<std::size_t>(count));
  return entity;
}

// Circular arcs, exactly, as a bulged polyline.
DxfPolylineEntity ArcsEntity(const char* layer, const std::vector<BulgeVertex>& arcs) {
  DxfPolylineEntity entity;
  entity.layer = layer;
  // + 0.0: a springing point computed as -0 is written 0.
  for (const BulgeVertex& vertex : arcs) {
    entity.x.push_back(vertex.x + 0.0);
    entity.y.push_back(vertex.y + 0.0);
    entity.bulge.push_back(vertex.bulge + 0.0);
  }
  return entity;
}

// The offsets, the former (closed, its repeated first vertex left out) and
// the joint marks after the curve, each on its own layer.
void AddExtras(const CurveExtras& extras, DxfDrawing* drawing) {
  for (const OffsetLine& offset : extras.offsets) {
    drawing->polylines.push_back(
        offset.exact ? ArcsEntity(kDxfOffsetLayer, ArcChainBulges(offset.arcs))
                     : PointsEntity(kDxfOffsetLayer, offset.points, offset.points.count));
  }
  if (extras.former.count > 1) {
    drawing->polylines.push_back(
        PointsEntity(kDxfFormerLayer, extras.former, extras.former.count - 1));
    drawing->polylines.back().closed = true;
  }
  for (const JointMark& mark : extras.marks)
    drawing->lines.push_back({kDxfMarksLayer, mark.x0, mark.y0, mark.x1, mark.y1});
}

FileResult WriteDxf(const CurveRequest& request, const CurveKindRow& kind) {
  CurvePoints vertices;
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = PolylineOf(request, kind, Dxf, &vertices, &refusal);
  if (!shape) return RefusedFile(refusal);
  CurveExtras extras;
  refusal = CurveExtrasOf(request, *shape, Dxf, &extras);
  if (!refusal.empty()) return RefusedFile(refusal);
  DxfDrawing drawing;
  const int count = vertices.count;
  std::vector<BulgeVertex> arcs;
  drawing.polylines.push_back(shape->ExactArcs(&arcs)
                                  ? ArcsEntity(kDxfCurveLayer, arcs)
                                  : PointsEntity(kDxfCurveLayer, std::move(vertices), count));
  AddExtras(extras, &drawing);
  return WriteDxfDrawing(request.path, drawing, DxfUnitsOf(request, kind));
}

// The station table as CSV: x, then the curve's and each offset's height,
// in the request's unit.
FileResult WriteStationsCsv(const CurveRequest& request) {
  StationTable stations;
  const std::string refusal = StationTableOf(request, &stations);
  if (!refusal.empty()) return RefusedFile(refusal);
  CsvTable table;
  table.decimals = request.unitIsMm ? 2 : 4;
  table.columns.push_back("x");
  table.columns.insert(table.columns.end(), stations.columns.begin(), stations.columns.end());
  for (const StationRow& station : stations.rows) {
    std::vector<CsvCell> row = {{true, station.x}};
    for (const StationHeight& height : station.heights) row.push_back({height.has, height.y});
    table.rows.push_back(std::move(row));
  }
  return WriteCsvTableFile(request.path, table);
}

// With stations, their table; else the kind's rows, or for a kind without
// rows of its own its DXF polyline's vertices, in mm.
FileResult WriteCsv(const CurveRequest& request, const CurveKindRow& kind) {
  if (request.stationSpacing != 0) return WriteStationsCsv(request);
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
