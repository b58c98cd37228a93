// What a request asks of a drawing file beyond its drawing: each format's own
// options, read by its writer alone (formats/).
#pragma once

#include "drawing/roles.h"

// The unit a DXF states: none (its bytes as they have always been), the
// drawing's own (the unit the sizes were typed in), or mm or inches, the
// drawing converted to it.
enum class DxfUnitChoice { Unstated, AsTyped, Millimetres, Inches };

// The DXF's dialect: R12 (POLYLINE), or R2000 (LWPOLYLINE).
enum class DxfVersionChoice { R12, R2000 };

struct FileOptions {
  // The texts show the caption line.
  bool captionOn = true;
  DxfUnitChoice dxfUnits = DxfUnitChoice::Unstated;
  DxfVersionChoice dxfVersion = DxfVersionChoice::R12;
  // The SVG's look: plain, or laser (cut lines red, score lines blue), and
  // the roles a laser cuts.
  bool svgLaser = false;
  RoleSet laserCut = DefaultCutRoles();
};
