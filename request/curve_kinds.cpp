/*
 * Collects the rows made beside each kind's own files into one table and answers lookups by
 * scanning it from the front. The rows are held by pointer, so a lookup hands out the row itself,
 * not a copy.
 */
#include "request/curve_kinds.h"

// The rows, each made beside its kind's files (request/<kind>_kind.cpp) on
// its first use.
const CurveKindRow& CycloidKind();
const CurveKindRow& CatenaryKind();
const CurveKindRow& CsvCurveKind();
const CurveKindRow& CircularArchKind();
const CurveKindRow& EllipticalArchKind();
const CurveKindRow& ParabolicArchKind();
const CurveKindRow& PointedArchKind();
const CurveKindRow& ThreeCentredArchKind();
const CurveKindRow& CatenaryArchKind();

// The list is built on the first call, so it does not depend on the order in which static objects
// of other files are initialised.
const std::vector<const CurveKindRow*>& KindRows() {
  static const std::vector<const CurveKindRow*> kRows = {
      &CycloidKind(),          &CatenaryKind(),      &CircularArchKind(),
      &EllipticalArchKind(),   &ParabolicArchKind(), &PointedArchKind(),
      &ThreeCentredArchKind(), &CatenaryArchKind(),  &CsvCurveKind()};
  return kRows;
}

const CurveKindRow& KindRow(CurveKind kind) {
  for (const CurveKindRow* row : KindRows())
    if (row->kind == kind) return *row;
  // A reference can't be null, so a kind without a row gets the first one, the cycloid's.
  return *KindRows().front();
}

const CurveKindRow* KindRowOfWord(const std::string& word) {
  for (const CurveKindRow* row : KindRows())
    if (word == row->word) return row;
  return nullptr;
}

double MmPerUnitOf(const CurveKindRow& kind, const CurveRequest& request, const FileRule& rule) {
  // Sizes taken from points are already in mm, so the request's unit is not consulted for them.
  return kind.sizesFromPoints ? 1.0 : MmPerFileUnit(request.unitIsMm, rule);
}
