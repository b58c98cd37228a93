// DXF files written with --arcs, read back as CAM programs take them:
// ezdxf turns each polyline's bulges into lines and arcs
// (tests/tools/dxf_arcs.py), whose every point must lie within 0.01 mm of a
// dense sampling of the true curve made here from its own equation; the
// pieces meet tangent except at the shape's corners, and number what info
// reports; in R12 and R2000, in mm and in inches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/cli_run.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

constexpr double kToleranceMm = 0.01;
// Turns below this are pieces meeting tangent (rounding of the printed
// bulges); a corner of the shapes below turns by more than 0.1 rad.
constexpr double kTangentRad = 1e-5;

struct Point {
  double x, y;
};

struct ReadPolyline {
  std::string layer;
  int segments = 0, arcs = 0;
  bool closed = false;
  std::vector<double> turns;
  std::vector<Point> points;
};

struct ReadFile {
  bool read = false;
  std::string report;
  std::vector<ReadPolyline> polylines;
};

std::vector<double> Numbers(std::istringstream& line) {
  std::vector<double> numbers;
  double value = 0;
  while (line >> value) numbers.push_back(value);
  return numbers;
}

ReadFile ReadArcs(const std::string& path) {
  ReadFile file;
  const testing_support::CommandResult run =
      RunCommand("/usr/bin/python3 " +
                 ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/tools/dxf_arcs.py") +
                 " " + ShellQuote(path));
  file.report = run.output;
  std::istringstream lines(run.output);
  std::string text;
  while (std::getline(lines, text)) {
    std::istringstream line(text);
    std::string word;
    line >> word;
    if (word == "polyline") {
      ReadPolyline p;
      int closed = 0;
      line >> p.layer >> p.segments >> p.arcs >> closed;
      p.closed = closed != 0;
      file.polylines.push_back(p);
    } else if (word == "turns" && !file.polylines.empty()) {
      file.polylines.back().turns = Numbers(line);
    } else if (word == "points" && !file.polylines.empty()) {
      const std::vector<double> xy = Numbers(line);
      for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        file.polylines.back().points.push_back({xy[i], xy[i + 1]});
    } else if (word == "end") {
      file.read = run.exitCode == 0;
    }
  }
  return file;
}

using testing_support::CliRun;

CliRun RunCli(const TempDir& dir, const std::string& args) {
  return testing_support::RunCli(dir.path(), args);
}

// The number info prints for a fact, or -1.
double InfoFact(const std::string& out, const std::string& name) {
  const std::string key = "\n" + name + ": ";
  const std::size_t at = ("\n" + out).find(key);
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + key.size() - 1);
}

// A true curve as a point function of t from 0 to 1, in mm.
using TrueCurve = std::function<Point(double)>;

TrueCurve Ellipse(double a, double b, double offset) {
  return [=](double t) {
    const double angle = M_PI * (1 - t);
    const double c = std::cos(angle), s = std::sin(angle);
    const double nx = b * c, ny = a * s, n = std::hypot(nx, ny);
    return Point{a * c + offset * nx / n, b * s + offset * ny / n};
  };
}

TrueCurve Parabola(double w, double h) {
  return [=](double t) {
    const double x = w * (t - 0.5);
    return Point{x, h * (1 - 4 * x * x / (w * w))};
  };
}

// The curve sampled densely enough that its chords stray from it by less
// than a thousandth of the tolerance.
std::vector<Point> Dense(const TrueCurve& curve) {
  constexpr int kSteps = 40000;
  std::vector<Point> points;
  for (int i = 0; i <= kSteps; ++i) points.push_back(curve(static_cast<double>(i) / kSteps));
  return points;
}

double DistanceToPolyline(Point p, const std::vector<Point>& line) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const double dx = line[i + 1].x - line[i].x, dy = line[i + 1].y - line[i].y;
    const double length2 = dx * dx + dy * dy;
    double u = length2 > 0 ? ((p.x - line[i].x) * dx + (p.y - line[i].y) * dy) / length2 : 0;
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    best = std::fmin(best, std::hypot(p.x - line[i].x - u * dx, p.y - line[i].y - u * dy));
  }
  return best;
}

struct TrueLayer {
  const char* layer;
  TrueCurve curve;
};

struct FitCase {
  const char* label;
  const char* shape;       // the request, which info takes too
  const char* dxfOptions;  // the file's own options
  double mmPerFileUnit;
  std::vector<TrueLayer> layers;
  int fewerPiecesThan;
  // Whether info, which fits the drawing in mm, counts this file's pieces
  // (sizes typed in inches are fitted in inches, whatever the file's unit).
  bool countedByInfo;
};

const FitCase kFits[] = {
    {"ellipse 1000 x 350 with an offset of 25 mm, R12",
     "elliptical --width 1000 --height 350 --offset 25 --arcs",
     "",
     1,
     {{"0", Ellipse(500, 350, 0)}, {"OFFSET1", Ellipse(500, 350, 25)}},
     100, true},
    {"the same in inches, R2000", "elliptical --width 1000 --height 350 --offset 25 --arcs",
     "--dxf-units=inch --dxf-version r2000",
     25.4,
     {{"0", Ellipse(500, 350, 0)}, {"OFFSET1", Ellipse(500, 350, 25)}},
     100, true},
    {"typed in inches, written in mm",
     "elliptical --unit inch --width 40 --height 12 --offset 1 --arcs",
     "--dxf-units=mm",
     1,
     {{"0", Ellipse(508, 304.8, 0)}, {"OFFSET1", Ellipse(508, 304.8, 25.4)}},
     100, false},
    {"an offset inside: its ends run nowhere back",
     "elliptical --unit inch --width 40 --height 12 --offset -1 --arcs",
     "",
     25.4,
     {{"0", Ellipse(508, 304.8, 0)}, {"OFFSET1", Ellipse(508, 304.8, -25.4)}},
     100, false},
    {"parabola 800 x 300, R2000", "parabolic --width 800 --height 300 --arcs",
     "--dxf-version r2000", 1, {{"0", Parabola(800, 300)}}, 60, true},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.label; }

class FittedDxf : public testing::TestWithParam<FitCase> {};

// Every point ezdxf makes of the arcs and lines lies on the true curve
// within 0.01 mm, from its first point to its last, the pieces meeting
// tangent; together fewer than the case's bound and as many as info counts.
TEST_P(FittedDxf, ArcsFollowTheTrueCurveWithinTolerance) {
  const FitCase& c = GetParam();
  TempDir dir;
  const CliRun made = RunCli(dir, std::string(c.shape) + " " + c.dxfOptions + " --format dxf -o f.dxf");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const ReadFile file = ReadArcs(dir.File("f.dxf"));
  ASSERT_TRUE(file.read) << file.report;
  ASSERT_EQ(file.polylines.size(), c.layers.size()) << file.report;
  int pieces = 0;
  for (std::size_t k = 0; k < c.layers.size(); ++k) {
    const ReadPolyline& p = file.polylines[k];
    const TrueLayer& want = c.layers[k];
    EXPECT_EQ(p.layer, want.layer);
    EXPECT_GT(p.arcs, 0) << p.layer;
    EXPECT_FALSE(p.closed) << p.layer;
    pieces += p.segments;
    const std::vector<Point> dense = Dense(want.curve);
    double worst = 0;
    for (Point q : p.points)
      worst = std::fmax(worst, DistanceToPolyline({q.x * c.mmPerFileUnit, q.y * c.mmPerFileUnit},
                                                  dense));
    EXPECT_LE(worst, kToleranceMm) << p.layer;
    ASSERT_FALSE(p.points.empty());
    const Point first = want.curve(0), last = want.curve(1);
    EXPECT_NEAR(p.points.front().x * c.mmPerFileUnit, first.x, 1e-3) << p.layer;
    EXPECT_NEAR(p.points.front().y * c.mmPerFileUnit, first.y, 1e-3) << p.layer;
    EXPECT_NEAR(p.points.back().x * c.mmPerFileUnit, last.x, 1e-3) << p.layer;
    EXPECT_NEAR(p.points.back().y * c.mmPerFileUnit, last.y, 1e-3) << p.layer;
    for (double turn : p.turns) EXPECT_LE(std::fabs(turn), kTangentRad) << p.layer;
  }
  EXPECT_LT(pieces, c.fewerPiecesThan);
  if (!c.countedByInfo) return;
  const CliRun info = RunCli(dir, std::string("info ") + c.shape + " --format dxf");
  ASSERT_EQ(info.exitCode, 0) << info.err;
  EXPECT_EQ(InfoFact(info.out, "arcs and lines"), pieces) << info.out;
}

INSTANTIATE_TEST_SUITE_P(Arcs, FittedDxf, testing::ValuesIn(kFits),
                         [](const testing::TestParamInfo<FitCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A curve's own corners stay corners: where a pointed arch's arcs meet at
// its crown, at the former's corners, at a CSV curve's vertices, but not on
// the spline a smoothed CSV curve is.
struct CornerCase {
  const char* label;
  const char* args;
  const char* layer;
  int segments;  // -1: any
  int arcs;      // -1: some
  int corners;
  bool closed;
};

const CornerCase kCorners[] = {
    {"pointed arch: two exact arcs, one corner", "pointed --width 1000 --height 900 --arcs", "0", 2,
     2, 1, false},
    {"circular arch's former: its arc and three lines", "circular --width 1000 --height 300 "
     "--former 50 --arcs", "FORMER", 4, 1, 3, true},
    {"CSV curve: its five segments as lines", "csv hump.csv --arcs", "0", 5, 0, 4, false},
    {"CSV curve smoothed: arcs meeting tangent", "csv hump.csv --smooth --arcs", "0", -1, -1, 0,
     false},
};

TEST(FittedDxfCorners, TheShapesOwnCornersStayAndNoOther) {
  for (const CornerCase& c : kCorners) {
    TempDir dir;
    WriteWholeFile(dir.File("hump.csv"), "x,y\n0,0\n40,30\n100,45\n160,35\n190,20\n200,0\n");
    const CliRun made = RunCli(dir, std::string(c.args) + " --format dxf -o f.dxf");
    ASSERT_EQ(made.exitCode, 0) << c.label << "\n" << made.err;
    const ReadFile file = ReadArcs(dir.File("f.dxf"));
    ASSERT_TRUE(file.read) << c.label << "\n" << file.report;
    const ReadPolyline* found = nullptr;
    for (const ReadPolyline& p : file.polylines)
      if (p.layer == c.layer) found = &p;
    ASSERT_NE(found, nullptr) << c.label << "\n" << file.report;
    if (c.segments >= 0) {
      EXPECT_EQ(found->segments, c.segments) << c.label;
    }
    if (c.arcs >= 0) {
      EXPECT_EQ(found->arcs, c.arcs) << c.label;
    } else {
      EXPECT_GT(found->arcs, 0) << c.label;
    }
    EXPECT_EQ(found->closed, c.closed) << c.label;
    int corners = 0;
    for (double turn : found->turns) {
      if (std::fabs(turn) <= kTangentRad) continue;
      ++corners;
      EXPECT_GT(std::fabs(turn), 0.1) << c.label;
    }
    EXPECT_EQ(corners, c.corners) << c.label;
  }
}

}  // namespace
