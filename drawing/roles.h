// The table of roles: what each line or text of a drawing is, and how every
// format shows it. A writer asks a piece's row, never its role, so a new
// role is one row here and its pieces in the drawing.
#pragma once

#include <vector>

enum class Role { Guide, Curve, Offset, Former, Mark, Points, Label };

struct RoleRow {
  Role role;
  const char* name;  // in a sentence: "curve", "offset"
  // Its lines are straight, each from one point to another (a DXF LINE),
  // not polylines.
  bool straight;
  // The DXF layer its entities go on (a name R12 accepts), or null where a
  // DXF leaves it out; the colour (AutoCAD colour index) and the linetype
  // that layer shows in.
  const char* dxfLayer;
  int aciColour;
  const char* linetype;
  // The id of its SVG element, or null where an SVG leaves it out; whether
  // that is a group of paths or, for a role of one line, the path itself.
  const char* svgId;
  bool svgGroup;
  // Whether a laser cuts it (the SVG's cut colour) or scores it.
  bool cut;
  // The pen an HPGL plotter draws it with, from 1; 0 where none does.
  int hpglPen;
  // Whether a DXF or SVG writes its pieces' numbers as text beside them
  // (drawing/drawing.h NumberLabels); the templates show every number.
  bool numbersAsText;
};

// Every row, in the order of the enum: the order in which a drawing's
// layers lie, bottom to top (the guides under the curve).
const std::vector<RoleRow>& RoleRows();
// The row of a role; every Role has one.
const RoleRow& RoleRowOf(Role role);
