// The HPGL file of a drawing, the language of pen plotters and of vinyl and
// card cutters: "IN;", then each pen's lines after its "SP<pen>;" (the pen of
// the line's role, drawing/roles.h: the curve 1, offsets 2, the former 3,
// joint marks 4; guides and texts are not plotted), then "PU;" and "SP0;".
// One command to a line. Coordinates are absolute whole plotter units of
// 0.025 mm (40 to the mm), from the lower left corner of the drawing's box.
// A line goes "PU x,y;" to its start, then "PD x,y;" through its vertices;
// a line of exact arcs (drawing/drawing.h) goes "PD;" and "AA cx,cy,sweep,
// chord;" for each arc (sweep in degrees, counter-clockwise positive; chord
// the angle of the chords a plotter draws it with, small enough that they
// stay within 0.01 mm of the arc, and not below the 0.5 degrees HPGL
// allows), unless a centre lies beyond the coordinates' reach: then the line
// goes through its polyline's vertices.
#pragma once

#include <string>

#include "drawing/drawing.h"
#include "formats/file_options.h"
#include "output/file_result.h"

// Plotter units to the mm, and the farthest coordinate from the origin
// HPGL's 24-bit numbers hold.
constexpr double kHpglUnitsPerMm = 40;
constexpr double kHpglReach = 8388607;

// Writes path: created, or failed as any file; or refused, writing nothing:
// "Can't create HPGL: a number of the drawing is not finite", "Can't create
// HPGL: the drawing is beyond a plotter's reach (8388607 units, 209.7 m)".
FileResult WriteDrawingHpgl(const std::string& path, const Drawing& drawing,
                            const FileOptions& options);
