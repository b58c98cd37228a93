#include "request/curve_kinds.h"

// The rows, each defined beside its kind's files (request/<kind>_kind.cpp).
extern const CurveKindRow kCycloidKind;
extern const CurveKindRow kCatenaryKind;
extern const CurveKindRow kCsvCurveKind;
extern const CurveKindRow kCircularArchKind;
extern const CurveKindRow kEllipticalArchKind;
extern const CurveKindRow kParabolicArchKind;
extern const CurveKindRow kPointedArchKind;
extern const CurveKindRow kThreeCentredArchKind;

const std::vector<const CurveKindRow*>& KindRows() {
  static const std::vector<const CurveKindRow*> kRows = {
      &kCycloidKind,       &kCatenaryKind,         &kCircularArchKind, &kEllipticalArchKind,
      &kParabolicArchKind, &kPointedArchKind,      &kThreeCentredArchKind, &kCsvCurveKind};
  return kRows;
}

const CurveKindRow& KindRow(CurveKind kind) {
  for (const CurveKindRow* row : KindRows())
    if (row->kind == kind) return *row;
  return *KindRows().front();
}

const CurveKindRow* KindRowOfWord(const std::string& word) {
  for (const CurveKindRow* row : KindRows())
    if (word == row->word) return row;
  return nullptr;
}

double MmPerUnitOf(const CurveKindRow& kind, const CurveRequest& request, const FileRule& rule) {
  return kind.sizesFromPoints ? 1.0 : MmPerFileUnit(request.unitIsMm, rule);
}
