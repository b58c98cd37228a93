/*
 * Turns a request into one curve object: the sizes are scaled to the file's unit, the kind's own
 * refusal check runs on them, and only when its text is empty is the shape built. A kind that is
 * neither the CSV curve nor the cycloid is handled as a catenary.
 */
#include "request/request_shape.h"

#include "curves/units.h"
#include "request/curve_bounds.h"

std::unique_ptr<CurveShape> ShapeOf(const CurveRequest& request, bool mmAlways,
                                    std::string* refusal) {
  refusal->clear();
  const int format = mmAlways ? Pdf : request.format;
  if (request.kind == CsvCurve) {
    // A request without points is checked as an empty set, so the dereference below relies on that
    // being refused.
    static const CurvePoints kNoPoints;
    *refusal = CsvCurveRefusal(request.points ? *request.points : kNoPoints, format);
    if (!refusal->empty()) return nullptr;
    return std::make_unique<PointCurveShape>(*request.points);
  }
  const double unit = FileUnitsPerWindowUnit(request.unitIsMm, format);
  // Lengths left in inches need 25.4 mm per unit; converted or mm ones need 1.
  const double mmPerUnit = unit == 1.0 && !request.unitIsMm ? kMmPerInch : 1.0;
  const double a = request.sizeA * unit, b = request.sizeB * unit, p = request.percent / 100.0;
  if (request.kind == Cycloid) {
    *refusal = CycloidRefusal(a, b, p, request.scale, request.unitIsMm, format);
    if (!refusal->empty()) return nullptr;
    return std::make_unique<CycloidShape>(a, b, p, request.scale, mmPerUnit, request.unitIsMm);
  }
  double parameter = 0;
  *refusal = CatenaryRefusal(a, b, p, request.scale, request.unitIsMm, format, &parameter);
  if (!refusal->empty()) return nullptr;
  return std::make_unique<CatenaryShape>(parameter, a / 2, b, p, request.scale, mmPerUnit,
                                         request.unitIsMm);
}
