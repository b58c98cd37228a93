// A curve made of circular arcs joined end to end: the exact form of the
// circular, pointed and three-centred arches and of their offsets. Lengths
// in the unit the chain was made in, x to the right, y upward; angles in
// radians, counter-clockwise from the positive x axis.
#pragma once

#include <vector>

// One arc: the points cx + radius·cos(a), cy + radius·sin(a) for a from
// start to start + sweep. A negative sweep runs clockwise.
struct Arc {
  double cx = 0, cy = 0;
  double radius = 0;
  double start = 0;
  double sweep = 0;
};

// Arcs in drawing order; each begins where the one before it ends (within
// rounding), so the chain is one curve from the first arc's start to the last
// arc's end.
struct ArcChain {
  std::vector<Arc> arcs;
};
