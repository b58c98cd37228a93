// The title font of a template document: the texts that show the title (its
// pages' title lines and the tables'), and the embedded font they
// need where the dialect's own encoding cannot print them.
#pragma once

#include <string>
#include <vector>

#include "fonts/title_font.h"
#include "pages/page_settings.h"
#include "pages/station_pages.h"
#include "render/plot_stream.h"

// The font of a document in `dialect` with these settings and tables:
// none (a null font and no refusal) when every text that shows the title
// prints in the dialect's own encoding (MacRoman in PDF, Latin-1 in
// PostScript); else the subset of the settings' font file for those texts,
// or the refusal of the document (fonts/title_font.h LoadTitleFont, and in
// PostScript "the title shows more than 255 different characters").
TitleFontLoad DocumentTitleFont(PlotDialect dialect, const PageSettings& settings,
                                const std::vector<StationSheet>& tables);
