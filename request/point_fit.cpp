/*
 * Fits the arch kinds to measured points and turns the results into sizes, a table line or a
 * request. FitPoints moves the points into their own frame, fits each chosen kind there on a
 * separate thread and ranks the results. FitRefusal tells whether a fit's numbers can be used, and
 * both FitLine and BestFit rely on it. SetFittedCurve needs the same points the fit was made from,
 * because it pairs them with the fit's distances by index.
 */
#include "request/point_fit.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <thread>

#include "output/file_text.h"

std::vector<const CurveKindRow*> FitKindRows() {
  std::vector<const CurveKindRow*> rows;
  for (const CurveKindRow* row : KindRows())
    if (row->fit != nullptr) rows.push_back(row);
  return rows;
}

PointFit FitPoints(const CurvePoints& points, const std::vector<const CurveKindRow*>& kinds,
                   std::atomic<int>* kindsFitted) {
  PointFit result;
  result.frame = FrameOfPoints(points);
  CurvePoints framed;
  PointsInFrame(result.frame, points, &framed);
  std::vector<const CurveKindRow*> rows;
  for (const CurveKindRow* row : FitKindRows()) {
    // Kinds are matched by address, so they must point at the table's own rows. One that
    // FitKindRows leaves out is dropped, and one listed twice is fitted once.
    bool asked = kinds.empty();
    for (const CurveKindRow* kind : kinds) asked = asked || kind == row;
    if (asked) rows.push_back(row);
  }
  // Each kind on a thread of its own: the fits share nothing but the points.
  std::vector<ArchFit> fits(rows.size());
  // fits has its full size before a thread starts, so each thread writes its own element without a
  // lock. k is captured by value because the loop goes on changing it.
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < rows.size(); ++k)
    threads.emplace_back([&, k] {
      fits[k] = FitArch(*rows[k]->fit, result.frame, framed);
      if (kindsFitted != nullptr) kindsFitted->fetch_add(1);
    });
  // The ranking reads fits, so every thread must have ended first.
  for (std::thread& thread : threads) thread.join();
  for (int i : RankFits(fits)) {
    const std::size_t k = static_cast<std::size_t>(i);
    result.kinds.push_back(KindFit{rows[k], std::move(fits[k])});
  }
  return result;
}

std::string PointCountRefusal(const std::string& path, int count) {
  if (count <= kMostFitPoints) return std::string();
  return FormatText("fit takes %d to %d points: '%s' holds %d", kFewestFitPoints, kMostFitPoints,
                    path.c_str(), count);
}

std::vector<NamedSize> FitSizes(const KindFit& k) {
  std::vector<NamedSize> sizes = {{"W", k.fit.W}, {"H", k.fit.H}};
  if (k.kind->fit->radii != nullptr)
    for (const NamedRadius& radius : k.kind->fit->radii(k.fit.W, k.fit.H))
      sizes.push_back({radius.name, radius.radius});
  return sizes;
}

std::string FitRefusal(const KindFit& k) {
  if (!k.fit.refusal.empty()) return k.fit.refusal;
  // A fit without a refusal can still hold infinite or NaN numbers, so the errors and every size,
  // radii included, are checked.
  bool finite = std::isfinite(k.fit.rms) && std::isfinite(k.fit.max);
  for (const NamedSize& size : FitSizes(k)) finite = finite && std::isfinite(size.value);
  return finite ? std::string() : "the points lie too far apart";
}

std::string FitLine(const KindFit& k, const FitFrame& frame, bool unitIsMm) {
  const std::string why = FitRefusal(k);
  if (!why.empty()) return FormatText("%s  cannot be fitted: %s", k.kind->word, why.c_str());
  const int decimals = unitIsMm ? 2 : 4;
  std::string line = k.kind->word;
  const char* gap = "  ";
  for (const NamedSize& size : FitSizes(k)) {
    line += FormatText("%s%s=%.*f", gap, size.name.c_str(), decimals, size.value);
    gap = " ";
  }
  // farthest counts from 0, so index 3 is shown as point=4.
  return line + FormatText("  rms=%.*f max=%.*f point=%d  tilt=%.2f", decimals, k.fit.rms,
                           decimals, k.fit.max, k.fit.farthest + 1, frame.tilt);
}

const KindFit* BestFit(const PointFit& fit) {
  for (const KindFit& k : fit.kinds)
    if (FitRefusal(k).empty()) return &k;
  return nullptr;
}

void SetFittedCurve(const PointFit& fit, const KindFit& k, const CurvePoints& points,
                    CurveRequest* request) {
  request->kind = k.kind->kind;
  request->sizeA = k.fit.W;
  request->sizeB = k.fit.H;
  // The cycloid is fitted at its full arch, from foot to foot.
  request->percent = 100;
  CurvePoints framed;
  PointsInFrame(fit.frame, points, &framed);
  auto measured = std::make_shared<std::vector<MeasuredPoint>>();
  // Stops at the shorter of the two lists, so no distance is read past the end.
  for (int i = 0; i < framed.count && static_cast<std::size_t>(i) < k.fit.distances.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    measured->push_back({framed.x[at], framed.y[at], k.fit.distances[at]});
  }
  request->measured = std::move(measured);
}
