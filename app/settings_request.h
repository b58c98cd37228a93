// The window's settings as the request the core is handed.
#pragma once

#include "app/app_state.h"
#include "request/curve_request.h"

// The request of the settings as they stand: kind, sizes in the window's
// unit, percent, scales, paper, format, title, caption, the workshop's DXF
// units, SVG style, sheets' orientation and overlap (in the window's unit),
// the path of fileName in outputFolder (one "/" between them, also after a
// folder that ends in "/"), the file the CSV curve was read from (never
// written over), and for the CSV curve the points read.
CurveRequest RequestOfSettings(const AppState& settings);
