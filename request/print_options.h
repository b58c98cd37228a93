// The ranges of the printing options of a request: the printer correction's
// measured bar lengths and the tiled sheets' overlap.
//
//   option                       range
//   Printer x (the 250 mm bar)   237.5 to 262.5 mm (5 % either way)
//   Printer y (the 180 mm bar)   171 to 189 mm
//   Overlap                      5 to 30 mm, or 0.2 to 1.2 in
#pragma once

#include <string>

#include "request/curve_kinds.h"
#include "request/curve_request.h"

constexpr ValueRange kPrinterXRange{237.5, 262.5};
constexpr ValueRange kPrinterYRange{171, 189};
constexpr ValueRange kOverlapMmRange{5, 30};
constexpr ValueRange kOverlapInchRange{0.2, 1.2};

// How a front end names the options in its refusals.
struct PrintOptionNames {
  const char* printerX;
  const char* printerY;
  const char* overlap;
};
// The window's names: "Printer x", "Printer y", "Overlap".
extern const PrintOptionNames kPrintOptionLabels;

// "" when the value lies within its range, else its refusal under name,
// e.g. "Printer x must be from 237.5 to 262.5 mm", "Overlap must be from 0.2
// to 1.2 in" (the overlap in the unit, the lengths in mm).
std::string PrinterXRefusal(double measuredX, const char* name);
std::string PrinterYRefusal(double measuredY, const char* name);
std::string OverlapRefusal(double overlap, bool unitIsMm, const char* name);

// "" when both printer lengths (mm) lie within their ranges, else the refusal
// of the first that does not: a profile's lengths, and those given for a
// correction.
std::string PrinterLengthsRefusal(double measuredX, double measuredY,
                                  const PrintOptionNames& names);

// "" when the request's printing options are absent or within their ranges,
// else the refusal of the first that is not, e.g. "Printer x must be from
// 237.5 to 262.5 mm" (a correction needs both lengths: one alone is refused
// as outside its range) or "Overlap must be from 0.2 to 1.2 in".
std::string PrintOptionsRefusal(const CurveRequest& request, const PrintOptionNames& names);
