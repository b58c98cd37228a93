// A whole point file, DXF polyline or CSV rows, written through the one
// safe-writing mechanism (output/output_file.h).
#pragma once

#include <string>

#include "output/file_result.h"

enum class PointFormat { Dxf, Csv };

// Writes the count points (x[i], y[i]) to path as a DXF drawing of one
// polyline or as CSV rows. Numbers are written as given. Created, or failed
// with the safe save's text (output/file_result.h).
FileResult WritePointFile(const std::string& path, PointFormat format, int count,
                          const double x[], const double y[]);

// A DXF drawing of one polyline whose segments may be circular arcs: bulge[i]
// for the segment from point i to point i + 1 (render/dxf_writer.h).
FileResult WriteBulgeDxfFile(const std::string& path, int count, const double x[],
                             const double y[], const double bulge[]);
