// Page coordinates are PostScript points.
#pragma once

// Points per millimetre: this rounded factor, not 72 / 25.4, is the one every
// page, every page transform and every page-fit test uses.
constexpr double kPointsPerMm = 2.8346;
