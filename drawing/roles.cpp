#include "drawing/roles.h"

#include <algorithm>
#include <cstddef>

const std::vector<RoleRow>& RoleRows() {
  // The curve keeps layer 0 and colour 7 (black on paper, white on a dark
  // screen), which every reader shows; each offset has a colour of its own,
  // so that the lines of a lamination tell apart, and is dashed.
  static const std::vector<RoleRow> kRows = {
      {Role::Guide, "guide", true, {{nullptr, 5, "guides", "#0000ff"}}, "CONTINUOUS", "guides",
       true, false, nullptr, 0, false},
      {Role::Curve, "curve", false, {{"0", 7, "curve", "#000000"}}, "CONTINUOUS", "curve", false,
       true, "curve", 1, false},
      {Role::Offset,
       "offset",
       false,
       {{"OFFSET1", 3, "offset1", "#00FF00"},
        {"OFFSET2", 5, "offset2", "#0000FF"},
        {"OFFSET3", 30, "offset3", "#FF7F00"},
        {"OFFSET4", 140, "offset4", "#00BFFF"}},
       "DASHED",
       "offsets",
       true,
       false,
       "offsets",
       2,
       false},
      {Role::Former, "former", false, {{"FORMER", 1, "former", "#FF0000"}}, "CONTINUOUS",
       "former", false, true, "former", 3, false},
      {Role::Mark, "mark", true, {{"MARKS", 4, "marks", "#00FFFF"}}, "CONTINUOUS", "marks", true,
       false, "marks", 4, false},
      // Each stone's outline, in magenta apart from the ring's lines; scored.
      {Role::Voussoir, "voussoir", false, {{"VOUSSOIRS", 6, "voussoirs", "#FF00FF"}},
       "CONTINUOUS", "voussoirs", true, false, "voussoirs", 6, false},
      // The crosses of measured points, in yellow where a reader colours
      // layers: they are read, never cut.
      {Role::Points, "measured point", true, {{"POINTS", 2, "points", "#FFFF00"}}, "CONTINUOUS",
       "points", true, false, nullptr, 5, true},
      {Role::Label, "label", false, {{"LABELS", 7, nullptr, "#000000"}}, "CONTINUOUS", nullptr,
       false, false, nullptr, 0, false},
  };
  return kRows;
}

const RoleRow& RoleRowOf(Role role) {
  for (const RoleRow& row : RoleRows())
    if (row.role == role) return row;
  return RoleRows().front();
}

const RoleLayer& RoleLayerOf(Role role, int index) {
  const std::vector<RoleLayer>& layers = RoleRowOf(role).layers;
  const std::size_t last = layers.size() - 1;
  return layers[index <= 0 ? 0 : std::min(static_cast<std::size_t>(index), last)];
}

RoleSet DefaultCutRoles() {
  RoleSet roles = 0;
  for (const RoleRow& row : RoleRows())
    if (row.cut) roles |= RoleBit(row.role);
  return roles;
}
