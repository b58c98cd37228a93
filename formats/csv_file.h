// The CSV file of a drawing: its station table when it has one, else the
// table of the points it was fitted to when it has them, else one "x,y" row
// per point in mm (render/csv_points.h): the drawing's own point rows where
// it has them, else its curve's vertices.
#pragma once

#include <string>

#include "drawing/drawing.h"
#include "formats/file_options.h"
#include "output/file_result.h"

// Writes path: created (with the rows' note), or failed as any file. The
// station table is x, then the curve's and each offset's height, in the
// window's unit with two decimals (mm) or four (inches), a height the curve
// lacks left empty. The measured points' table is x, y and distance (+
// outside the curve), one row a point in file order, in the same unit and
// decimals.
FileResult WriteDrawingCsv(const std::string& path, const Drawing& drawing,
                           const FileOptions& options);
