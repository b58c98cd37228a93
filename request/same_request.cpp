/*
 * Decides whether two requests are equal by comparing them field by field in three groups: the
 * curve, what is drawn beside it, and the file to be written. A field takes part only if one of
 * the groups names it, so a field added to CurveRequest has no effect on the answer until it is
 * listed here.
 */
#include "request/same_request.h"

#include <cstddef>

namespace {

// Bit for bit as the user typed it: NaN matches NaN.
bool Same(double a, double b) { return a == b || (a != a && b != b); }

bool SameList(const std::vector<double>& a, const std::vector<double>& b) {
  // Equal sizes keep b[i] within bounds in the loop. Order counts: 5, 10 differs from 10, 5.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

// The profile name counts too: equal lengths under two names are different corrections.
bool SameCorrection(const PrinterCorrection& a, const PrinterCorrection& b) {
  return Same(a.measuredX, b.measuredX) && Same(a.measuredY, b.measuredY) &&
         a.profile == b.profile;
}

bool SameShape(const CurveRequest& a, const CurveRequest& b) {
  return a.kind == b.kind && Same(a.sizeA, b.sizeA) && Same(a.sizeB, b.sizeB) &&
         a.unitIsMm == b.unitIsMm && a.percent == b.percent &&
         Same(a.scale.width, b.scale.width) && Same(a.scale.height, b.scale.height) &&
         a.points == b.points && a.smooth == b.smooth && a.sourcePath == b.sourcePath &&
         a.measured == b.measured;
}

bool SameExtras(const CurveRequest& a, const CurveRequest& b) {
  return SameList(a.offsets, b.offsets) && Same(a.formerBase, b.formerBase) &&
         a.divisions == b.divisions && Same(a.stationSpacing, b.stationSpacing) &&
         a.voussoirs == b.voussoirs && Same(a.course, b.course) && Same(a.joint, b.joint) &&
         a.bricks == b.bricks;
}

// The output path and title are part of the comparison, so one curve sent to two paths makes two
// different requests.
bool SameFile(const CurveRequest& a, const CurveRequest& b) {
  return a.paper == b.paper && a.format == b.format && a.title == b.title &&
         a.titleFontPath == b.titleFontPath && a.captionOn == b.captionOn &&
         SameCorrection(a.correction, b.correction) && a.sheets == b.sheets &&
         Same(a.overlap, b.overlap) && a.path == b.path && a.dxfUnits == b.dxfUnits &&
         a.dxfVersion == b.dxfVersion && a.svgLaser == b.svgLaser &&
         a.laserCut == b.laserCut && a.arcs == b.arcs;
}

}  // namespace

bool SameRequest(const CurveRequest& a, const CurveRequest& b) {
  return SameShape(a, b) && SameExtras(a, b) && SameFile(a, b);
}
