// The PostScript and PDF templates of a request: the page settings it gives,
// and the one choice every computed kind's template makes between its one-
// or two-page layout and tiled sheets.
#pragma once

#include <string>

#include "curves/curve_shape.h"
#include "output/file_result.h"
#include "pages/curve_template.h"
#include "pages/extras_drawing.h"
#include "pages/extras_template.h"
#include "pages/page_settings.h"
#include "request/curve_request.h"

// The page settings of a request: its paper, title, caption, unit, scale,
// printer correction and sheet layout.
PageSettings PageSettingsOf(const CurveRequest& request);

// The pages of page's one- or two-page layout in the dialect (1 or 2), or 0
// when that layout does not show the whole curve (pages/page_fit.h) and the
// tiled sheets are written instead.
int LayoutPageCount(const CurveTemplate& page, PlotDialect dialect, const Paper& paper);
// The same for the page with the drawing's extras (mm): 0 also when the
// layout does not show every piece of them (pages/extras_drawing.h).
int LayoutPageCount(const CurveTemplate& page, PlotDialect dialect, const Paper& paper,
                    const Drawing& drawing);
// LayoutPageCount of page with the request's drawing of shapeInMm
// (request/template_extras.h), made into *content, or 0 with *refusal
// saying why the file is refused.
int LayoutPageCountFor(const CurveRequest& request, PlotDialect dialect, const CurveTemplate& page,
                       const CurveShape& shapeInMm, TemplateDrawing* content,
                       std::string* refusal);

// Writes request.path in the dialect: page's one- or two-page layout when it
// shows the whole curve and its extras (pages/page_fit.h), else the tiled
// sheets of the drawing of shapeInMm (pages/tiled_template.h); with the
// request's extras and station table, or refused with the drawing's refusal
// and nothing written.
FileResult WriteLayoutOrSheets(const CurveRequest& request, PlotDialect dialect,
                               const CurveTemplate& page, const CurveShape& shapeInMm);
