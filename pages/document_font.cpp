#include "pages/document_font.h"

#include "output/file_text.h"
#include "render/embedded_font.h"
#include "render/pdf_text.h"
#include "render/ps_string.h"

TitleFontLoad DocumentTitleFont(PlotDialect dialect, const PageSettings& settings,
                                const StationSheet& stations) {
  std::vector<std::string> texts = {settings.title};
  for (const std::string& line : StationTitleLines(stations, settings.paper)) texts.push_back(line);
  std::vector<std::string> needing;
  for (const std::string& text : texts)
    if (!(dialect == PsDialect ? Latin1Prints(text) : MacRomanPrints(text))) needing.push_back(text);
  if (needing.empty()) return TitleFontLoad();
  TitleFontLoad load = LoadTitleFont(settings.titleFontPath, needing);
  if (load.font != nullptr && dialect == PsDialect && load.font->shown.size() > kMostPsTitleGlyphs)
    return TitleFontLoad{nullptr, FormatText("the title shows more than %zu different characters",
                                             kMostPsTitleGlyphs)};
  return load;
}
