#include "drawing/roles.h"

const std::vector<RoleRow>& RoleRows() {
  // Every layer keeps the readers' defaults, colour 7 (black on paper, white
  // on a dark screen) and the solid line, until the file names its layers.
  static const std::vector<RoleRow> kRows = {
      {Role::Curve, "curve", "0", 7, "CONTINUOUS", "curve", true, 1},
      {Role::Offset, "offset", "OFFSET", 7, "CONTINUOUS", "offsets", false, 2},
      {Role::Former, "former", "FORMER", 7, "CONTINUOUS", "former", true, 3},
      {Role::Mark, "mark", "MARKS", 7, "CONTINUOUS", "marks", false, 4},
      {Role::Guide, "guide", nullptr, 7, "CONTINUOUS", "guides", false, 0},
      {Role::Label, "label", nullptr, 7, "CONTINUOUS", nullptr, false, 0},
  };
  return kRows;
}

const RoleRow& RoleRowOf(Role role) {
  for (const RoleRow& row : RoleRows())
    if (row.role == role) return row;
  return RoleRows().front();
}
