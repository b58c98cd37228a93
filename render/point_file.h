// A whole point file, DXF polyline or CSV rows, written through the one
// safe-writing mechanism (output/output_file.h).
#pragma once

#include <string>

#include "render/dxf_writer.h"

enum class PointFormat { Dxf, Csv };

// Writes the count points (x[i], y[i]) to path as a DXF drawing of one
// polyline or as CSV rows. Numbers are written as given; a DXF's header
// states the units given (render/dxf_writer.h), CSV rows ignore them. Returns
// "Created file %s", the safe save's refusal ("Can't open file '%s'", or
// "'%s' is not a regular file" for a folder, device or FIFO) or, when any
// byte could not be written, "Can't write file '%s'" (an existing file is
// kept).
std::string WritePointFile(const std::string& path, PointFormat format, int count,
                           const double x[], const double y[], DxfUnits units = DxfUnits::None);
