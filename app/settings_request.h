// The window's settings as the request the core is handed.
#pragma once

#include <string>

#include "app/app_state.h"
#include "request/curve_request.h"

// The folder and the name with one "/" between them, whatever the chooser's
// folder ends with ("out/" as well as "out").
std::string JoinPath(const std::string& folder, const std::string& name);

// The paper of the settings: the named paper, or the sheet or the roll of
// their sides in the window's unit. "" with *paper set, or the sides'
// refusal (pages/paper.h SheetPaper, RollPaper) with *paper the named paper.
std::string PaperOfSettings(const AppState& settings, Paper* paper);

// The request of the settings as they stand: kind, sizes in the window's
// unit, percent, scales, paper (PaperOfSettings), format, title, caption, the workshop's DXF
// units, SVG style, sheets' orientation, overlap (in the window's unit) and
// printer correction, the path of fileName in outputFolder (JoinPath), the
// file the CSV curve was read from (never written over), and for the CSV
// curve the points read.
CurveRequest RequestOfSettings(const AppState& settings);
