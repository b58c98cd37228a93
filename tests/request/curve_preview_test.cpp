// The kept fit of the preview: taken again while what the fit reads stays the
// same, fitted again as soon as any of it changes.
#include "request/curve_preview.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kBoxX = 110, kBoxY = 5, kBoxW = 280, kBoxH = 105;

std::shared_ptr<CurvePoints> TwoPoints(double y0, double y1) {
  auto points = std::make_shared<CurvePoints>();
  points->x = {0, 10};
  points->y = {y0, y1};
  points->count = 2;
  return points;
}

CurveRequest CsvRequest(const std::shared_ptr<CurvePoints>& points) {
  CurveRequest request;
  request.kind = CsvCurve;
  request.percent = 100;
  request.points = points;
  return request;
}

// The screen y of the first point: the lower margin when the curve rises.
double FirstY(const CurvePoints& screen) { return screen.count > 0 ? screen.y[0] : -1; }

TEST(CachedPreview, ACsvFitIsKeptUntilItsPointsOrTheBoxChange) {
  const auto points = TwoPoints(0, 5);
  CurveRequest request = CsvRequest(points);
  PreviewCache cache;
  const double bottom = kBoxY + kBoxH - 5, top = kBoxY + 5;
  ASSERT_EQ(FirstY(CachedPreview(request, 1, kBoxX, kBoxY, kBoxW, kBoxH, &cache)), bottom);
  // Changed in place under the same version: the kept fit shows.
  points->y = {5, 0};
  const struct {
    const char* what;
    double scaleWidth, sizeA;
    unsigned long version;
    int bw;
    double firstY;
  } cases[] = {
      {"the same request", 1, 0, 1, kBoxW, bottom},
      {"another scale and size: not read by the fit", 0.5, 30, 1, kBoxW, bottom},
      {"a new version of the points", 1, 0, 2, kBoxW, top},
      {"another box", 1, 0, 2, kBoxW - 40, top},
  };
  for (const auto& c : cases) {
    request.scale.width = c.scaleWidth;
    request.sizeA = c.sizeA;
    EXPECT_EQ(FirstY(CachedPreview(request, c.version, kBoxX, kBoxY, c.bw, kBoxH, &cache)),
              c.firstY)
        << c.what;
  }
  // Other points of the same shape under the same version: a refit.
  request.points = TwoPoints(0, 5);
  EXPECT_EQ(FirstY(CachedPreview(request, 2, kBoxX, kBoxY, kBoxW, kBoxH, &cache)), bottom);
}

TEST(CachedPreview, TheRangeCheckIsMadeOnEveryCall) {
  CurveRequest request = CsvRequest(TwoPoints(0, 5));
  PreviewCache cache;
  EXPECT_EQ(CachedPreview(request, 0, kBoxX, kBoxY, kBoxW, kBoxH, &cache).count, 2);
  request.scale.height = 2.5;
  EXPECT_EQ(CachedPreview(request, 0, kBoxX, kBoxY, kBoxW, kBoxH, &cache).count, 0);
  request.scale.height = 1;
  EXPECT_EQ(CachedPreview(request, 0, kBoxX, kBoxY, kBoxW, kBoxH, &cache).count, 2);
}

// A computed curve's fit reads its sizes, percent and scale factors.
TEST(CachedPreview, AComputedCurveIsFittedAgainForEachOfItsValues) {
  CurveRequest request;
  PreviewCache cache;
  CurvePoints alone;
  const double start = CachedPreview(request, 0, 0, 0, kBoxW, kBoxH, &cache).y[70];
  const struct {
    const char* what;
    void (*change)(CurveRequest&);
  } cases[] = {
      {"height", [](CurveRequest& r) { r.sizeB = 10; }},
      {"percent", [](CurveRequest& r) { r.percent = 200; }},
      {"scale height", [](CurveRequest& r) { r.scale.height = 0.5; }},
      {"kind", [](CurveRequest& r) { r.kind = Catenary; }},
  };
  for (const auto& c : cases) {
    CurveRequest changed = request;
    c.change(changed);
    const CurvePoints& kept = CachedPreview(changed, 0, 0, 0, kBoxW, kBoxH, &cache);
    ASSERT_EQ(kept.count, 141) << c.what;
    EXPECT_NE(kept.y[70], start) << c.what;
    EXPECT_EQ(kept.y[70], FitPreview(changed, 0, 0, kBoxW, kBoxH, &alone).y[70]) << c.what;
  }
}

}  // namespace
