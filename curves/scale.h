// The two scale factors applied to every point of a curve: x is multiplied by
// `width`, y by `height`.
#pragma once

struct Scale {
  double width = 1.0;
  double height = 1.0;
};
