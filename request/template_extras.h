// What a request's PostScript or PDF template shows beyond its curve, made
// ready for the pages (pages/extras_template.h): the extras of
// request/curve_extras.h in mm with their labels in the window's unit, and
// the station table as the texts of its cells.
#pragma once

#include <string>

#include "curves/curve_shape.h"
#include "pages/extras_template.h"
#include "request/curve_request.h"

// The template extras of the request, shapeInMm its curve made in mm (for
// the PDF or PostScript file). "" or why the file is refused: the refusal of
// CurveExtrasOf or StationTableOf, or a station table of more than
// kMostStationPages pages of the request's paper.
std::string TemplateExtrasOf(const CurveRequest& request, const CurveShape& shapeInMm,
                             TemplateExtras* out);

// A length in inches to the nearest sixteenth, the fraction reduced: "3 7/16",
// "-1/2", "12", "0"; "" for a value that is not finite or too large to say.
std::string SixteenthsText(double inches);
