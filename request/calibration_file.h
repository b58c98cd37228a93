// The calibration page (pages/calibration_page.h) as a front end asks for
// it: its automatic name and its file in one of the paged formats.
#pragma once

#include <string>

#include "output/file_result.h"
#include "request/curve_request.h"

// "calibration-letter.pdf", "calibration-600x900mm.pdf": the paper's media
// name (pages/paper.h) in lower case, the format's extension.
std::string CalibrationFileName(const Paper& paper, OutputFormat format);

// Writes the page for paper to path as PDF or PostScript; refused for any
// other format: "The calibration page is written as PDF or PostScript".
FileResult MakeCalibrationFile(const std::string& path, const Paper& paper, OutputFormat format);
