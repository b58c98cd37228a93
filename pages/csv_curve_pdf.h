// The curve read from points as a PDF template of one page, or of two
// overlapping half pages when it is wider than the paper allows. The points
// are in mm, x to the right and y upward, and are drawn as given.
#pragma once

#include <string>

#include "curves/curve_points.h"
#include "output/file_result.h"
#include "pages/page_settings.h"
#include "pages/station_pages.h"

// The one page puts the middle between the first and the last point at the
// page's middle.
//
// Writes the points to path; W is used in a diagnostic line only and s is the
// magnification. The file is created or failed as any PDF template's, or
// refused with "Can't create PDF: the CSV curve has no points".
FileResult WriteCsvCurvePDF(const std::string& path, const CurvePoints& points, double W,
                            double s, const PageSettings& settings);
// The same ending with the pages of the tables (pages/station_pages.h).
FileResult WriteCsvCurvePDF(const std::string& path, const CurvePoints& points, double W,
                            double s, const PageSettings& settings,
                            const std::vector<StationSheet>& tables);

// The pages WriteCsvCurvePDF writes: 1, or 2 when the curve is too wide for
// one; 0 for no points.
int CsvCurvePdfPageCount(const CurvePoints& points, const PageSettings& settings);

// True when every point that WriteCsvCurvePDF would draw lies on its page;
// false on a roll, whose pages are the tiled sheets cut to the curve.
bool CsvCurvePdfShowsCurve(const CurvePoints& points, double s, const PageSettings& settings);
