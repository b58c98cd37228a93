// Which side an offset lies on for every kind, the ends of an arch's rings
// on its springing line, and the station table over every offset with the
// curve's exact heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "request/curve_extras.h"
#include "request/curve_kinds.h"
#include "request/request_drawing.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/test_support.h"

namespace {

struct KindCase {
  const char* what;
  CurveKind kind;
  double sizeA, sizeB;
  // Kind CsvCurve: the points, mm.
  std::vector<double> x, y;
};

// One request of every kind, and the CSV curve open and closed each way.
// The open CSV curve runs from right to left over its bulge, so that the
// left of its direction is the chord's side.
const std::vector<KindCase>& Cases() {
  static const std::vector<KindCase> cases = {
      {"cycloid", Cycloid, 200, 20, {}, {}},
      {"hanging catenary", Catenary, 1000, 300, {}, {}},
      {"circular", CircularArch, 1000, 250, {}, {}},
      {"elliptical", EllipticalArch, 1000, 300, {}, {}},
      {"parabolic", ParabolicArch, 1000, 300, {}, {}},
      {"pointed", PointedArch, 1000, 900, {}, {}},
      {"three-centred", ThreeCentredArch, 1000, 300, {}, {}},
      {"catenary arch", CatenaryArch, 1200, 1500, {}, {}},
      {"open CSV, right to left", CsvCurve, 0, 0, {100, 50, 0, -50, -100}, {0, 40, 50, 40, 0}},
      {"closed CSV, counter-clockwise", CsvCurve, 0, 0, {0, 100, 100, 0, 0}, {0, 0, 100, 100, 0}},
      {"closed CSV, clockwise", CsvCurve, 0, 0, {0, 0, 100, 100, 0}, {0, 100, 100, 0, 0}},
  };
  return cases;
}

CurveRequest RequestOf(const KindCase& c) {
  CurveRequest request;
  request.kind = c.kind;
  request.sizeA = c.sizeA;
  request.sizeB = c.sizeB;
  request.percent = c.kind == Cycloid ? 115 : 100;
  request.format = Dxf;
  if (c.kind == CsvCurve) {
    auto points = std::make_shared<CurvePoints>();
    points->x = c.x;
    points->y = c.y;
    points->count = static_cast<int>(c.x.size());
    request.points = points;
  }
  return request;
}

// The farthest a line reaches from the chord through the curve's ends, on
// the side the curve bulges to (for a closed curve: the farthest from its
// first point).
double Reach(const CurvePoints& curve, const CurvePoints& line) {
  const int last = curve.count - 1;
  const double dx = curve.x[last] - curve.x[0], dy = curve.y[last] - curve.y[0];
  const double length = std::hypot(dx, dy);
  const auto away = [&](int i, const CurvePoints& p) {
    const double px = p.x[i] - curve.x[0], py = p.y[i] - curve.y[0];
    return length == 0 ? std::hypot(px, py) : (px * -dy + py * dx) / length;
  };
  double bulge = 0;
  for (int i = 0; i < curve.count; ++i) {
    if (std::fabs(away(i, curve)) > std::fabs(bulge)) bulge = away(i, curve);
  }
  const double side = bulge < 0 ? -1 : 1;
  double farthest = -1e300;
  for (int i = 0; i < line.count; ++i) farthest = std::max(farthest, side * away(i, line));
  return farthest;
}

// + lies away from the chord on every kind drawn from sizes, on the left of
// a CSV curve's direction (toward its chord here), outward on a closed one.
TEST(OffsetSides, PlusLiesOutsideOnEveryKind) {
  constexpr double kD = 10;
  for (const KindCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    CurveRequest request = RequestOf(c);
    request.offsets = {kD, -kD};
    Drawing drawing;
    ASSERT_EQ(DrawingOf(request, kTemplateRule, &drawing), "");
    const std::vector<const DrawingPiece*> offsets = PiecesOf(drawing, Role::Offset);
    ASSERT_EQ(offsets.size(), 2u);
    const CurvePoints& curve = PiecesOf(drawing, Role::Curve).front()->points;
    const double plus = Reach(curve, offsets[0]->points) - Reach(curve, curve);
    const double minus = Reach(curve, offsets[1]->points) - Reach(curve, curve);
    // At least D on either side: a corner's inner offset moves farther.
    const double outward = c.kind == CsvCurve && c.x.front() != c.x.back() ? -1 : 1;
    EXPECT_GE(outward * plus, kD - 0.02);
    EXPECT_LE(outward * minus, -kD + 0.02);
  }
}

// The arches whose ends are their springing points have rings from y = 0 to
// y = 0: an end above is carried on along the curve's end tangent, one
// below is cut. The cycloid's offsets keep their ends on the end normals.
TEST(OffsetSides, ArchRingsEndOnTheSpringingLine) {
  for (const KindCase& c : Cases()) {
    if (c.kind == CsvCurve || c.kind == Catenary) continue;
    SCOPED_TRACE(c.what);
    CurveRequest request = RequestOf(c);
    const double d = c.kind == Cycloid ? 2 : 40;
    request.offsets = {d, -d};
    Drawing drawing;
    ASSERT_EQ(DrawingOf(request, kTemplateRule, &drawing), "");
    const CurvePoints& curve = PiecesOf(drawing, Role::Curve).front()->points;
    const int n = curve.count - 1;
    for (const DrawingPiece* offset : PiecesOf(drawing, Role::Offset)) {
      SCOPED_TRACE(offset->distance);
      const CurvePoints& p = offset->points;
      const int last = p.count - 1;
      if (c.kind == Cycloid) {
        EXPECT_GT(std::fabs(p.y[0] - curve.y[0]), 0.5) << "on the end normal, not brought down";
        continue;
      }
      EXPECT_NEAR(p.y[0], 0, 1e-9);
      EXPECT_NEAR(p.y[last], 0, 1e-9);
      for (int i = 0; i <= last; ++i) ASSERT_GE(p.y[i], -1e-9) << "vertex " << i;
      // The outer line's last run goes the way the curve ends (to within the
      // turn of the curve's last chord).
      const double cx = curve.x[n] - curve.x[n - 1], cy = curve.y[n] - curve.y[n - 1];
      const double ox = p.x[last] - p.x[last - 1], oy = p.y[last] - p.y[last - 1];
      if (offset->distance > 0) {
        EXPECT_NEAR(std::atan2(oy, ox), std::atan2(cy, cx), 0.01) << "along the end tangent";
      }
    }
  }
}

// The same ring ends as ezdxf reads them from each arch's DXF: every
// offset's polyline from y = 0 to y = 0; the circular arch's outer line keeps
// its arc (one bulge) between its straight runs, its inner one is one arc
// cut short.
TEST(OffsetSides, RingsInTheDxfStandOnTheSpringingLine) {
  testing_support::TempDir dir;
  std::string paths, expected;
  for (const KindCase& c : Cases()) {
    if (!KindRow(c.kind).springsFromEnds) continue;
    CurveRequest request = RequestOf(c);
    request.offsets = {40, -40};
    request.path = dir.File(std::string(KindRow(c.kind).word) + ".dxf");
    ASSERT_EQ(testing_support::MadeStatus(request), "Created file " + request.path);
    paths += " " + testing_support::ShellQuote(request.path);
    for (int line = 0; line < 2; ++line)
      expected += std::string(KindRow(c.kind).word) + " 0.000000 0.000000\n";
  }
  // Each polyline on an offset's layer: its file, its first and last y (to
  // a micrometre) and, for the circular arch, its bulges.
  const testing_support::CommandResult read = testing_support::RunCommand(
      "/usr/bin/python3 -c \"import ezdxf, os, sys\n"
      "for path in sys.argv[1:]:\n"
      "  for e in ezdxf.readfile(path).modelspace().query('POLYLINE'):\n"
      "    if not e.dxf.layer.startswith('OFFSET'): continue\n"
      "    v = list(e.vertices); name = os.path.basename(path)[:-4]\n"
      "    print(name, '%.6f' % abs(v[0].dxf.location.y), '%.6f' % abs(v[-1].dxf.location.y))\n"
      "    if name == 'circular': print('bulges', [b for b in "
      "(round(x.dxf.bulge, 3) for x in v) if b])\"" +
      paths);
  ASSERT_EQ(read.exitCode, 0) << read.output;
  std::string ends, bulges;
  std::istringstream lines(read.output);
  for (std::string line; std::getline(lines, line);)
    (line.rfind("bulges", 0) == 0 ? bulges : ends) += line + "\n";
  EXPECT_EQ(ends, expected);
  // tan(sweep / 4): the arch's own sweep 2 asin(0.8) outside, and inside
  // 2 acos(375 / 585), where the circle of radius 585 meets y = 0.
  EXPECT_EQ(bulges, "bulges [-0.5]\nbulges [-0.468]\n");
}

// A segmental arch 1000 wide and 250 high (radius 625 about (0, -375)), its
// ring 50 deep each way: stations every 10 mm reach the outer line's feet
// (its straight runs end at x = +-562.5), the curve's heights are the
// circle's to 1e-9 and the inner line's stop where it is cut at y = 0.
TEST(OffsetSides, StationsCoverEveryOffsetWithExactHeights) {
  CurveRequest request;
  request.kind = CircularArch;
  request.sizeA = 1000;
  request.sizeB = 250;
  request.offsets = {50, -50};
  request.stationSpacing = 10;
  StationTable table;
  ASSERT_EQ(StationTableOf(request, &table), "");
  ASSERT_EQ(table.columns,
            (std::vector<std::string>{"curve", "offset +50.00", "offset -50.00"}));
  ASSERT_EQ(table.rows.size(), 113u) << "-560 to 560";
  EXPECT_EQ(table.rows.front().x, -560);
  const double innerFoot = std::sqrt(575.0 * 575.0 - 375.0 * 375.0);
  for (const StationRow& row : table.rows) {
    SCOPED_TRACE(row.x);
    const double x = std::fabs(row.x);
    ASSERT_EQ(row.heights[0].has, x <= 500);
    if (x <= 500) {
      EXPECT_NEAR(row.heights[0].y, std::sqrt(625.0 * 625 - x * x) - 375, 1e-9);
    }
    ASSERT_TRUE(row.heights[1].has);
    // Beyond x = 540 the outer line is the tangent run from (540, 30) down
    // to (562.5, 0).
    const double outer =
        x <= 540 ? std::sqrt(675.0 * 675 - x * x) - 375 : 30 - (x - 540) * 30 / 22.5;
    EXPECT_NEAR(row.heights[1].y, outer, 1e-6);
    ASSERT_EQ(row.heights[2].has, x <= innerFoot);
    if (x <= innerFoot) {
      EXPECT_NEAR(row.heights[2].y, std::sqrt(575.0 * 575 - x * x) - 375, 1e-9);
    }
  }
}

// A sampled shape's heights are its own too: the parabolic arch y = H (1 -
// 4 x^2 / W^2), 1000 wide and 400 high, and its ring 30 deep each way, the
// offset point (x0 - D y' / s, y + D / s) with s = sqrt(1 + y'^2) found for
// each station by halving x0.
TEST(OffsetSides, StationsOfASampledArchAreItsExactHeights) {
  constexpr double kW = 1000, kH = 400;
  const auto y = [&](double x) { return kH * (1 - 4 * x * x / (kW * kW)); };
  const auto slope = [&](double x) { return -8 * kH * x / (kW * kW); };
  const auto offsetAt = [&](double D, double X, double* height) {
    const auto xOf = [&](double x0) {
      return x0 - D * slope(x0) / std::sqrt(1 + slope(x0) * slope(x0));
    };
    double lo = -kW / 2, hi = kW / 2;
    if (X < xOf(lo) || X > xOf(hi)) return false;
    for (int i = 0; i < 200; ++i) (xOf((lo + hi) / 2) < X ? lo : hi) = (lo + hi) / 2;
    const double x0 = (lo + hi) / 2;
    *height = y(x0) + D / std::sqrt(1 + slope(x0) * slope(x0));
    return *height >= 0;
  };
  CurveRequest request;
  request.kind = ParabolicArch;
  request.sizeA = kW;
  request.sizeB = kH;
  request.offsets = {30, -30};
  request.stationSpacing = 25;
  StationTable table;
  ASSERT_EQ(StationTableOf(request, &table), "");
  int checked = 0;
  for (const StationRow& row : table.rows) {
    SCOPED_TRACE(row.x);
    if (row.heights[0].has) {
      EXPECT_NEAR(row.heights[0].y, y(row.x), 1e-7);
    }
    for (int column = 1; column <= 2; ++column) {
      double exact = 0;
      if (!offsetAt(column == 1 ? 30 : -30, row.x, &exact)) continue;
      ASSERT_TRUE(row.heights[column].has) << column;
      EXPECT_NEAR(row.heights[column].y, exact, 1e-6) << column;
      ++checked;
    }
  }
  EXPECT_GE(checked, 70);
}

// The ring's inner line of a flat arch lies wholly under its springing
// line; an outer one too flat to come down within the span is refused.
TEST(OffsetSides, RingsThatCannotStandOnTheSpringingLineAreRefused) {
  CurveRequest request;
  request.kind = CircularArch;
  request.sizeA = 1000;
  request.sizeB = 50;
  request.offsets = {-100};
  Drawing drawing;
  EXPECT_EQ(DrawingOf(request, kTemplateRule, &drawing),
            "Offset -100.00 mm lies wholly below the springing line");
  request.sizeB = 1;
  request.offsets = {1000};
  EXPECT_EQ(DrawingOf(request, kTemplateRule, &drawing),
            "Offset +1000.00 mm can't come down to the springing line within the span");
}

}  // namespace
