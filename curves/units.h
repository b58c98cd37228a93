// Lengths: sizes are held in the window's unit, files are computed in mm.
#pragma once

constexpr double kMmPerInch = 25.4;

// A length in mm as the window shows it: unchanged in mm, in inches otherwise.
inline double InShownUnit(double mm, bool unitIsMm) { return unitIsMm ? mm : mm / kMmPerInch; }
