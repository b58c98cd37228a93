/*
 * Turns the window's settings into the CurveRequest that the core works from: most fields are
 * copied as they stand, while the unit, the paper, the offsets, the output path and the CSV points
 * are worked out on the way.
 */
#include "app/settings_request.h"

#include "app/csv_curve.h"
#include "request/curve_kinds.h"

std::string JoinPath(const std::string& folder, const std::string& name) {
  // All trailing slashes go, so "out" and "out//" both give "out/name"; a folder of "/" alone is
  // cut to nothing and gives "/name".
  std::size_t end = folder.size();
  while (end > 0 && folder[end - 1] == '/') --end;
  return folder.substr(0, end) + "/" + name;
}

std::string PaperOfSettings(const AppState& settings, Paper* paper) {
  *paper = settings.paper;
  const bool inches = settings.unitIsMm != 1;
  // Filled apart from *paper, so that a refused sheet or roll leaves the named paper in place.
  Paper sized;
  std::string refusal;
  switch (settings.paperShape) {
    case PaperShape::Named: return refusal;
    case PaperShape::Sheet:
      refusal = SheetPaper(settings.sheetWidth, settings.sheetHeight, inches, &sized);
      break;
    case PaperShape::Roll: refusal = RollPaper(settings.rollWidth, inches, &sized); break;
  }
  if (refusal.empty()) *paper = sized;
  return refusal;
}

// For a CSV kind the points refer to csvPoints itself, which changes when another file is read: a
// request that goes to another thread needs a copy, as RequestOfWorkshop makes.
CurveRequest RequestOfSettings(const AppState& settings) {
  CurveRequest request;
  request.kind = settings.curveKind;
  request.sizeA = settings.sizeA;
  request.sizeB = settings.sizeB;
  request.unitIsMm = settings.unitIsMm == 1;
  request.percent = settings.percent;
  request.scale = Scale{settings.scaleWidth, settings.scaleHeight};
  // The refusal is dropped here and the request then carries the named paper; a caller that must
  // report it calls PaperOfSettings itself.
  PaperOfSettings(settings, &request.paper);
  request.format = settings.outputFormat;
  request.title = settings.title;
  request.captionOn = settings.captionOn != 0;
  request.dxfUnits = settings.dxfUnits;
  request.dxfVersion = settings.dxfVersion;
  request.arcs = settings.arcs;
  request.svgLaser = settings.svgLaser;
  request.laserCut = settings.laserCut;
  request.sheets = settings.sheets;
  request.overlap = settings.overlap;
  request.correction = settings.printer;
  // A zero offset counts as unset: 0, 5, 0 becomes the one offset 5. HasExtras relies on the list
  // being empty when none is set.
  for (double offset : settings.offsets)
    if (offset != 0) request.offsets.push_back(offset);
  request.formerBase = settings.formerBase;
  request.divisions = settings.divisions;
  request.stationSpacing = settings.stationSpacing;
  request.voussoirs = settings.voussoirs;
  request.course = settings.course;
  request.joint = settings.joint;
  request.bricks = settings.bricks;
  request.smooth = settings.smooth;
  request.path = JoinPath(settings.outputFolder, settings.fileName);
  // Whatever the kind: the file the CSV curve came from is the user's data.
  request.sourcePath = csvSourcePath;
  // The points live for the whole run: the request shares them, not owns them.
  if (KindRow(settings.curveKind).sizesFromPoints)
    request.points =
        std::shared_ptr<const CurvePoints>(std::shared_ptr<const CurvePoints>(), &csvPoints);
  return request;
}
