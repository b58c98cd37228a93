// The arch kinds of the kind table fitted to measured points
// (curves/arch_fit.h): what the fit command shows, and what a template of
// the best fit is drawn from.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "curves/arch_fit.h"
#include "curves/curve_points.h"
#include "request/curve_kinds.h"
#include "request/curve_request.h"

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
// every kind the fit tries when it is empty. When kindsFitted is not null,
// it is raised by one as each kind's fit ends, from the thread that fitted
// it, so that another thread can show how far the fit has come.
PointFit FitPoints(const CurvePoints& points, const std::vector<const CurveKindRow*>& kinds,
                   std::atomic<int>* kindsFitted = nullptr);

// Why points read from path cannot be fitted for their count: "fit takes 3
// to 100000 points: 'PATH' holds N" for more than kMostFitPoints; "" when
// they can (fewer than kFewestFitPoints give each kind's own refusal).
std::string PointCountRefusal(const std::string& path, int count);

// Why the kind's fit gives no sizes: its refusal, or "the points lie too far
// apart" for numbers that are not finite; "" when it gives them.
std::string FitRefusal(const KindFit& k);

// A size of a fitted kind by its name ("W", "H", "R", "r1"), in the points'
// unit.
struct NamedSize {
  std::string name;
  double value;
};
// W and H, then the radii the kind's sizes name.
std::vector<NamedSize> FitSizes(const KindFit& k);

// The kind's line of the fit's table, lengths in the points' unit with two
// decimals (mm) or four (inches), the tilt in degrees with two:
// "pointed  W=1240.02 H=979.87 r=1100.00  rms=0.28 max=0.61 point=4  tilt=0.00"
// (the farthest point counted from 1 in file order), or "pointed  cannot be
// fitted: why" (FitRefusal).
std::string FitLine(const KindFit& k, const FitFrame& frame, bool unitIsMm);

// The first kind of the fit (the best) that gives sizes, or null.
const KindFit* BestFit(const PointFit& fit);

// Sets the request's curve to the kind fitted to the points (which FitFrame
// came from, in the request's unit): its kind, its span and rise, 100
// percent, and the points in the arch's frame (levelled, centred) with
// their distances as the request's measured points. k must give sizes.
void SetFittedCurve(const PointFit& fit, const KindFit& k, const CurvePoints& points,
                    CurveRequest* request);
