// A whole point file, DXF polyline or CSV rows, written through the one
// safe-writing mechanism (output/output_file.h).
#pragma once

#include <string>

// Writes the count points (x[i], y[i]) to path as a DXF drawing of one
// polyline when format is Dxf, else as CSV rows. Numbers are written as
// given. Returns "Created file %s", "Can't open file '%s'" or, when any byte
// could not be written, "Can't write file '%s'" (an existing file is kept).
std::string WritePointFile(const std::string& path, int format, int count, const double x[],
                           const double y[]);
