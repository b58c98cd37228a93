// Templates of any size: a curve that the one- and two-page layouts do not
// show whole is printed full size on as many sheets of the paper as it needs
// (pages/sheet_grid.h), each with its part of the curve, a grid every 50 mm
// (2 inches in inch mode) labelled in drawing coordinates, crosses where the
// grid meets an overlap strip, the strips' inner edges dashed, its border to
// trim along, and in its bottom margin its name and place, its drawing
// ranges, its neighbours and the overlap, the title and a check bar of
// 100 mm (4 inches), with a second one up its right margin. The sheets are
// landscape pages or, as settings.sheets asks, upright ones; every page is
// drawn with settings.correction (pages/printer_correction.h), the sheets'
// windows cut from the page as drawn, and a PDF asks viewers to print at
// actual size. Page 1 is the assembly page (but on a roll's single page,
// AssemblyPageWritten), always landscape: the
// whole region scaled to fit, the grid of sheets with their names, the
// title, the caption line, the sheet count and how to assemble them. Then
// the sheets that hold part of the curve, row A left to right, then row B.
//
// Drawing coordinates are the curve's own, in mm with y upward: the vertices
// of the request's drawing (made in mm), with the scale factors applied.
#pragma once

#include <string>

#include "curves/curve_shape.h"
#include "output/file_result.h"
#include "pages/extras_template.h"
#include "pages/page_settings.h"
#include "pages/sheet_grid.h"
#include "render/plot_stream.h"

// Whether the tiled template of `sheets` printed sheets on paper (the
// sheets' own, pages/sheet_grid.h) begins with its assembly page: always
// but for a roll's single page, which shows the whole curve itself.
bool AssemblyPageWritten(const Paper& paper, double sheets);

// The refusal of a curve that needs more than kMaxSheets sheets of paper:
// "This curve needs %.0f sheets of %s; at most 500 are written: ...".
std::string TooManySheetsRefusal(double sheets, const Paper& paper);
// "" when the tiled writer can write the sheets of count (pages/sheet_grid.h),
// else why not: TooManySheetsRefusal, or for a count that gave up, "This
// curve runs through the columns of %s sheets more than 2000000 times, too
// often to count its sheets; at most 500 are written: ...".
std::string SheetCountRefusal(const SheetCount& count, const SheetGrid& grid, const Paper& paper);

// Writes the tiled template of the drawing (made in mm) to path, as
// PostScript or PDF: its curve, and its extras drawn on the sheets that show
// their part and all on the assembly page, with the parts and the arc length
// lines; the grid covers them and prints every sheet that holds part of
// them; the station table's pages at the end. Created with its printed
// sheets and the paper's text (PaperText of the grid's paper) and whether
// the assembly page is written, or failed as any file; or
// refused, with nothing written: SheetCountRefusal, or the title font's
// refusal (pages/document_font.h). Every page is of the grid's paper.
FileResult WriteTiledTemplate(const std::string& path, const TemplateDrawing& content,
                              const PageSettings& settings, PlotDialect dialect);
