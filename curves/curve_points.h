// A sampled curve: two parallel arrays of x and y with a count. Sample buffers
// are kept for the program's life and only ever grow, so a redraw or a file of
// the same size allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

struct CurvePoints {
  std::vector<double> x;
  std::vector<double> y;
  int count = 0;

  // Makes room for `points` points in both arrays; never shrinks them.
  void Reserve(std::size_t points) {
    if (x.size() < points) {
      x.resize(points);
      y.resize(points);
    }
  }
};
