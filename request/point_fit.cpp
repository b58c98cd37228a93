#include "request/point_fit.h"

#include <cstddef>
#include <thread>

std::vector<const CurveKindRow*> FitKindRows() {
  std::vector<const CurveKindRow*> rows;
  for (const CurveKindRow* row : KindRows())
    if (row->fit != nullptr) rows.push_back(row);
  return rows;
}

PointFit FitPoints(const CurvePoints& points, const std::vector<const CurveKindRow*>& kinds) {
  PointFit result;
  result.frame = FrameOfPoints(points);
  CurvePoints framed;
  PointsInFrame(result.frame, points, &framed);
  std::vector<const CurveKindRow*> rows;
  for (const CurveKindRow* row : FitKindRows()) {
    bool asked = kinds.empty();
    for (const CurveKindRow* kind : kinds) asked = asked || kind == row;
    if (asked) rows.push_back(row);
  }
  // Each kind on a thread of its own: the fits share nothing but the points.
  std::vector<ArchFit> fits(rows.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < rows.size(); ++k)
    threads.emplace_back([&, k] { fits[k] = FitArch(*rows[k]->fit, result.frame, framed); });
  for (std::thread& thread : threads) thread.join();
  for (int i : RankFits(fits)) {
    const std::size_t k = static_cast<std::size_t>(i);
    result.kinds.push_back(KindFit{rows[k], std::move(fits[k])});
  }
  return result;
}
