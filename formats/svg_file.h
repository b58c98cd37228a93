// The SVG file of a drawing (render/svg_writer.h): always one drawing at
// true size in mm, whatever the drawing's unit.
#pragma once

#include <string>

#include "drawing/drawing.h"
#include "formats/file_options.h"
#include "output/file_result.h"

// The space left around the drawing's box on every side, mm.
constexpr double kSvgMarginMm = 5.0;

// Writes path: the curve by its exact arcs where it has them, else through
// its vertices; its guides; the offsets, former and marks; the title, and
// the caption line when options.captionOn, followed by the curve's arc
// length in the window's unit where anything is drawn beside the curve
// ("arc length 1224.95 mm"). The region is the drawing's box plus
// kSvgMarginMm; options.svgLaser gives the laser look. The writer's result
// (render/svg_writer.h).
FileResult WriteDrawingSvg(const std::string& path, const Drawing& drawing,
                           const FileOptions& options);
