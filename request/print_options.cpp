/*
 * Tests the printer bar lengths and the sheet overlap against their ranges and words a refusal for
 * a value outside. An empty string means accepted, so the combined checks go on to the next value
 * only while the result is empty, and report the first failure in the order x, y, overlap.
 */
#include "request/print_options.h"

#include "output/file_text.h"

namespace {

// Both bounds are accepted. A NaN fails both comparisons and so reaches the refusal.
std::string Refusal(const char* name, double value, const ValueRange& range, const char* unit) {
  if (value >= range.low && value <= range.high) return std::string();
  return FormatText("%s must be from %g to %g %s", name, range.low, range.high, unit);
}

}  // namespace

const PrintOptionNames kPrintOptionLabels = {"Printer x", "Printer y", "Overlap"};

std::string PrinterXRefusal(double measuredX, const char* name) {
  return Refusal(name, measuredX, kPrinterXRange, "mm");
}

std::string PrinterYRefusal(double measuredY, const char* name) {
  return Refusal(name, measuredY, kPrinterYRange, "mm");
}

std::string OverlapRefusal(double overlap, bool unitIsMm, const char* name) {
  return unitIsMm ? Refusal(name, overlap, kOverlapMmRange, "mm")
                  : Refusal(name, overlap, kOverlapInchRange, "in");
}

std::string PrinterLengthsRefusal(double measuredX, double measuredY,
                                  const PrintOptionNames& names) {
  const std::string refusal = PrinterXRefusal(measuredX, names.printerX);
  return refusal.empty() ? PrinterYRefusal(measuredY, names.printerY) : refusal;
}

std::string PrintOptionsRefusal(const CurveRequest& request, const PrintOptionNames& names) {
  const PrinterCorrection& correction = request.correction;
  std::string refusal;
  // Two zeros mean no correction. With 250 and 0 the check runs: x passes, then y is refused as
  // below 171.
  if (correction.measuredX != 0 || correction.measuredY != 0)
    refusal = PrinterLengthsRefusal(correction.measuredX, correction.measuredY, names);
  if (refusal.empty() && request.overlap != 0)
    refusal = OverlapRefusal(request.overlap, request.unitIsMm, names.overlap);
  return refusal;
}
