// Draws the preview box for real, into an offscreen pixmap (run under Xvfb),
// and measures the curve on the pixels read back.
#include "app/preview.h"

// Before FLTK's X11 header, whose macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <functional>
#include <random>
#include <limits>
#include <ostream>
#include <vector>

#include "app/app_state.h"
#include "app/csv_curve.h"
#include "app/settings_request.h"
#include "curves/preview_fit.h"
#include "request/request_drawing.h"
#include "tests/curves/every_point_fitted.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The main window's preview box, placed inside a white surround so that
// anything drawn outside the box shows.
constexpr int kBoxX = 10, kBoxY = 7, kBoxW = 280, kBoxH = 105;
constexpr int kPictureW = kBoxX + kBoxW + 10, kPictureH = kBoxY + kBoxH + 10;

struct Rgb {
  unsigned char r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Pixels of the dark (curve) pixels, relative to the box's top left corner.
struct Extent {
  int left = kPictureW, right = -1, top = kPictureH, bottom = -1;
  bool Empty() const { return right < 0; }
};

std::ostream& operator<<(std::ostream& out, const Extent& e) {
  return out << "x " << e.left << ".." << e.right << ", y " << e.top << ".." << e.bottom;
}

// Each side of a drawing's extent as expected.
void ExpectExtent(const Extent& got, const Extent& expected) {
  EXPECT_EQ(got.left, expected.left) << got;
  EXPECT_EQ(got.right, expected.right) << got;
  EXPECT_EQ(got.top, expected.top) << got;
  EXPECT_EQ(got.bottom, expected.bottom) << got;
}

class Picture {
 public:
  Rgb At(int x, int y) const {
    const unsigned char* p = &rgb_[3 * (y * kPictureW + x)];
    return {p[0], p[1], p[2]};
  }
  // Box-relative coordinates.
  bool Dark(int x, int y) const {
    const Rgb c = At(x + kBoxX, y + kBoxY);
    return c.r < 100 && c.g < 100 && c.b < 100;
  }
  Extent DarkExtent() const {
    Extent e;
    for (int y = 0; y < kBoxH; ++y) {
      for (int x = 0; x < kBoxW; ++x) {
        if (!Dark(x, y)) continue;
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
    }
    return e;
  }
  // The box holds only the background and the curve, and nothing was drawn
  // outside it.
  void ExpectCleanBox() const {
    int stray = 0;
    for (int y = 0; y < kPictureH; ++y) {
      for (int x = 0; x < kPictureW; ++x) {
        const bool inBox = x >= kBoxX && x < kBoxX + kBoxW && y >= kBoxY && y < kBoxY + kBoxH;
        if (inBox ? !(At(x, y) == background_ || Dark(x - kBoxX, y - kBoxY))
                  : !(At(x, y) == white_)) {
          ++stray;
        }
      }
    }
    EXPECT_EQ(stray, 0);
  }

  std::vector<unsigned char> rgb_ = std::vector<unsigned char>(3 * kPictureW * kPictureH);
  Rgb background_{}, white_{};
};

// Draws the picture with draw() into the white surround.
Picture DrawPicture(const std::function<void()>& draw) {
  fl_open_display();
  Picture picture;
  const Fl_Offscreen offscreen = fl_create_offscreen(kPictureW, kPictureH + 1);
  fl_begin_offscreen(offscreen);
  fl_color(FL_WHITE);
  fl_rectf(0, 0, kPictureW, kPictureH + 1);
  draw();
  // Reference pixels below the picture, for the colours as the display gives them.
  fl_color(FL_BACKGROUND_COLOR);
  fl_point(0, kPictureH);
  unsigned char reference[6];
  fl_read_image(picture.rgb_.data(), 0, 0, kPictureW, kPictureH);
  fl_read_image(reference, 0, kPictureH, 2, 1);
  fl_end_offscreen();
  fl_delete_offscreen(offscreen);
  picture.background_ = {reference[0], reference[1], reference[2]};
  picture.white_ = {reference[3], reference[4], reference[5]};
  return picture;
}

// The preview of appState, drawn through the box draw function.
Picture DrawPreview() {
  return DrawPicture([] { DrawPreviewBox(kBoxX, kBoxY, kBoxW, kBoxH, FL_RED); });
}

struct Settings {
  CurveKind kind;
  double sizeA, sizeB;
  int percent;
  double scaleWidth = 1, scaleHeight = 1;
};

void Apply(const Settings& s) {
  appState.curveKind = s.kind;
  appState.sizeA = s.sizeA;
  appState.sizeB = s.sizeB;
  appState.percent = s.percent;
  appState.scaleWidth = s.scaleWidth;
  appState.scaleHeight = s.scaleHeight;
}

// The fit of the settings' computed curve drawn as the box would draw it,
// whether or not its values lie within their fields' ranges: the fitting of
// the curves' layer alone.
Picture DrawFitOf(const Settings& s) {
  return DrawPicture([&s] {
    fl_color(FL_BACKGROUND_COLOR);
    fl_rectf(kBoxX, kBoxY, kBoxW, kBoxH);
    fl_color(FL_BLACK);
    const double p = s.percent / 100.0;
    const Scale scale{s.scaleWidth, s.scaleHeight};
    CurvePoints screen;
    const CurvePoints& fit =
        s.kind == Cycloid
            ? FitCycloidPreview(s.sizeA, s.sizeB, p, scale, kBoxX, kBoxY, kBoxW, kBoxH, &screen)
            : FitCatenaryPreview(s.sizeA, s.sizeB, p, scale, kBoxX, kBoxY, kBoxW, kBoxH, &screen);
    DrawPolyline(fit.count, fit.x.data(), fit.y.data());
  });
}

// Sets the CSV curve to the given points.
void SetCsvCurve(const std::vector<std::pair<double, double>>& points) {
  csvPoints.Reserve(points.size());
  csvPoints.count = static_cast<int>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    csvPoints.x[i] = points[i].first;
    csvPoints.y[i] = points[i].second;
  }
  ++csvPointsVersion;
}

// The workshop's extras in the settings, mm.
void ApplyExtras(double offset, double formerBase, int divisions) {
  appState.offsets[0] = offset;
  appState.formerBase = formerBase;
  appState.divisions = divisions;
}

class PreviewTest : public testing::Test {
 protected:
  void TearDown() override {
    ApplyExtras(0, 0, 0);
    Apply({Cycloid, 200, 20, DefaultPercent()});
    csvPoints.count = 0;
    ++csvPointsVersion;
  }
};

// Lower margin: box-relative row of a curve point at the frame's bottom.
constexpr int kBase = kBoxH - 5;

// Each case as the window draws it; a case with a value outside its field's
// range leaves the box clear in the window, and its fit is then checked as
// the curves' layer draws it.
TEST_F(PreviewTest, CurvesAreFittedIntoTheBox) {
  struct Case {
    const char* what;
    Settings settings;
    Extent expected;
    bool inRange = true;
  };
  const Case cases[] = {
      // k = 270 / 200 = 1.35: the arch fills the usable width, its top 27 px up.
      {"cycloid 200 x 20 at 100 %", {Cycloid, 200, 20, 100}, {5, 275, kBase - 27, kBase}},
      // Frame -110.46 ... 110.46: k = 1.2222, top 24.4 px up, ends 1.3 px up;
      // the feet fall between two samples, so the lowest drawn row is 1 up.
      {"cycloid at the start values, 115 %", {Cycloid, 200, 20, 115},
       {5, 275, kBase - 25, kBase - 1}},
      // Frame 230 wide: k = 1.1739, the span of 234.8 px starts 17.6 px in.
      {"catenary 200 x 20 at 115 %", {Catenary, 200, 20, 115},
       {5 + 17, 5 + 252, kBase - 24, kBase}},
      {"catenary at 100 % fills the width", {Catenary, 200, 20, 100}, {5, 275, kBase - 27, kBase}},
      // t from -1.5708 to 1.5708: (-60, 10) ... (60, 10) in the frame of the
      // whole arch; the right end, 216 px in, lies a hair left of it.
      {"cycloid at 50 %", {Cycloid, 200, 20, 50}, {5 + 54, 5 + 215, kBase - 27, kBase - 14}, false},
      {"cycloid at 200 % fills the width", {Cycloid, 200, 20, 200}, {5, 275, kBase - 14, kBase}},
      // ky = 95 / 20 < kx: centred, the spare 175 px split 87 left, 88 right.
      {"deep catenary 20 x 20 is centred", {Catenary, 20, 20, 100},
       {5 + 87, 5 + 87 + 95, 5, kBase}},
      {"scale width 2 halves the arch's height", {Cycloid, 200, 20, 100, 2, 1},
       {5, 275, kBase - 14, kBase}},
      {"flat cycloid is a line on the lower margin", {Cycloid, 200, 0, 100},
       {5, 275, kBase, kBase}, false},
      // 0.0135 px high: the top, 99.99 px down, truncates into the row above.
      {"nearly flat cycloid, the lowest height", {Cycloid, 200, 0.01, 100},
       {5, 275, kBase - 1, kBase}},
      {"catenary of depth 0 is a line on the lower margin", {Catenary, 200, 0, 100},
       {5, 275, kBase, kBase}, false},
      // No width: the height scale applies, centred as an upright line.
      {"scale width 0", {Cycloid, 200, 20, 100, 0, 1}, {5 + 135, 5 + 135, 5, kBase}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.settings);
    const Picture window = DrawPreview();
    window.ExpectCleanBox();
    if (!c.inRange) {
      EXPECT_TRUE(window.DarkExtent().Empty()) << "drawn out of range";
    }
    const Picture picture = c.inRange ? window : DrawFitOf(c.settings);
    picture.ExpectCleanBox();
    ExpectExtent(picture.DarkExtent(), c.expected);
  }
}

// A value outside its field's range draws nothing, just beyond each bound,
// in both units; the bounds themselves draw.
TEST_F(PreviewTest, ValuesOutsideTheirRangeDrawNothing) {
  struct Case {
    const char* what;
    Settings settings;
    int unitIsMm;
    bool drawn;
  };
  const Case cases[] = {
      {"width 1 mm", {Cycloid, 1, 1, 100}, 1, true},
      {"width 0.99 mm", {Cycloid, 0.99, 1, 100}, 1, false},
      {"length 10000 mm", {Catenary, 10000, 20, 100}, 1, true},
      {"length 10000.01 mm", {Catenary, 10000.01, 20, 100}, 1, false},
      {"depth 0.009 mm", {Catenary, 200, 0.009, 100}, 1, false},
      {"percent 1000", {Cycloid, 200, 20, 1000}, 1, true},
      {"percent 1001", {Cycloid, 200, 20, 1001}, 1, false},
      {"percent 99", {Catenary, 200, 20, 99}, 1, false},
      {"scale width 0.1", {Cycloid, 200, 20, 100, 0.1, 1}, 1, true},
      {"scale height 2.01", {Cycloid, 200, 20, 100, 1, 2.01}, 1, false},
      {"width 393.7 in", {Cycloid, 393.7, 20, 100}, 0, true},
      {"width 393.71 in", {Cycloid, 393.71, 20, 100}, 0, false},
      {"width 0.039 in", {Cycloid, 0.039, 0.03, 100}, 0, false},
      {"height 0.03 in", {Cycloid, 7.87, 0.03, 100}, 0, true},
      {"height 0.029 in", {Cycloid, 7.87, 0.029, 100}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.settings);
    appState.unitIsMm = c.unitIsMm;
    const Picture picture = DrawPreview();
    appState.unitIsMm = 1;
    picture.ExpectCleanBox();
    EXPECT_EQ(picture.DarkExtent().Empty(), !c.drawn) << picture.DarkExtent();
  }
}

// The fit of the curves' layer: the window draws nothing below 100 %.
TEST_F(PreviewTest, HalfPercentArchIsThatPartOfTheWholeArch) {
  const Picture whole = DrawFitOf({Cycloid, 200, 20, 100});
  const Picture part = DrawFitOf({Cycloid, 200, 20, 50});
  int partPixels = 0, wholePixels = 0, offArch = 0;
  for (int y = 0; y < kBoxH; ++y) {
    for (int x = 0; x < kBoxW; ++x) {
      wholePixels += whole.Dark(x, y);
      if (!part.Dark(x, y)) continue;
      ++partPixels;
      // The two samplings differ by less than a pixel.
      bool nearWhole = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) nearWhole |= whole.Dark(x + dx, y + dy);
      }
      offArch += !nearWhole;
    }
  }
  EXPECT_EQ(offArch, 0);
  EXPECT_GT(partPixels, wholePixels / 3);
  EXPECT_LT(partPixels, wholePixels * 2 / 3);
}

TEST_F(PreviewTest, UndefinedFitsLeaveTheBoxClear) {
  struct Case {
    const char* what;
    Settings settings;
  };
  const Case cases[] = {
      {"cycloid of sizes 0", {Cycloid, 0, 0, 100}},
      {"catenary of sizes 0", {Catenary, 0, 0, 100}},
      {"catenary of length 0", {Catenary, 0, 20, 115}},
      {"catenary of negative depth", {Catenary, 200, -1, 115}},
      {"NaN width", {Cycloid, kNan, 20, 115}},
      {"infinite width", {Cycloid, kInf, 20, 115}},
      {"infinite height", {Cycloid, 200, kInf, 115}},
      {"NaN depth", {Catenary, 200, kNan, 115}},
      {"infinite length", {Catenary, kInf, 20, 115}},
      {"huge sizes overflow the frame", {Cycloid, 1e308, 1e308, 1000, 2, 2}},
      {"NaN scale width", {Cycloid, 200, 20, 115, kNan, 1}},
      {"infinite scale height", {Catenary, 200, 20, 115, 1, kInf}},
      {"CSV curve without points", {CsvCurve, 0, 0, 115}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.settings);
    const Picture picture = DrawPreview();
    picture.ExpectCleanBox();
    EXPECT_TRUE(picture.DarkExtent().Empty()) << picture.DarkExtent();
  }
}

TEST_F(PreviewTest, CsvCurveIsFittedAsRead) {
  Apply({CsvCurve, 0, 0, 115});
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> points;
    Extent expected;  // empty: nothing drawn
  };
  const Case cases[] = {
      {"one point draws nothing", {{1, 2}}, {}},
      // Frame 10 x 5: ky = 19 < kx = 27, so 190 px wide and centred 40 px in.
      {"two points draw one segment, rising to the right", {{0, 0}, {10, 5}},
       {5 + 40, 5 + 40 + 190, 5, kBase}},
      // No width: the height scale applies and the line is centred.
      {"last x equal to the first: a centred upright line", {{3, 0}, {3, 4}},
       {5 + 135, 5 + 135, 5, kBase}},
      // The frame is the box of all points, whichever way they run.
      {"right to left: the same box as left to right", {{10, 0}, {0, 5}},
       {5 + 40, 5 + 40 + 190, 5, kBase}},
      // x from -10 to 20 and back, y from 0 to 3: frame 30 x 3, kx = 9 < ky:
      // the width fills the box, 27 px high.
      {"x that goes back beyond the first point", {{0, 0}, {20, 1}, {-10, 2}, {5, 3}},
       {5, 275, kBase - 27, kBase}},
      // Frame 0..1e300 by 0..4: the far point sits on the right margin and
      // squeezes the others onto the left one, all on the lower margin.
      {"a far point squeezes the rest", {{0, 0}, {1e300, 1}, {5, 2}, {10, 4}},
       {5, 275, kBase, kBase}},
      // Frame 0..10 by 0..4: k = 23.75, 16 px in. Only the segment from
      // (5, 2) to (10, 4) has two ends that are numbers.
      {"a NaN point leaves out its segments", {{0, 0}, {kNan, kNan}, {5, 2}, {10, 4}},
       {5 + 16 + 118, 5 + 16 + 237, 5, kBase - 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCsvCurve(c.points);
    const Picture picture = DrawPreview();
    picture.ExpectCleanBox();
    ExpectExtent(picture.DarkExtent(), c.expected);
  }
  // The rising segment starts at the bottom left, not mirrored or flipped;
  // drawn from right to left it falls from the top left.
  SetCsvCurve({{0, 0}, {10, 5}});
  const Picture rising = DrawPreview();
  EXPECT_TRUE(rising.Dark(45, kBase));
  EXPECT_TRUE(rising.Dark(235, 5));
  EXPECT_FALSE(rising.Dark(45, 5));
  SetCsvCurve({{10, 0}, {0, 5}});
  const Picture falling = DrawPreview();
  EXPECT_TRUE(falling.Dark(45, 5));
  EXPECT_TRUE(falling.Dark(235, kBase));
  EXPECT_FALSE(falling.Dark(45, kBase));
}

// The curve that once painted over the Percent field: x = i + 30
// sin(i / 10) turns back on itself. All of it lies in the box, from margin to
// margin.
TEST_F(PreviewTest, ACurveThatTurnsBackStaysInTheBox) {
  Apply({CsvCurve, 0, 0, 100});
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i <= 200; ++i) points.push_back({i + 30 * std::sin(i / 10.0), 0.1 * i});
  SetCsvCurve(points);
  const Picture picture = DrawPreview();
  picture.ExpectCleanBox();
  const Extent got = picture.DarkExtent();
  EXPECT_EQ(got.left, 5) << got;
  EXPECT_EQ(got.right, 275) << got;
  EXPECT_EQ(got.bottom, kBase) << got;
}

// The window draws each pixel column's run once: on the display, the same
// pixels as every segment of the fitted points drawn one by one.
TEST_F(PreviewTest, MergedColumnsDrawTheSamePixelsAsEverySegment) {
  Apply({CsvCurve, 0, 0, 100});
  std::mt19937 random(11);
  std::normal_distribution<double> step(0.0, 1.0);
  double walk = 0;
  const double nan = kNan;
  struct Case {
    const char* what;
    std::function<std::pair<double, double>(int)> point;
    int count;
  };
  const Case cases[] = {
      {"a wave of a million points", [](int i) {
         return std::make_pair(i * 0.001, std::sin(i * 1e-5) + 0.02 * std::sin(i * 0.37));
       }, 1000000},
      {"a random walk", [&](int i) { return std::make_pair(double(i), walk += step(random)); },
       200000},
      {"x that turns back", [](int i) {
         return std::make_pair(i + 30 * std::sin(i / 10.0), 0.1 * i);
       }, 3000},
      {"gaps of points that are not numbers", [&](int i) {
         return std::make_pair(i % 97 == 0 ? nan : i * 0.01, std::cos(i * 0.003));
       }, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < c.count; ++i) points.push_back(c.point(i));
    SetCsvCurve(points);
    const Picture merged = DrawPreview();
    const CurvePoints every =
        testing_support::EveryPointFitted(csvPoints, kBoxX, kBoxY, kBoxW, kBoxH);
    ASSERT_EQ(every.count, c.count);
    const Picture drawn = DrawPicture([&every] {
      fl_color(FL_BACKGROUND_COLOR);
      fl_rectf(kBoxX, kBoxY, kBoxW, kBoxH);
      fl_color(FL_BLACK);
      DrawPolyline(every.count, every.x.data(), every.y.data());
    });
    EXPECT_FALSE(merged.DarkExtent().Empty());
    EXPECT_TRUE(merged.rgb_ == drawn.rgb_);
  }
}

// The fit is kept while the points and the box stay: the scale fields do not
// refit a CSV curve (points changed in place without a new version show the
// kept fit), a new version of the points or another box does.
TEST_F(PreviewTest, TheCsvFitIsKeptUntilThePointsOrTheBoxChange) {
  Apply({CsvCurve, 0, 0, 100});
  SetCsvCurve({{0, 0}, {10, 5}});
  const Picture rising = DrawPreview();
  csvPoints.y[0] = 5;
  csvPoints.y[1] = 0;
  appState.scaleWidth = 2;
  EXPECT_TRUE(DrawPreview().rgb_ == rising.rgb_) << "refitted for a scale field";
  appState.scaleWidth = 1;
  ++csvPointsVersion;
  const Picture falling = DrawPreview();
  EXPECT_FALSE(falling.rgb_ == rising.rgb_);
  EXPECT_TRUE(falling.Dark(45, 5));
  csvPoints.y[0] = 0;
  csvPoints.y[1] = 5;
  const Picture smaller =
      DrawPicture([] { DrawPreviewBox(kBoxX, kBoxY, kBoxW - 40, kBoxH, FL_RED); });
  EXPECT_TRUE(smaller.Dark(45 - 20, kBase)) << "not refitted for another box";
  appState.scaleHeight = 2.5;
  EXPECT_TRUE(DrawPreview().DarkExtent().Empty()) << "a scale out of range still draws nothing";
}

// The colours of the extras as the display gives them.
Rgb ColourOf(Fl_Color colour) {
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(colour, r, g, b);
  return {r, g, b};
}

// The pixels of the box in each colour.
int CountOf(const Picture& picture, Rgb colour) {
  int count = 0;
  for (int y = 0; y < kBoxH; ++y)
    for (int x = 0; x < kBoxW; ++x) count += picture.At(x + kBoxX, y + kBoxY) == colour;
  return count;
}

// The extras of the settings show in the preview, each in its own colour,
// nothing beyond the box; the drawing is fitted as a whole, so the former
// below the arch lifts the curve.
TEST_F(PreviewTest, ExtrasAreDrawnInTheirOwnColours) {
  Apply({Cycloid, 200, 20, 115});
  const Extent plain = DrawPreview().DarkExtent();
  ApplyExtras(10, 30, 5);
  const Picture picture = DrawPreview();
  const Rgb offset = ColourOf(FL_BLUE), former = ColourOf(FL_DARK_RED),
            mark = ColourOf(FL_DARK_GREEN), curve = ColourOf(FL_BLACK);
  int stray = 0;
  for (int y = 0; y < kPictureH; ++y) {
    for (int x = 0; x < kPictureW; ++x) {
      const Rgb c = picture.At(x, y);
      const bool inBox = x >= kBoxX && x < kBoxX + kBoxW && y >= kBoxY && y < kBoxY + kBoxH;
      stray += inBox ? !(c == picture.background_ || c == offset || c == former || c == mark ||
                         c == curve)
                     : !(c == picture.white_);
    }
  }
  EXPECT_EQ(stray, 0);
  EXPECT_GT(CountOf(picture, offset), 200);
  EXPECT_GT(CountOf(picture, former), 600);
  EXPECT_GT(CountOf(picture, mark), 5 * 9);
  const Extent drawn = picture.DarkExtent();
  ASSERT_FALSE(drawn.Empty());
  EXPECT_LT(drawn.bottom, plain.bottom - 10) << drawn;
}

// Without extras, after them and where their drawing is refused, the curve
// is drawn as it always was: the same pixels as the curves' own fit.
TEST_F(PreviewTest, APlainCurveKeepsItsPixels) {
  const Settings arch{Cycloid, 200, 20, 115};
  Apply(arch);
  const Picture fit = DrawFitOf(arch);
  EXPECT_TRUE(DrawPreview().rgb_ == fit.rgb_);
  ApplyExtras(10, 30, 5);
  EXPECT_FALSE(DrawPreview().rgb_ == fit.rgb_);
  ApplyExtras(0, 0, 0);
  EXPECT_TRUE(DrawPreview().rgb_ == fit.rgb_) << "the extras' drawing kept after they went";
  // A former whose base lies within the reach of the offset.
  ApplyExtras(-900, 5, 0);
  std::string refusal;
  {
    Drawing drawing;
    refusal = DrawingOf(RequestOfSettings(appState), kDrawingRule, &drawing);
  }
  EXPECT_FALSE(refusal.empty());
  EXPECT_TRUE(DrawPreview().rgb_ == fit.rgb_) << refusal;
}

// Each line of the drawing merged by pixel column draws, on the display, the
// same pixels as every vertex of it fitted into the same frame.
TEST_F(PreviewTest, ExtrasDrawTheSamePixelsAsEveryVertex) {
  Apply({CsvCurve, 0, 0, 100});
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i <= 50000; ++i)
    points.push_back({i * 0.008, 60 * std::sin(i * 6e-5) + 0.3 * std::sin(i * 0.41)});
  SetCsvCurve(points);
  ApplyExtras(12, 40, 7);
  const Picture merged = DrawPreview();
  Drawing drawing;
  ASSERT_EQ(DrawingOf(RequestOfSettings(appState), kDrawingRule, &drawing), "");
  PreviewFrame frame{kInf, -kInf, kInf, -kInf};
  for (const DrawingPiece& piece : drawing.pieces) {
    for (int i = 0; i < piece.points.count; ++i) {
      frame = {std::min(frame.xmin, piece.points.x[i]), std::max(frame.xmax, piece.points.x[i]),
               std::min(frame.ymin, piece.points.y[i]), std::max(frame.ymax, piece.points.y[i])};
    }
  }
  PreviewFit fit;
  ASSERT_TRUE(FitFrameToBox(frame, kBoxX, kBoxY, kBoxW, kBoxH, &fit));
  struct Style {
    Role role;
    Fl_Color colour;
    int width;
  };
  const Style styles[] = {{Role::Former, FL_DARK_RED, 2},
                          {Role::Offset, FL_BLUE, 0},
                          {Role::Curve, FL_BLACK, 0},
                          {Role::Mark, FL_DARK_GREEN, 2}};
  const Picture every = DrawPicture([&] {
    fl_color(FL_BACKGROUND_COLOR);
    fl_rectf(kBoxX, kBoxY, kBoxW, kBoxH);
    fl_push_clip(kBoxX, kBoxY, kBoxW, kBoxH);
    for (const Style& style : styles) {
      fl_color(style.colour);
      fl_line_style(FL_SOLID, style.width);
      for (const DrawingPiece* piece : PiecesOf(drawing, style.role)) {
        std::vector<double> xs, ys;
        for (int i = 0; i < piece->points.count; ++i) {
          xs.push_back(FitX(fit, piece->points.x[i]));
          ys.push_back(FitY(fit, piece->points.y[i]));
        }
        if (style.role == Role::Mark) StretchToLeast(9, xs.data(), ys.data());
        DrawPolyline(static_cast<int>(xs.size()), xs.data(), ys.data());
      }
    }
    fl_line_style(FL_SOLID, 0);
    fl_pop_clip();
  });
  EXPECT_EQ(PiecesOf(drawing, Role::Mark).size(), 6u);
  EXPECT_GT(CountOf(merged, ColourOf(FL_BLUE)), 200);
  EXPECT_TRUE(merged.rgb_ == every.rgb_);
}

// Whether the curve's highest pixel lies in the box's column x.
bool CrestAt(const Picture& picture, int x) {
  const int top = picture.DarkExtent().top;
  return top < kBoxH && picture.Dark(x, top);
}

// The drawing with its extras is made once for each change: points changed
// in place without a new version keep it, and so does a scale field, which
// a curve read from points does not take; another box refits it; a new
// version of the points or another extra makes it again.
TEST_F(PreviewTest, TheExtrasDrawingIsKeptUntilTheCurveOrTheExtrasChange) {
  Apply({CsvCurve, 0, 0, 100});
  SetCsvCurve({{0, 0}, {50, 20}, {100, 0}});
  ApplyExtras(5, 0, 0);
  const Picture peak = DrawPreview();
  csvPoints.y[1] = -20;
  EXPECT_TRUE(DrawPreview().rgb_ == peak.rgb_) << "made again without a change";
  appState.scaleWidth = 2;
  EXPECT_TRUE(DrawPreview().rgb_ == peak.rgb_) << "made again for a scale the points ignore";
  appState.scaleWidth = 1;
  const Picture smaller =
      DrawPicture([] { DrawPreviewBox(kBoxX, kBoxY, kBoxW - 40, kBoxH, FL_RED); });
  EXPECT_FALSE(smaller.rgb_ == peak.rgb_) << "not refitted for another box";
  EXPECT_TRUE(CrestAt(smaller, (kBoxW - 40) / 2)) << "made again for a box";
  ++csvPointsVersion;
  const Picture valley = DrawPreview();
  EXPECT_TRUE(CrestAt(peak, kBoxW / 2));
  EXPECT_FALSE(CrestAt(valley, kBoxW / 2));
  ApplyExtras(15, 0, 0);
  EXPECT_FALSE(DrawPreview().rgb_ == valley.rgb_) << "kept after the offset changed";
}

}  // namespace
