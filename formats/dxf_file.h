// The DXF file of a drawing: every piece on its role's layer
// (drawing/roles.h), as a POLYLINE (exact arcs as bulges, a closed outline
// closed) or, for a role of straight lines, after them as a LINE; numbers in
// the drawing's unit (render/dxf_writer.h).
#pragma once

#include <string>

#include "drawing/drawing.h"
#include "formats/file_options.h"
#include "output/file_result.h"

// Writes path: created, or failed as any file (output/file_result.h). With
// options.dxfUnits its header states the drawing's unit.
FileResult WriteDrawingDxf(const std::string& path, const Drawing& drawing,
                           const FileOptions& options);
