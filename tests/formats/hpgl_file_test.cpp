// HPGL files of every kind of line: read back by hp2xx (which draws arcs)
// and by Inkscape's HPGL import (which does not), at true size, their
// extents the drawing's box, each role on its pen; exact arcs as AA unless
// their centre is beyond the plotter's reach; and the refusals.
#include "formats/hpgl_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "request/request_drawing.h"
#include "tests/tools/hpgl_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ImportWithInkscape;
using testing_support::PlottedFile;
using testing_support::PlotWithHp2xx;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// A plotter unit: the farthest a plotted extent may lie from the box.
constexpr double kUnitMm = 0.025;

struct Case {
  const char* what;
  CurveRequest request;
  bool arcs;  // the file draws AA: Inkscape's import cannot read it
};

CurveRequest Request(CurveKind kind, double a, double b) {
  CurveRequest request;
  request.kind = kind;
  request.sizeA = a;
  request.sizeB = b;
  request.format = Hpgl;
  return request;
}

std::vector<Case> Cases() {
  CurveRequest circular = Request(CircularArch, 300, 100);
  circular.offsets = {18, -12};
  circular.formerBase = 50;
  circular.divisions = 5;
  CurveRequest pointed = Request(PointedArch, 8, 6);
  pointed.unitIsMm = false;
  pointed.offsets = {0.5};
  CurveRequest cycloid = Request(Cycloid, 200, 20);
  cycloid.offsets = {5};
  cycloid.divisions = 4;
  CurveRequest catenary = Request(Catenary, 1200, 900);
  catenary.formerBase = 60;
  CurveRequest squashed = Request(ThreeCentredArch, 300, 100);
  squashed.scale = Scale{1, 0.5};
  squashed.offsets = {-10};
  CurveRequest points = Request(CsvCurve, 0, 0);
  auto lopsided = std::make_shared<CurvePoints>();
  lopsided->x = {10, 40, 150, 160};
  lopsided->y = {0, 30, 5, -2};
  lopsided->count = 4;
  points.points = lopsided;
  // Its radius is 12.5 km: the centre lies far beyond 209.7 m.
  const CurveRequest flat = Request(CircularArch, 10000, 1);
  return {
      {"circular arch with two offsets, a former and marks", circular, true},
      {"pointed arch in inches with an offset", pointed, true},
      {"cycloid with an offset and marks", cycloid, false},
      {"catenary with a former", catenary, false},
      {"three-centred arch squashed: elliptic arcs, sampled", squashed, false},
      {"lopsided points", points, false},
      {"circular arch whose centre is beyond reach: points", flat, false},
  };
}

// The box of the drawing the file was made from, mm.
PointBounds BoxMm(const CurveRequest& request, Drawing* drawing) {
  EXPECT_EQ(DrawingOf(request, FormatRowOf(Hpgl)->rule, drawing), "");
  const PointBounds box = DrawingBox(*drawing);
  const double k = drawing->mmPerUnit;
  return {box.minX * k, box.maxX * k, box.minY * k, box.maxY * k};
}

void ExpectExtents(const PlottedFile& plotted, const PointBounds& box, const char* consumer) {
  ASSERT_TRUE(plotted.read) << consumer << ": " << plotted.report;
  EXPECT_NEAR(plotted.maxX - plotted.minX, box.maxX - box.minX, kUnitMm) << consumer;
  EXPECT_NEAR(plotted.maxY - plotted.minY, box.maxY - box.minY, kUnitMm) << consumer;
}

// The pens that drew: the curve's always, each extra's where it is drawn.
void ExpectPens(const PlottedFile& plotted, const Drawing& drawing, const char* consumer) {
  const std::vector<std::pair<int, bool>> pens = {
      {1, true},
      {2, !PiecesOf(drawing, Role::Offset).empty()},
      {3, !PiecesOf(drawing, Role::Former).empty()},
      {4, !PiecesOf(drawing, Role::Mark).empty()},
  };
  for (const auto& pen : pens)
    EXPECT_EQ(plotted.linesOfPen.count(pen.first) > 0, pen.second) << consumer << " pen " << pen.first;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HpglFile, EveryKindOfLineIsPlottedAtTrueSizeOnItsRolesPen) {
  TempDir dir;
  for (Case c : Cases()) {
    SCOPED_TRACE(c.what);
    c.request.path = dir.File("drawing.plt");
    ASSERT_EQ(StatusText(MakeCurveFile(c.request)), "Created file " + c.request.path);
    Drawing drawing;
    const PointBounds box = BoxMm(c.request, &drawing);
    const PlottedFile hp2xx = PlotWithHp2xx(c.request.path, dir.File("hp2xx.dxf"));
    ExpectExtents(hp2xx, box, "hp2xx");
    ExpectPens(hp2xx, drawing, "hp2xx");
    // One AA to an arc of every line that has them, else none.
    std::size_t arcs = 0;
    for (const DrawingPiece& piece : drawing.pieces) arcs += piece.arcs.arcs.size();
    const std::string bytes = ReadWholeFile(c.request.path);
    EXPECT_EQ(Count(bytes, "AA "), c.arcs ? static_cast<int>(arcs) : 0);
    EXPECT_EQ(bytes.substr(0, 5), "IN;\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 11), "PU;\r\nSP0;\r\n");
    if (c.arcs) continue;
    const PlottedFile inkscape = ImportWithInkscape(c.request.path);
    ExpectExtents(inkscape, box, "Inkscape");
    ExpectPens(inkscape, drawing, "Inkscape");
  }
}

// Each vertex hp2xx draws of an exact arc lies on that arc: the AA's centre
// and sweep are the arc's.
TEST(HpglFile, AnArcsChordsLieOnItsCircle) {
  TempDir dir;
  CurveRequest request = Request(CircularArch, 300, 100);
  request.path = dir.File("arch.plt");
  ASSERT_EQ(StatusText(MakeCurveFile(request)), "Created file " + request.path);
  const PlottedFile plotted = PlotWithHp2xx(request.path, dir.File("arch.dxf"));
  ASSERT_TRUE(plotted.read) << plotted.report;
  // The arch's springing points at the box's lower corners, its centre
  // below the middle: R = (150² + 100²) / 200 = 162.5 mm.
  const double cx = 150, cy = 100 - 162.5, radius = 162.5;
  for (const auto& p : plotted.points)
    EXPECT_NEAR(std::hypot(p.first - cx, p.second - cy), radius, kUnitMm) << p.first << ", " << p.second;
  EXPECT_GT(plotted.points.size(), 100u);
}

// A plotter draws an AA in chords no finer than half a degree, which lie
// farther than 0.01 mm from an arc above about 1 m of radius: such an arc is
// plotted through its points instead.
TEST(HpglFile, AnArcTooLargeForThePlottersChordsIsPlottedThroughItsPoints) {
  TempDir dir;
  CurveRequest request = Request(CircularArch, 3000, 200);
  request.path = dir.File("flat.plt");
  ASSERT_EQ(StatusText(MakeCurveFile(request)), "Created file " + request.path);
  EXPECT_EQ(Count(ReadWholeFile(request.path), "AA "), 0);
  const PlottedFile plotted = PlotWithHp2xx(request.path, dir.File("flat.dxf"));
  ASSERT_TRUE(plotted.read) << plotted.report;
  // R = (1500² + 200²) / 400 = 5725 mm, the centre below the middle.
  const double cx = 1500, cy = 200 - 5725, radius = 5725;
  for (const auto& p : plotted.points)
    EXPECT_NEAR(std::hypot(p.first - cx, p.second - cy), radius, 0.01 + kUnitMm)
        << p.first << ", " << p.second;
  EXPECT_GT(plotted.points.size(), 100u);
}

TEST(HpglFile, RefusalsWriteNothing) {
  TempDir dir;
  // At 1000 % a catenary this deep rises past 1e50 mm.
  CurveRequest high = Request(Catenary, 100, 10000);
  high.percent = 1000;
  high.path = dir.File("high.plt");
  EXPECT_EQ(StatusText(MakeCurveFile(high)),
            "Can't create HPGL: the drawing is beyond a plotter's reach (8388607 units, 209.7 m)");
  EXPECT_FALSE(FileExists(high.path));
  Drawing spoilt;
  ASSERT_EQ(DrawingOf(Request(Cycloid, 200, 20), FormatRowOf(Hpgl)->rule, &spoilt), "");
  spoilt.pieces[0].points.y[3] = NAN;
  const std::string path = dir.File("nan.plt");
  EXPECT_EQ(StatusText(WriteDrawingHpgl(path, spoilt, FileOptions())),
            "Can't create HPGL: a number of the drawing is not finite");
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
