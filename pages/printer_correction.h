// The printer correction: a printer that prints the calibration page's bars
// (pages/calibration_page.h) a little long or short along either side of the
// paper is given templates drawn that much short or long, so that its prints
// come out true. The lengths are what the user measured on paper, in mm;
// the factors multiply every coordinate of a page, along the landscape
// page's x (the paper's long side) and y (its short side).
#pragma once

#include <string>

#include "render/plot_stream.h"

// The calibration page's bars, mm: along the landscape page's x and y.
constexpr double kCalibrationBarX = 250;
constexpr double kCalibrationBarY = 180;

struct PrinterCorrection {
  // The bars' lengths as measured on paper, mm; 0: no correction.
  double measuredX = 0;
  double measuredY = 0;
  std::string profile;  // the printer profile they came from, or ""
};

// Whether the correction changes anything written: both lengths given.
bool CorrectionOn(const PrinterCorrection& correction);
// The factors 250 / X and 180 / Y (1 and 1 without a correction).
double CorrectionFactorX(const PrinterCorrection& correction);
double CorrectionFactorY(const PrinterCorrection& correction);

// The line a corrected page names its correction with: "Printer correction
// x 1.0060, y 0.9934", and " (printer NAME)" for a profile's lengths.
std::string CorrectionNote(const PrinterCorrection& correction);

// The start of a corrected page, in the page's current units (mm or points,
// from its lower left corner): the scale by the factors, x and y swapped for
// an upright page (whose x is the paper's short side), and then the note, in
// mm from the corner as corrected. pointsPerUnit is 1 where the units are
// points, kPointsPerMm where they are mm. Nothing without a correction.
void WriteCorrectionStart(PlotStream& stream, const PrinterCorrection& correction, bool upright,
                          double pointsPerUnit);
