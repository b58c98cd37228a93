/*
 * Finds the font a document's titles need, loading one only when the dialect's own encoding cannot
 * print some title line.
 */
#include "pages/document_font.h"

#include <cstddef>

#include "output/file_text.h"

TitleFontLoad DocumentTitleFont(PlotDialect dialect, const PageSettings& settings,
                                const std::vector<StationSheet>& tables) {
  std::vector<std::string> texts = {settings.title};
  for (const std::string& line : TableTitleLines(tables, settings.paper)) texts.push_back(line);
  std::vector<std::string> needing;
  for (const std::string& text : texts)
    if (!OwnEncodingPrints(dialect, text)) needing.push_back(text);
  // Neither font nor refusal: WriteCsvCurvePDF then carries on with a null font.
  if (needing.empty()) return TitleFontLoad();
  TitleFontLoad load = LoadTitleFont(settings.titleFontPath, needing);
  const std::size_t most = MostTitleFontGlyphs(dialect);
  // Exactly most glyphs still pass; beyond that the loaded font is dropped and the refusal stops
  // the document before writing starts.
  if (load.font != nullptr && load.font->shown.size() > most)
    return TitleFontLoad{nullptr,
                         FormatText("the title shows more than %zu different characters", most)};
  return load;
}
