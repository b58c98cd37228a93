/*
 * Writes a drawing's numbers as a CSV or point file. WriteDrawingCsv picks a single kind of
 * content, the first present of stations, voussoirs, measured points and ready-made rows, and
 * falls back on the curve itself. The three table writers fill a CsvTable and pass it to
 * WriteCsvTableFile; the other two cases go through WritePointFile.
 */
#include "formats/csv_file.h"

#include "render/point_file.h"

namespace {

FileResult WriteStations(const std::string& path, const Drawing& drawing) {
  const StationTable& stations = drawing.stations;
  CsvTable table;
  // Two decimals when the unit is the millimetre, four otherwise; the other table writers follow
  // the same rule.
  table.decimals = drawing.unitIsMm ? 2 : 4;
  table.columns.push_back("x");
  table.columns.insert(table.columns.end(), stations.columns.begin(), stations.columns.end());
  for (const StationRow& station : stations.rows) {
    std::vector<CsvCell> row = {{true, station.x}};
    // A height that is absent still adds a cell, with has false, so later heights stay under their
    // own columns.
    for (const StationHeight& height : station.heights) row.push_back({height.has, height.y});
    table.rows.push_back(std::move(row));
  }
  return WriteCsvTableFile(path, table);
}

// One row per voussoir, its number first ("K" for the key).
FileResult WriteVoussoirs(const std::string& path, const Drawing& drawing) {
  CsvTable table;
  table.decimals = drawing.unitIsMm ? 2 : 4;
  // Five headings but four cells a row: the first column is filled from rowNames, which must grow
  // in step with rows.
  table.columns = {"voussoir", "inner length", "outer length", "straight joint", "joint angle"};
  for (const VoussoirRow& voussoir : drawing.voussoirs.rows) {
    table.rowNames.push_back(VoussoirName(voussoir.number, voussoir.key));
    table.rows.push_back({{true, voussoir.innerLength},
                          {true, voussoir.outerLength},
                          {true, voussoir.straightJoint},
                          {true, voussoir.jointAngle}});
  }
  return WriteCsvTableFile(path, table);
}

// One row a measured point, in file order: where it lies and its distance
// from the curve, in the window's unit.
FileResult WriteMeasured(const std::string& path, const Drawing& drawing) {
  CsvTable table;
  table.decimals = drawing.unitIsMm ? 2 : 4;
  table.columns = {"x", "y", "distance"};
  for (const MeasuredPoint& point : drawing.measured)
    table.rows.push_back({{true, point.x}, {true, point.y}, {true, point.distance}});
  return WriteCsvTableFile(path, table);
}

}  // namespace

FileResult WriteDrawingCsv(const std::string& path, const Drawing& drawing, const FileOptions&) {
  // The order decides when a drawing holds several kinds: stations win over voussoirs, and the
  // rest are then left out.
  if (!drawing.stations.Empty()) return WriteStations(path, drawing);
  if (!drawing.voussoirs.Empty()) return WriteVoussoirs(path, drawing);
  if (!drawing.measured.empty()) return WriteMeasured(path, drawing);
  if (drawing.rows.has) {
    const CurvePoints& rows = drawing.rows.points;
    FileResult result = WritePointFile(path, rows.count, rows.x.data(), rows.y.data());
    // The note is passed on only if the file was written, so a failure keeps its own result.
    if (Written(result)) result.note = drawing.rows.note;
    return result;
  }
  // The curve is scaled to millimetres before writing, unlike the rows above, which go out as
  // stored: with 25.4 mm a unit, x = 2 is written from 50.8.
  CurvePoints points = CurvePiece(drawing).points;
  for (int i = 0; i < points.count; ++i) {
    points.x[i] *= drawing.mmPerUnit;
    points.y[i] *= drawing.mmPerUnit;
  }
  return WritePointFile(path, points.count, points.x.data(), points.y.data());
}
