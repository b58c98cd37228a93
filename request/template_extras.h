// What a request's PostScript or PDF template shows, made ready for the
// pages (pages/extras_template.h): its drawing in mm (request/
// request_drawing.h), and its tables (the station table, the measured
// points' with their distances, the voussoirs') as the texts of their cells.
#pragma once

#include <string>

#include "curves/curve_shape.h"
#include "pages/extras_template.h"
#include "request/curve_request.h"

// The template's drawing of the request, shapeInMm its curve made in mm
// under the template's rule. "" or why the file is refused: the refusal of
// the drawing, or a table of more than kMostStationPages pages of the
// request's paper.
std::string TemplateDrawingOf(const CurveRequest& request, const CurveShape& shapeInMm,
                              TemplateDrawing* out);

// A length in inches to the nearest sixteenth, the fraction reduced: "3 7/16",
// "-1/2", "12", "0"; "" for a value that is not finite or too large to say.
std::string SixteenthsText(double inches);
