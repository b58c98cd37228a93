// The layers of an SVG drawing (render/svg_writer.h) as a request's SVG file
// holds them, from its parts: the guides' chord and middle vertical, the
// curve (by its arcs where it has them), the offsets, the closed former and
// the marks, each in the form and colour its role's row gives it.
#pragma once

#include <array>
#include <vector>

#include "render/svg_writer.h"

namespace testing_support {

struct SvgParts {
  CurvePoints curve;
  std::vector<BulgeVertex> arcs;  // the curve's, or none
  CurveGuides guides{};
  std::vector<CurvePoints> offsets;
  std::vector<std::vector<BulgeVertex>> offsetArcs;  // each offset's, or none
  CurvePoints former;                                // its last vertex repeating its first
  std::vector<std::array<double, 4>> marks;          // x0, y0, x1, y1
};

inline SvgLine Straight(double x0, double y0, double x1, double y1) {
  SvgLine line;
  line.points.x = {x0, x1};
  line.points.y = {y0, y1};
  line.points.count = 2;
  return line;
}

inline std::vector<SvgLayer> LayersOf(const SvgParts& p) {
  SvgLayer guides{"guides", LayerForm::Segments, false, {}, {}, {}, {}};
  const CurveGuides& g = p.guides;
  guides.lines = {Straight(g.chord[0], g.chord[1], g.chord[2], g.chord[3]),
                  Straight(g.middleX, g.middleY0, g.middleX, g.middleY1)};
  SvgLayer curve{"curve", LayerForm::Path, true, {SvgLine{p.curve, p.arcs, false}}, {}, {}, {}};
  SvgLayer offsets{"offsets", LayerForm::Group, false, {}, {}, {}, {}};
  for (std::size_t i = 0; i < p.offsets.size(); ++i)
    offsets.lines.push_back(
        {p.offsets[i], i < p.offsetArcs.size() ? p.offsetArcs[i] : std::vector<BulgeVertex>(),
         false});
  SvgLayer former{"former", LayerForm::Path, true, {}, {}, {}, {}};
  if (p.former.count > 0) former.lines.push_back({p.former, {}, true});
  SvgLayer marks{"marks", LayerForm::Segments, false, {}, {}, {}, {}};
  for (const auto& m : p.marks) marks.lines.push_back(Straight(m[0], m[1], m[2], m[3]));
  return {guides, curve, offsets, former, marks};
}

}  // namespace testing_support
