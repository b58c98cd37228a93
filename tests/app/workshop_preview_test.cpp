// The workshop preview's picture: what is drawn beside the curve comes with
// it, and a request whose extras are refused shows nothing, as Create Curve
// writes nothing for it. Drawn for real into an offscreen pixmap (run under
// Xvfb): each line's merged pixel runs give the pixels of every segment, and
// a redraw of a kept picture allocates nothing.
#include "app/workshop_preview.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/preview.h"

// Xlib's macros, reached through fl_draw.H, clash with gtest's names: last.
#include <FL/fl_draw.H>

namespace {

// Every allocation of this program, counted while `counting` is set.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// The counting new takes its memory from malloc, so its delete frees it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (counting.load()) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

CurveRequest Arch() {
  CurveRequest request;
  request.kind = CircularArch;
  request.sizeA = 900;
  request.sizeB = 300;
  return request;
}

TEST(WorkshopPreview, PictureHoldsOffsetsFormerAndMarks) {
  CurveRequest request = Arch();
  request.offsets = {40, -20};
  request.formerBase = 60;
  request.divisions = 5;
  const PreviewPicture picture = PictureOf(request);
  ASSERT_FALSE(picture.drawing.pieces.empty());
  EXPECT_GT(CurvePiece(picture.drawing).points.count, 1);
  ASSERT_EQ(PiecesOf(picture.drawing, Role::Offset).size(), 2u);
  ASSERT_EQ(PiecesOf(picture.drawing, Role::Former).size(), 1u);
  EXPECT_GT(PiecesOf(picture.drawing, Role::Former)[0]->points.count, 4);
  EXPECT_EQ(PiecesOf(picture.drawing, Role::Mark).size(), 4u);
}

TEST(WorkshopPreview, RefusedExtrasShowNothing) {
  CurveRequest request = Arch();
  request.offsets = {-500};
  EXPECT_TRUE(PictureOf(request).drawing.pieces.empty());
}

constexpr int kW = 700, kH = 460;

// The preview with its drawing in reach.
struct Preview : WorkshopPreview {
  Preview() : WorkshopPreview(0, 0, kW, kH) {}
  void DrawNow() { draw(); }
};

using Pixels = std::vector<unsigned char>;

// What draw() paints on white, read back.
Pixels Painted(const std::function<void()>& draw) {
  fl_open_display();
  Pixels rgb(3 * kW * kH);
  const Fl_Offscreen offscreen = fl_create_offscreen(kW, kH);
  fl_begin_offscreen(offscreen);
  fl_color(FL_WHITE);
  fl_rectf(0, 0, kW, kH);
  draw();
  fl_read_image(rgb.data(), 0, 0, kW, kH);
  fl_end_offscreen();
  fl_delete_offscreen(offscreen);
  return rgb;
}

bool Black(const Pixels& rgb, int x, int y) {
  const unsigned char* p = &rgb[static_cast<std::size_t>(3 * (y * kW + x))];
  return p[0] < 40 && p[1] < 40 && p[2] < 40;
}

SharedPicture WholeOf(const CurveRequest& request) {
  return std::make_shared<const JobPicture>(WholePicture(request, PreviewBox{0, 0, kW, kH}));
}

// A CSV curve of many points in a few hundred pixel columns, with no sheets.
CurveRequest DenseCurve(int count, double (*y)(int)) {
  auto points = std::make_shared<CurvePoints>();
  points->Reserve(static_cast<std::size_t>(count));
  points->count = count;
  for (int i = 0; i < count; ++i) {
    points->x[static_cast<std::size_t>(i)] = i * (2000.0 / count);
    points->y[static_cast<std::size_t>(i)] = y(i);
  }
  CurveRequest request;
  request.kind = CsvCurve;
  request.format = Dxf;
  request.points = points;
  return request;
}

// The curve's every segment, fitted by the preview's own mapping, drawn as
// the preview draws its curve, clipped as it clips.
void DrawEverySegment(const Preview& preview) {
  const CurvePoints& curve = CurvePiece(preview.picture().drawing).points;
  const PreviewFit fit = preview.Mapping().Fit();
  std::vector<double> xs, ys;
  for (int i = 0; i < curve.count; ++i) {
    xs.push_back(FitX(fit, curve.x[static_cast<std::size_t>(i)]));
    ys.push_back(FitY(fit, curve.y[static_cast<std::size_t>(i)]));
  }
  fl_push_clip(2, 2, kW - 4, kH - 4);
  fl_color(FL_BLACK);
  fl_line_style(FL_SOLID, 2);
  DrawPolyline(curve.count, xs.data(), ys.data());
  fl_line_style(FL_SOLID, 0);
  fl_pop_clip();
}

// On the box's frame, near a span's end (its red cross is drawn over the
// curve), in the legend or at the scale bar, where the preview draws more
// than lines.
bool BesideTheLines(const Preview& preview, int x, int y) {
  if (x < 3 || y < 3 || x >= kW - 3 || y >= kH - 3) return true;
  const PreviewMapping m = preview.Mapping();
  const CurveFrame& span = preview.picture().drawing.span;
  for (const double* end : {span.left, span.right})
    if (std::fabs(x - m.X(end[0])) < 8 && std::fabs(y - m.Y(end[1])) < 8) return true;
  return (x > kW - 160 && y < 120) || (x < kW / 2 && y > kH - 30);
}

TEST(WorkshopPreview, MergedRunsDrawThePixelsOfEverySegment) {
  struct Case {
    const char* what;
    int count;
    double (*y)(int);
  };
  const Case cases[] = {
      {"a rippled wave of a million points", 1000000,
       [](int i) { return 300 * std::sin(i * 6e-6) + 3 * std::sin(i * 0.37); }},
      {"a zigzag of 200k points", 200000, [](int i) { return (i % 2) * 40.0 + i * 0.002; }},
      {"a smooth arc of 5,000 points", 5000,
       [](int i) { return 800 * std::sin(i * 3.14159 / 5000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Preview preview;
    preview.Show(WholeOf(DenseCurve(c.count, c.y)));
    ASSERT_GT(CurvePiece(preview.picture().drawing).points.count, c.count / 2);
    const Pixels merged = Painted([&] { preview.DrawNow(); });
    // Every segment drawn over the merged picture adds no pixel...
    const Pixels over = Painted([&] {
      preview.DrawNow();
      DrawEverySegment(preview);
    });
    // ...and the merged picture's curve has no pixel that every segment
    // alone lacks.
    const Pixels every = Painted([&] { DrawEverySegment(preview); });
    int missing = 0, extra = 0, curve = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (BesideTheLines(preview, x, y)) continue;
        curve += Black(merged, x, y);
        missing += Black(over, x, y) && !Black(merged, x, y);
        extra += Black(merged, x, y) && !Black(every, x, y);
      }
    }
    EXPECT_GT(curve, 500) << "the curve is drawn";
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(extra, 0);
  }
}

TEST(WorkshopPreview, ARedrawOfAKeptPictureAllocatesNothing) {
  CurveRequest request = Arch();
  request.sizeA = 4000;
  request.sizeB = 1500;
  request.paper = A4;
  request.offsets = {40, -20, 80, -60};
  request.formerBase = 100;
  request.divisions = 99;
  Preview preview;
  preview.Show(WholeOf(request));
  ASSERT_GT(preview.picture().plan.count.sheets, 20u) << "a grid of sheets";
  long first = 0, again = 0;
  Painted([&] {
    counting = true;
    preview.DrawNow();
    counting = false;
    first = allocations.exchange(0);
    counting = true;
    preview.DrawNow();
    counting = false;
    again = allocations.exchange(0);
  });
  EXPECT_GT(first, 0) << "the first redraw fits the lines, which the test must see";
  EXPECT_EQ(again, 0);
  // Another box fits them again.
  preview.size(kW - 100, kH - 50);
  Painted([&] {
    counting = true;
    preview.DrawNow();
    counting = false;
  });
  EXPECT_GT(allocations.exchange(0), 0);
}

}  // namespace
