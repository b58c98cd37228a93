// The table of roles: what each line or text of a drawing is, and how every
// format shows it. A writer asks a piece's row, never its role, so a new
// role is one row here and its pieces in the drawing.
#pragma once

#include <vector>

enum class Role { Curve, Offset, Former, Mark, Guide, Label };

struct RoleRow {
  Role role;
  const char* name;  // in a sentence: "curve", "offset"
  // The DXF layer its entities go on (a name R12 accepts), or null where a
  // DXF leaves it out; the colour (AutoCAD colour index) and the linetype
  // that layer shows in.
  const char* dxfLayer;
  int aciColour;
  const char* linetype;
  // The id of its SVG element (a group, or the path itself), or null.
  const char* svgId;
  // Whether a laser cuts it (the SVG's cut colour) or scores it.
  bool cut;
  // The pen an HPGL plotter draws it with, from 1; 0 where none does.
  int hpglPen;
};

// Every row, in the order of the enum.
const std::vector<RoleRow>& RoleRows();
// The row of a role; every Role has one.
const RoleRow& RoleRowOf(Role role);
