// The workshop's worker thread: the newest job wins, the job in hand is
// cancelled by a newer one and its picture never handed out, and the curve
// comes before its extras. Needs no display; built under ThreadSanitizer
// too (make test-tsan).
#include "app/job_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

using std::chrono::milliseconds;

const PreviewBox kBox{0, 0, 600, 400};

// A smooth CSV curve of many points with four offsets: long enough to make
// that a newer job comes while it is in hand.
CurveRequest SlowRequest() {
  auto points = std::make_shared<CurvePoints>();
  const int count = 1000000;
  points->Reserve(count);
  points->count = count;
  for (int i = 0; i < count; ++i) {
    points->x[static_cast<std::size_t>(i)] = i * 0.002;
    points->y[static_cast<std::size_t>(i)] = 300 * std::sin(i * 3e-6);
  }
  CurveRequest request;
  request.kind = CsvCurve;
  request.points = points;
  request.offsets = {5, -5, 10, -10};
  return request;
}

double SpanWidth(const JobPicture& picture) {
  const CurveFrame& span = picture.picture.drawing.span;
  return span.right[0] - span.left[0];
}

TEST(JobWorker, ANewerJobWinsAndTheOlderNeverShows) {
  JobWorker worker;
  worker.Ask(SlowRequest(), kBox);
  // The curve alone first: the slow job's extras are then in hand.
  const SharedPicture first = worker.Take(milliseconds(60000));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->whole);
  EXPECT_GT(CurvePiece(first->picture.drawing).points.count, 900000);
  EXPECT_TRUE(PiecesOf(first->picture.drawing, Role::Offset).empty());
  const std::vector<DrawingPiece>& pieces = first->picture.drawing.pieces;
  ASSERT_EQ(first->screen.size(), pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].role != Role::Curve) continue;
    EXPECT_GT(first->screen[i].count, kBox.w / 2) << "its line merged for the box";
    EXPECT_LT(first->screen[i].count, 4 * kBox.w);
  }
  CurveRequest fast;  // the 200 by 20 mm cycloid
  worker.Ask(fast, kBox);
  SharedPicture newest;
  while (!(newest && newest->whole)) {
    newest = worker.Take(milliseconds(60000));
    ASSERT_TRUE(newest) << "the newer job's picture came";
  }
  EXPECT_TRUE(worker.Settled());
  EXPECT_LT(SpanWidth(*newest), 300) << "the cycloid's, not the CSV curve's 2000 mm";
  EXPECT_EQ(newest->refusal, "");
  for (int i = 0; i < 600 && worker.Cancelled() == 0; ++i)
    std::this_thread::sleep_for(milliseconds(100));
  EXPECT_EQ(worker.Cancelled(), 1) << "the slow job stopped";
  EXPECT_EQ(worker.Made(), 1) << "its whole picture was never made";
  EXPECT_FALSE(worker.Take(milliseconds(300))) << "nothing of the older job comes later";
}

TEST(JobWorker, AJobWithoutExtrasComesWholeWithItsRefusal) {
  JobWorker worker;
  CurveRequest request;
  request.kind = CircularArch;
  request.sizeA = 900;
  request.sizeB = 300;
  request.offsets = {-500};
  worker.Ask(request, kBox);
  // The curve alone may come first, or be passed over by the whole picture
  // when that is made before it is taken.
  SharedPicture whole;
  while (!(whole && whole->whole)) {
    whole = worker.Take(milliseconds(60000));
    ASSERT_TRUE(whole);
  }
  EXPECT_TRUE(whole->picture.drawing.pieces.empty()) << "a refused offset shows nothing";
  EXPECT_EQ(whole->refusal.rfind("Offset -500.00 mm leaves nothing of the curve", 0), 0u)
      << whole->refusal;
  request.offsets.clear();
  worker.Ask(request, kBox);
  const SharedPicture plain = worker.Take(milliseconds(60000));
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->whole) << "nothing to follow the curve";
  EXPECT_EQ(plain->picture.plan.layout, PageLayout::Sheets);
  EXPECT_EQ(worker.Made(), 2);
}

}  // namespace
