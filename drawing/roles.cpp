#include "drawing/roles.h"

const std::vector<RoleRow>& RoleRows() {
  // Every layer keeps the readers' defaults, colour 7 (black on paper, white
  // on a dark screen) and the solid line, until the file names its layers.
  static const std::vector<RoleRow> kRows = {
      {Role::Guide, "guide", true, nullptr, 7, "CONTINUOUS", "guides", true, false, 0, false},
      {Role::Curve, "curve", false, "0", 7, "CONTINUOUS", "curve", false, true, 1, false},
      {Role::Offset, "offset", false, "OFFSET", 7, "CONTINUOUS", "offsets", true, false, 2, false},
      {Role::Former, "former", false, "FORMER", 7, "CONTINUOUS", "former", false, true, 3, false},
      {Role::Mark, "mark", true, "MARKS", 7, "CONTINUOUS", "marks", true, false, 4, false},
      // The crosses of measured points, in yellow where a reader colours
      // layers: they are read, never cut.
      {Role::Points, "measured point", true, "POINTS", 2, "CONTINUOUS", "points", true, false, 5,
       true},
      {Role::Label, "label", false, nullptr, 7, "CONTINUOUS", nullptr, false, false, 0, false},
  };
  return kRows;
}

const RoleRow& RoleRowOf(Role role) {
  for (const RoleRow& row : RoleRows())
    if (row.role == role) return row;
  return RoleRows().front();
}
