// What every template page needs besides its curve: the paper, the title, the
// caption switch, the unit the caption shows, and the scale factors.
#pragma once

#include <string>

#include "curves/scale.h"
#include "pages/paper.h"

struct PageSettings {
  PaperSize paper = Letter;
  std::string title;     // UTF-8, as typed
  bool captionOn = true;
  bool unitIsMm = true;  // the caption shows mm, else inches
  Scale scale;
};
