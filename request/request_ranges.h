// The range of every value a user types, as the window's fields have them,
// checked for every front end before a file is written or the preview drawn.
// The sizes' ranges are their kind's (request/curve_kinds.h); today's kinds
// share them. Sizes are in the request's unit:
//
//   field                       in millimetres   in inches
//   Width / Length  (sizeA)     1 to 10000       0.04 to 393.7
//   Height / Depth  (sizeB)     0.01 to 10000    0.03 to 393.7
//   Percent                     100 to 1000
//   Scale width, Scale height   0.1 to 2
//
// In inches the bounds are the millimetre ones as the field shows them, two
// decimals, rounded inward (1 mm is 0.0394 in, 10000 mm 393.70 in), and the
// depth field's own smallest inch value, 0.03. So the widest curve, 10000 mm
// at 1000 % and scale 2, is 200 m in both units.
#pragma once

#include <string>

#include "request/curve_kinds.h"
#include "request/curve_request.h"

constexpr ValueRange kPercentRange{100, 1000};
constexpr ValueRange kScaleRange{0.1, 2};

// A size field's range in the unit, mm or inches.
const ValueRange& SizeRange(const SizeField& field, bool unitIsMm);

// "" when every value of the request lies within its range (bounds
// included), else the refusal of the first that does not, naming the field
// and its range in the request's unit, e.g. "Width must be from 1 to 10000
// mm", "Depth must be from 0.03 to 393.7 in", "Percent must be from 100 to
// 1000", "Scale height must be from 0.1 to 2", then the printing options
// (request/print_options.h). A NaN is outside every range.
// The CSV curve's sizes and percent come from its points and its mode, not
// from the user: only its scale factors are checked; a kind to which the
// percent does not apply has it left unchecked.
std::string RangeRefusal(const CurveRequest& request);

// The values of a request a user types, each with its range.
enum class RequestField {
  SizeA,
  SizeB,  // its own range, then the rises its kind allows for sizeA
  Percent,
  ScaleWidth,
  ScaleHeight,
  PrinterX,
  PrinterY,
  Overlap,
  Offsets,  // each of them, and how many
  Former,
  Divisions,
  Stations,
  Voussoirs,  // an odd count
  Course,
  Joint,      // the voussoirs' or the bricks' joint
};

// The refusal of one field alone, as RangeRefusal words it, whatever the
// other fields hold: "" within its range. A field whose 0 means "none" (the
// printer lengths, the overlap, the former, the divisions, the stations,
// the voussoirs, the course) is refused at 0 too: a front end asks for it
// only when the user gave it. The joint may be 0 beside voussoirs, not
// beside bricks.
std::string FieldRefusal(const CurveRequest& request, RequestField field);
