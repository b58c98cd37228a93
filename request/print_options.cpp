/*
 * Checks the printer lengths, then the overlap, and returns the first refusal in the caller's
 * names for them.
 */
#include "request/print_options.h"

#include "output/file_text.h"

namespace {

std::string Refusal(const char* name, double value, const ValueRange& range, const char* unit) {
  // Both ends are allowed; a NaN fails the comparisons and is refused.
  if (value >= range.low && value <= range.high) return std::string();
  return FormatText("%s must be from %g to %g %s", name, range.low, range.high, unit);
}

}  // namespace

const PrintOptionNames kPrintOptionLabels = {"Printer x", "Printer y", "Overlap"};

std::string PrintOptionsRefusal(const CurveRequest& request, const PrintOptionNames& names) {
  const PrinterCorrection& correction = request.correction;
  std::string refusal;
  // One length brings in both checks: 250 with 0 passes x, then is refused for y. Two zeros mean
  // no correction.
  if (correction.measuredX != 0 || correction.measuredY != 0) {
    refusal = Refusal(names.printerX, correction.measuredX, kPrinterXRange, "mm");
    if (refusal.empty()) refusal = Refusal(names.printerY, correction.measuredY, kPrinterYRange, "mm");
  }
  // An earlier refusal is kept.
  if (refusal.empty() && request.overlap != 0) {
    refusal = request.unitIsMm ? Refusal(names.overlap, request.overlap, kOverlapMmRange, "mm")
                               : Refusal(names.overlap, request.overlap, kOverlapInchRange, "in");
  }
  return refusal;
}
