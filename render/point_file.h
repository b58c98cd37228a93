// A whole point file, DXF polyline or CSV rows, written through the one
// safe-writing mechanism (output/file_result.h).
#pragma once

#include <string>

#include "output/file_result.h"
#include "render/dxf_writer.h"

enum class PointFormat { Dxf, Csv };

// Writes the count points (x[i], y[i]) to path as a DXF drawing of one
// polyline or as CSV rows. Numbers are written as given; a DXF's header
// states the units given (render/dxf_writer.h), CSV rows ignore them.
// Created, or failed with the safe save's text.
FileResult WritePointFile(const std::string& path, PointFormat format, int count,
                          const double x[], const double y[], DxfUnits units = DxfUnits::None);

// A DXF drawing of one polyline whose segments may be circular arcs: bulge[i]
// for the segment from point i to point i + 1 (render/dxf_writer.h).
FileResult WriteBulgeDxfFile(const std::string& path, int count, const double x[],
                             const double y[], const double bulge[],
                             DxfUnits units = DxfUnits::None);
