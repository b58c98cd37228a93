// The curve read from points as a PDF template of one page, or of two
// overlapping half pages when it is wider than the paper allows. The points
// are in mm, x to the right and y upward, and are drawn as given.
#pragma once

#include <string>

#include "curves/curve_points.h"
#include "pages/page_settings.h"

// The one page puts the middle between the first and the last point at the
// page's middle.
//
// Writes the points to path; W is used in a diagnostic line only and s is the
// magnification. Returns "Created file %s", "Can't open file '%s'" (or
// "'%s' is not a regular file" for a folder, device or FIFO), "Can't write
// file '%s'", or "Can't create PDF: the CSV curve has no points".
std::string WriteCsvCurvePDF(const std::string& path, const CurvePoints& points, double W,
                             double s, const PageSettings& settings);

// True when every point that WriteCsvCurvePDF would draw lies on its page.
bool CsvCurvePdfShowsCurve(const CurvePoints& points, double s, const PageSettings& settings);
