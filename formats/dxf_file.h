// The DXF file of a drawing (render/dxf_writer.h): every piece on its
// role's layer (drawing/roles.h: an offset on the layer of its place), as a
// polyline (exact or fitted arcs as bulges, a closed outline closed) or, for
// a role of straight lines, after them as a LINE; then the labels
// (drawing/labels.h) as TEXT on theirs. Numbers in the drawing's unit, or
// in the unit the options name, converted exactly.
#pragma once

#include <string>

#include "drawing/drawing.h"
#include "formats/file_options.h"
#include "output/file_result.h"

// Writes path: created, or failed as any file (output/file_result.h).
// options.dxfUnits states the drawing's unit, or converts it to mm or
// inches and states that; options.dxfVersion picks R12 or R2000. A file of
// layer 0 alone, without unit, in R12 is the bare form its readers have
// always had.
FileResult WriteDrawingDxf(const std::string& path, const Drawing& drawing,
                           const FileOptions& options);
