// What every template page needs besides its curve: the paper, the title, the
// caption switch, the unit the caption shows, the scale factors, the printer
// correction, and how tiled sheets are laid out.
#pragma once

#include <string>

#include "curves/scale.h"
#include "pages/paper.h"
#include "pages/printer_correction.h"

// How the sheets of a tiled template stand: landscape (the paper's long side
// across), upright, or whichever of the two prints fewer sheets (landscape
// on a tie).
enum class SheetOrientation { Landscape, Upright, Fewest };

// The strip neighbouring sheets share, mm, unless the request says otherwise.
constexpr double kDefaultOverlapMm = 10;

struct PageSettings {
  Paper paper;
  std::string title;     // UTF-8, as typed
  bool captionOn = true;
  bool unitIsMm = true;  // the caption shows mm, else inches
  Scale scale;
  PrinterCorrection correction;  // none: the pages are drawn as they always were
  SheetOrientation sheets = SheetOrientation::Landscape;
  double overlapMm = kDefaultOverlapMm;
  // The TrueType font file that prints a title beyond the pages' own
  // encodings; "" for the installed default (fonts/title_font.h).
  std::string titleFontPath;
};
