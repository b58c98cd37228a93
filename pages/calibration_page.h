// The calibration page: one landscape page with a bar exactly 250 mm long
// along the page's x and one exactly 180 mm long along its y, each ticked
// and labelled every 10 mm, and how to use them: print at actual size,
// measure both bars, enter the two lengths as the printer correction
// (pages/printer_correction.h). The page itself is never corrected.
#pragma once

#include <string>

#include "output/file_result.h"
#include "pages/paper.h"
#include "render/plot_stream.h"

// Writes the calibration page for paper to path, as PostScript or as a PDF
// that asks viewers to print at actual size. Created, or failed as any file.
FileResult WriteCalibrationPage(const std::string& path, const Paper& paper, PlotDialect dialect);
