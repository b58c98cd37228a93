// The DXF file of a drawing: every piece as a POLYLINE on its role's layer
// (drawing/roles.h), exact arcs as bulges, the former closed, then each
// joint mark as a LINE; numbers in the drawing's unit (render/dxf_writer.h).
#pragma once

#include <string>

#include "drawing/drawing.h"
#include "formats/file_options.h"
#include "output/file_result.h"

// Writes path: created, or failed as any file (output/file_result.h). With
// options.dxfUnits its header states the drawing's unit.
FileResult WriteDrawingDxf(const std::string& path, const Drawing& drawing,
                           const FileOptions& options);
