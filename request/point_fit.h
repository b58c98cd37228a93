// The arch kinds of the kind table fitted to measured points
// (curves/arch_fit.h): what the fit command shows, and what a template of
// the best fit is drawn from.
#pragma once

#include <vector>

#include "curves/arch_fit.h"
#include "curves/curve_points.h"
#include "request/curve_kinds.h"

// Most points a fit takes: enough for a traced outline, few enough to be
// fitted in well under two seconds.
constexpr int kMostFitPoints = 100000;

// One kind fitted: its row, and its fit in the frame of the points.
struct KindFit {
  const CurveKindRow* kind;
  ArchFit fit;
};

// The fit of the points: their frame (span, tilt and the middle of the
// springing line) and the kinds, best first (RankFits).
struct PointFit {
  FitFrame frame;
  std::vector<KindFit> kinds;
};

// The rows the fit tries, in the table's order.
std::vector<const CurveKindRow*> FitKindRows();

// The kinds fitted to the points (in their own unit): those of `kinds`, or
// every kind the fit tries when it is empty.
PointFit FitPoints(const CurvePoints& points, const std::vector<const CurveKindRow*>& kinds);
