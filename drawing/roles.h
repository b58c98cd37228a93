// The table of roles: what each line or text of a drawing is, and how every
// format shows it. A writer asks a piece's row, never its role, so a new
// role is one row here and its pieces in the drawing.
#pragma once

#include <vector>

enum class Role { Guide, Curve, Offset, Former, Mark, Voussoir, Points, Label };

// One layer of a role, as CAD, CAM and laser programs sort lines: by layer
// name or by colour.
struct RoleLayer {
  // The DXF layer (a name R12 accepts: letters, digits, $, - and _), or null
  // where a DXF leaves the role out; its AutoCAD colour index.
  const char* dxfName;
  int aciColour;
  // The SVG layer's id and label, or null where an SVG leaves it out; the
  // colour of that ACI on paper (#RRGGBB; 7, white on a dark screen, is
  // black on paper).
  const char* svgId;
  const char* svgColour;
};

struct RoleRow {
  Role role;
  const char* name;  // in a sentence: "curve", "offset"
  // Its lines are straight, each from one point to another (a DXF LINE),
  // not polylines.
  bool straight;
  // Its layers: one, or for the offsets one for each in the order asked for
  // (a piece takes the layer of its index, the last for any beyond).
  std::vector<RoleLayer> layers;
  // The linetype its DXF layers show in (render/dxf_writer.h kDxfLinetypes).
  const char* linetype;
  // Where the SVG has no layers (a curve alone): the id of its element, or
  // null; whether that is a group of paths or, for a role of one line, the
  // path itself.
  const char* svgId;
  bool svgGroup;
  // Whether a laser cuts it (the SVG's cut colour) or scores it, unless the
  // request names the roles to cut; its word in that list, or null for a
  // role that is never cut.
  bool cut;
  const char* laserWord;
  // The pen an HPGL plotter draws it with, from 1; 0 where none does.
  int hpglPen;
  // Whether an SVG writes its pieces' numbers as text in its group
  // (drawing/drawing.h NumberLabels); a DXF has every number on the labels'
  // layer (drawing/labels.h), the templates show every number.
  bool numbersAsText;
};

// Every row, in the order of the enum: the order in which a drawing's
// layers lie, bottom to top (the guides under the curve).
const std::vector<RoleRow>& RoleRows();
// The row of a role; every Role has one.
const RoleRow& RoleRowOf(Role role);
// The layer of a role's piece of that index among the role's pieces (an
// offset's place in the order asked for; 0 for other roles).
const RoleLayer& RoleLayerOf(Role role, int index);

// Sets of roles, one bit each (RoleBit), as a request names the roles a
// laser cuts.
using RoleSet = unsigned;
constexpr RoleSet RoleBit(Role role) { return 1u << static_cast<unsigned>(role); }
// The roles whose rows say a laser cuts them.
RoleSet DefaultCutRoles();
