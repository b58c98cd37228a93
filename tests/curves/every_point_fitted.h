// The CSV curve's fit with no column merged: every point through the fit's
// own mapping, for the tests that hold the merged polyline to it.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "curves/curve_points.h"
#include "curves/preview_fit.h"

namespace testing_support {

// The frame of the points that are numbers, fitted into the box; count 0
// where FitCsvCurvePreview draws nothing.
inline CurvePoints EveryPointFitted(const CurvePoints& points, int bx, int by, int bw, int bh) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  PreviewFrame frame{kInf, -kInf, kInf, -kInf};
  for (int i = 0; i < points.count; ++i) {
    if (!std::isnan(points.x[i])) frame.xmin = std::min(frame.xmin, points.x[i]);
    if (!std::isnan(points.x[i])) frame.xmax = std::max(frame.xmax, points.x[i]);
    if (!std::isnan(points.y[i])) frame.ymin = std::min(frame.ymin, points.y[i]);
    if (!std::isnan(points.y[i])) frame.ymax = std::max(frame.ymax, points.y[i]);
  }
  CurvePoints fitted;
  PreviewFit fit;
  if (points.count < 2 || !FitFrameToBox(frame, bx, by, bw, bh, &fit)) return fitted;
  fitted.Reserve(static_cast<std::size_t>(points.count));
  fitted.count = points.count;
  for (int i = 0; i < points.count; ++i) {
    fitted.x[i] = FitX(fit, points.x[i]);
    fitted.y[i] = FitY(fit, points.y[i]);
  }
  return fitted;
}

}  // namespace testing_support
