// What a request asks of a drawing file beyond its drawing: each format's own
// options, read by its writer alone (formats/).
#pragma once

struct FileOptions {
  // The texts show the caption line.
  bool captionOn = true;
  // A DXF states its unit in its header ($INSUNITS); without, its bytes are
  // as they have always been.
  bool dxfUnits = false;
  // The SVG's look: plain, or laser (cut lines red, score lines blue).
  bool svgLaser = false;
};
