// The arch shapes through every file the program writes: each file's
// curve against the shape's closed form (worked out afresh in
// tests/curves/arch_truth.h and below, crown at (0, H), springing points at
// (±W/2, 0)), and each file read by its real consumers: ezdxf and LibreCAD,
// rsvg-convert and Inkscape, qpdf, Ghostscript and poppler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "curves/units.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/output_formats.h"
#include "tests/curves/arch_cases.h"
#include "tests/curves/arch_truth.h"
#include "tests/grid/consumer_checks.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"
#include "tests/tools/tiled_sheets.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// One arch per shape, each at a size of its own; one in inches, so that a
// file left in inches or converted twice shows.
struct Shape {
  const char* what;
  CurveKind kind;
  ArchKind truth;
  double W, H;  // in the request's unit
  bool inches;
  int arcs;  // circular arcs of its exact form; 0 for a sampled shape
};

const Shape kShapes[] = {
    {"circular 300 by 100 mm: one arc under a half circle", CircularArch, ArchKind::kCircular, 300,
     100, false, 1},
    {"elliptical 300 by 80 mm: flatter than the semicircle", EllipticalArch,
     ArchKind::kElliptical, 300, 80, false, 0},
    {"parabolic 240 by 160 mm: steep at its feet", ParabolicArch, ArchKind::kParabolic, 240, 160,
     false, 0},
    {"pointed 4 by 5 in: two arcs meeting at the crown", PointedArch, ArchKind::kPointed, 4, 5,
     true, 2},
    {"three-centred 300 by 100 mm: haunch, crown and haunch arcs", ThreeCentredArch,
     ArchKind::kThreeCentred, 300, 100, false, 3},
    {"catenary 240 by 300 mm: a kiln's steep legs", CatenaryArch, ArchKind::kCatenary, 240, 300,
     false, 0},
};

double MmPerUnit(const Shape& s) { return s.inches ? kMmPerInch : 1.0; }

CurveRequest RequestOf(const Shape& s, int format, const std::string& path) {
  CurveRequest request;
  request.kind = s.kind;
  request.sizeA = s.W;
  request.sizeB = s.H;
  request.unitIsMm = !s.inches;
  request.format = static_cast<OutputFormat>(format);
  request.path = path;
  return request;
}

// A file of the shape in format, made as the window makes it; "" or why not.
std::string Made(const Shape& s, int format, const std::string& path) {
  const std::string status = StatusText(MakeCurveFile(RequestOf(s, format, path)));
  return status.rfind("Created file " + path, 0) == 0 ? "" : status;
}

struct Circle {
  double cx, cy, r;
};

// The circles of the shape's arcs from left to right, from the closed forms
// of its maths, in the unit of W and H (a = W/2).
std::vector<Circle> ClosedFormArcs(ArchKind kind, double W, double H) {
  const double a = W / 2, sqrt3 = std::sqrt(3.0);
  switch (kind) {
    case ArchKind::kCircular: {
      const double R = (a * a + H * H) / (2 * H);
      return {{0, H - R, R}};
    }
    case ArchKind::kPointed: {
      const double c = (H * H - a * a) / W;
      return {{c, 0, c + a}, {-c, 0, c + a}};
    }
    case ArchKind::kThreeCentred: {
      const double r1 = (H - W * (1 - sqrt3 / 2)) / (sqrt3 - 1);
      return {{-(a - r1), 0, r1}, {0, -(W - 2 * r1) * sqrt3 / 2, W - r1}, {a - r1, 0, r1}};
    }
    case ArchKind::kElliptical:
    case ArchKind::kParabolic:
    case ArchKind::kCatenary:
      break;
  }
  return {};
}

struct Vertex {
  double x, y, bulge;
};

// ezdxf's strict read, a clean audit, one POLYLINE, and its vertices with
// their bulges ("x y bulge" lines).
const char kReadBulges[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
if doc.audit().has_errors: sys.exit("audit errors")
entities = list(doc.modelspace())
if [e.dxftype() for e in entities] != ["POLYLINE"]: sys.exit("not one polyline")
for v in entities[0].vertices:
    print("%.9f %.9f %.9f" % (v.dxf.location.x, v.dxf.location.y, v.dxf.bulge))
)";

std::vector<Vertex> DxfVertices(const std::string& path, std::string* output) {
  const testing_support::CommandResult run =
      RunCommand("/usr/bin/python3 -c " + ShellQuote(kReadBulges) + " " + ShellQuote(path));
  *output = run.output;
  std::vector<Vertex> vertices;
  if (run.exitCode != 0) return vertices;
  std::istringstream lines(run.output);
  Vertex v;
  while (lines >> v.x >> v.y >> v.bulge) vertices.push_back(v);
  return vertices;
}

// The circle of the segment from p to q with p's bulge b (not 0): included
// angle 4·atan(b), counter-clockwise for b > 0; its centre lies off the
// chord's middle, to the left for b > 0, by half the chord times
// cot(2·atan(b)) = (1 − b²) / (2b).
Circle CircleOfBulge(const Vertex& p, const Vertex& q) {
  const double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
  const double off = (1 - p.bulge * p.bulge) / (2 * p.bulge) / 2;
  const double cx = (p.x + q.x) / 2 - dy * off, cy = (p.y + q.y) / 2 + dx * off;
  return {cx, cy, chord / (2 * std::sin(std::fabs(2 * std::atan(p.bulge))))};
}

// Checks the springing points and the crown: the first and last points at
// (∓W/2, 0), and a point at (0, H) among them; tol in the points' unit.
void ExpectEndsAndCrown(const std::vector<Vertex>& points, double W, double H, double tol) {
  ASSERT_GE(points.size(), 2u);
  EXPECT_NEAR(points.front().x, -W / 2, tol);
  EXPECT_NEAR(points.front().y, 0, tol);
  EXPECT_NEAR(points.back().x, W / 2, tol);
  EXPECT_NEAR(points.back().y, 0, tol);
  const bool crown = std::any_of(points.begin(), points.end(), [&](const Vertex& v) {
    return std::fabs(v.x) <= tol && std::fabs(v.y - H) <= tol;
  });
  EXPECT_TRUE(crown) << "no point at the crown (0, " << H << ")";
}

// The distance of q from the true arch: the nearest point of its piece
// found around the point at q's own parameter.
double DistanceFromArch(const std::vector<TruePiece>& truth, const double q[2]) {
  const TruePiece& piece = PieceAt(truth, q[0]);
  const double t = piece.parameter(q), reach = 0.01 * (1 + std::fabs(t));
  return DistanceToPiece(piece, t - reach, t + reach, q);
}

// The farthest any point lies from the true arch.
double WorstMiss(const std::vector<Vertex>& points, const std::vector<TruePiece>& truth) {
  double worst = 0;
  for (const Vertex& v : points) {
    const double p[2] = {v.x, v.y};
    worst = std::max(worst, DistanceFromArch(truth, p));
  }
  return worst;
}

// Each file of each shape, written and read by its real consumers: the PDF
// and PostScript templates, the DXF (ezdxf and LibreCAD), the SVG and the
// CSV (tests/grid/consumer_checks.h).
TEST(ArchFiles, EveryFileIsAcceptedByItsConsumers) {
  TempDir dir;
  std::vector<consumer_checks::FileToCheck> files;
  int n = 0;
  for (const Shape& s : kShapes) {
    for (int format : {Pdf, Ps, Dxf, Svg, Csv}) {
      const std::string path =
          dir.File("arch" + std::to_string(n++) + "." + OutputExtension(format));
      ASSERT_EQ(Made(s, format, path), "") << s.what;
      files.push_back({path, format, Letter, std::string(s.what) + ", " + OutputExtension(format)});
    }
  }
  consumer_checks::Tally tally;
  consumer_checks::CheckFilesInParallel(files, dir.path(), &tally);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
}

// The DXF in the request's unit: the arc shapes as one bulged vertex per arc
// end whose arcs, recomputed from the bulges, are the closed forms' circles
// within 1e-4 mm; the sampled shapes as plain vertices; every vertex on the
// true arch within 1e-4 mm.
TEST(ArchFiles, DxfHoldsTheClosedFormsArcs) {
  TempDir dir;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.what);
    const std::string path = dir.File("arch.dxf");
    ASSERT_EQ(Made(s, Dxf, path), "");
    std::string output;
    const std::vector<Vertex> vertices = DxfVertices(path, &output);
    ASSERT_FALSE(vertices.empty()) << output;
    const double tol = 1e-4 / MmPerUnit(s);
    EXPECT_LE(WorstMiss(vertices, TrueArch(s.truth, s.W, s.H, Scale())), tol);
    EXPECT_EQ(vertices.back().bulge, 0) << "nothing after the last vertex";
    if (s.arcs == 0) {
      EXPECT_GT(vertices.size(), 20u);
      for (const Vertex& v : vertices) EXPECT_EQ(v.bulge, 0);
      ExpectEndsAndCrown(vertices, s.W, s.H, 1e-6);
      continue;
    }
    ASSERT_EQ(vertices.size(), static_cast<std::size_t>(s.arcs) + 1);
    const std::vector<Circle> truth = ClosedFormArcs(s.truth, s.W, s.H);
    for (int i = 0; i < s.arcs; ++i) {
      EXPECT_LT(vertices[i].bulge, 0) << "arc " << i << " runs clockwise";
      const Circle drawn = CircleOfBulge(vertices[i], vertices[i + 1]);
      EXPECT_NEAR(drawn.cx, truth[i].cx, tol) << "arc " << i;
      EXPECT_NEAR(drawn.cy, truth[i].cy, tol) << "arc " << i;
      EXPECT_NEAR(drawn.r, truth[i].r, tol) << "arc " << i;
      // The arc over the middle reaches the crown.
      if (vertices[i].x <= 0 && vertices[i + 1].x >= 0) {
        EXPECT_NEAR(std::hypot(drawn.cx, s.H - drawn.cy), drawn.r, tol) << "arc " << i;
      }
    }
    EXPECT_NEAR(vertices.front().x, -s.W / 2, 1e-6);
    EXPECT_NEAR(vertices.back().x, s.W / 2, 1e-6);
  }
}

// The farthest the true curve strays from the chord p to q: sampled along the
// piece under the chord's middle, between the two ends' parameters.
double ChordMiss(const std::vector<TruePiece>& truth, const Vertex& p, const Vertex& q) {
  const TruePiece& piece = PieceAt(truth, (p.x + q.x) / 2);
  const double a[2] = {p.x, p.y}, b[2] = {q.x, q.y};
  const double t0 = piece.parameter(a), t1 = piece.parameter(b);
  const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
  double worst = 0;
  for (int k = 1; k < 32; ++k) {
    double on[2];
    piece.at(t0 + (t1 - t0) * k / 32, on);
    worst = std::max(worst, std::fabs((on[0] - p.x) * dy - (on[1] - p.y) * dx) / length);
  }
  return worst;
}

// The CSV in mm whatever the unit: ends and crown among its rows, every row
// on the true arch within 1e-4 mm, no segment farther than 0.01 mm from it
// (and the four decimals' rounding).
TEST(ArchFiles, CsvSegmentsStayWithinAHundredthOfAMm) {
  TempDir dir;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.what);
    const std::string path = dir.File("arch.csv");
    ASSERT_EQ(Made(s, Csv, path), "");
    std::vector<Vertex> rows;
    std::istringstream lines(ReadWholeFile(path));
    std::string line;
    while (std::getline(lines, line)) {
      Vertex v{0, 0, 0};
      ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf", &v.x, &v.y), 2) << line;
      rows.push_back(v);
    }
    const double W = s.W * MmPerUnit(s), H = s.H * MmPerUnit(s);
    ExpectEndsAndCrown(rows, W, H, 5e-5);
    const std::vector<TruePiece> truth = TrueArch(s.truth, W, H, Scale());
    EXPECT_LE(WorstMiss(rows, truth), 1e-4);
    double worst = 0;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
      worst = std::max(worst, ChordMiss(truth, rows[i], rows[i + 1]));
    EXPECT_LE(worst, 0.01 + 1e-4);
    EXPECT_GT(worst, 0.002) << "no finer than it needs to be";
  }
}

// One command of the curve's SVG path after its start, in the drawing's
// coordinates (y down): an arc "A r,r 0 large,sweep x,y" or a line "L x,y".
struct PathStep {
  bool arc;
  double r;
  int large, sweep;
  double x, y;
};

bool ReadPath(const std::string& svg, double start[2], std::vector<PathStep>* steps) {
  const std::size_t at = svg.find("d=\"M ", svg.find("id=\"curve\""));
  if (at == std::string::npos) return false;
  std::istringstream data(svg.substr(at + 5, svg.find("\"/>", at) - at - 5));
  std::string line;
  if (!std::getline(data, line) || std::sscanf(line.c_str(), "%lf,%lf", &start[0], &start[1]) != 2)
    return false;
  while (std::getline(data, line)) {
    PathStep step{false, 0, 0, 0, 0, 0};
    double ry = 0;
    if (std::sscanf(line.c_str(), "A %lf,%lf 0 %d,%d %lf,%lf", &step.r, &ry, &step.large,
                    &step.sweep, &step.x, &step.y) == 6 && ry == step.r) {
      step.arc = true;
    } else if (std::sscanf(line.c_str(), "L %lf,%lf", &step.x, &step.y) != 2) {
      return false;
    }
    steps->push_back(step);
  }
  return true;
}

// The centre of an SVG arc from (x1, y1) to step's point by SVG's own rule
// (its implementation notes, F.6.5, for equal radii and no rotation).
void SvgArcCentre(double x1, double y1, const PathStep& step, double centre[2]) {
  const double hx = (x1 - step.x) / 2, hy = (y1 - step.y) / 2;
  const double h2 = hx * hx + hy * hy;
  const double sign = step.large != step.sweep ? 1 : -1;
  const double coef = sign * std::sqrt(std::max(0.0, (step.r * step.r - h2) / h2));
  centre[0] = coef * hy + (x1 + step.x) / 2;
  centre[1] = -coef * hx + (y1 + step.y) / 2;
}

// The SVG in mm: the arc shapes by one arc command per arc whose radius and
// centre (by SVG's rule from its flags) are the closed forms', the sampled
// ones through vertices; Inkscape measures the curve W by H; rsvg-convert
// inks every point of the true arch and nothing off it.
TEST(ArchFiles, SvgDrawsTheTrueArchByItsArcs) {
  TempDir dir;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.what);
    const std::string path = dir.File("arch.svg");
    ASSERT_EQ(Made(s, Svg, path), "");
    const double W = s.W * MmPerUnit(s), H = s.H * MmPerUnit(s);
    // The drawing's coordinates of a point on paper: 5 mm margins around the
    // arch's box, y turned over.
    const auto paper = [&](double x, double y, double out[2]) {
      out[0] = x - 5 - W / 2;
      out[1] = H + 5 - y;
    };
    double start[2];
    std::vector<PathStep> steps;
    ASSERT_TRUE(ReadPath(ReadWholeFile(path), start, &steps));
    double from[2];
    paper(start[0], start[1], from);
    EXPECT_NEAR(from[0], -W / 2, 1e-4);
    EXPECT_NEAR(from[1], 0, 1e-4);
    const std::vector<Circle> truth = ClosedFormArcs(s.truth, W, H);
    const auto arcsDrawn =
        std::count_if(steps.begin(), steps.end(), [](const PathStep& step) { return step.arc; });
    if (s.arcs == 0) {
      EXPECT_EQ(arcsDrawn, 0);
      EXPECT_GT(steps.size(), 20u);
    } else {
      ASSERT_EQ(steps.size(), static_cast<std::size_t>(s.arcs));
      EXPECT_EQ(arcsDrawn, s.arcs);
    }
    double x1 = start[0], y1 = start[1];
    for (int i = 0; i < s.arcs; ++i) {
      const PathStep& step = steps[static_cast<std::size_t>(i)];
      double centre[2], onPaper[2];
      SvgArcCentre(x1, y1, step, centre);
      paper(centre[0], centre[1], onPaper);
      EXPECT_NEAR(step.r, truth[i].r, 1e-4) << "arc " << i;
      EXPECT_NEAR(onPaper[0], truth[i].cx, 1e-3) << "arc " << i;
      EXPECT_NEAR(onPaper[1], truth[i].cy, 1e-3) << "arc " << i;
      paper(step.x, step.y, onPaper);
      EXPECT_NEAR(std::hypot(onPaper[0] - truth[i].cx, onPaper[1] - truth[i].cy), truth[i].r, 1e-4);
      x1 = step.x;
      y1 = step.y;
    }

    // Inkscape's box of the curve, 96 px to the inch, holds the 0.1 mm line:
    // half of it beside each steep foot and above the crown, and below the
    // feet as much as the line's square end reaches down there, up to half.
    double box[4];
    std::string output;
    ASSERT_TRUE(svg_check::InkscapeCurveBox(path, box, &output)) << output;
    EXPECT_NEAR(box[2] * kMmPerInch / 96, W + 0.1, 0.02);
    EXPECT_NEAR(box[3] * kMmPerInch / 96, H + 0.075, 0.03);

    // At 254 dpi a pixel is 0.1 mm: a dark pixel's centre lies within half
    // the line and half a pixel's diagonal of the arch.
    const std::string png = dir.File("arch.png");
    ASSERT_EQ(svg_check::Render("rsvg", path, 254, png), "");
    const svg_check::Image image = svg_check::ReadPng(png);
    ASSERT_GT(image.width, 0);
    const std::vector<TruePiece> arch = TrueArch(s.truth, W, H, Scale());
    const auto dark = [&](int i, int j) {
      if (i < 0 || j < 0 || i >= image.width || j >= image.height) return false;
      const unsigned char* p = image.At(i, j);
      return p[0] < 160 && p[1] < 160 && p[2] < 160;
    };
    double worstOff = 0;
    for (int j = 0; j < image.height; ++j) {
      for (int i = 0; i < image.width; ++i) {
        if (!dark(i, j)) continue;
        double q[2];
        paper((i + 0.5) / 10, (j + 0.5) / 10, q);
        worstOff = std::max(worstOff, DistanceFromArch(arch, q));
      }
    }
    EXPECT_LE(worstOff, 0.13) << "a pixel off the arch";
    int missing = 0;
    for (int k = 0; k <= 400; ++k) {
      double p[2];
      PointOf(ArchCase{s.what, s.truth, W, H}, 2.0 * k / 400 - 1, Scale(), p);
      const int i = static_cast<int>((p[0] + W / 2 + 5) * 10), j = static_cast<int>((H + 5 - p[1]) * 10);
      bool inked = false;
      for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) inked = inked || dark(i + di, j + dj);
      missing += inked ? 0 : 1;
    }
    EXPECT_EQ(missing, 0) << "points of the arch not inked";
  }
}

// A tiled template of each shape four times the size of its row, in mm:
// every point of the arch (by the kind's point function, measured against
// the closed forms in tests/curves) inked on some sheet where its printed
// window puts it, in a PDF that qpdf, Ghostscript and poppler accept;
// Ghostscript renders the PostScript's every sheet without a message.
TEST(ArchFiles, TiledTemplatesHoldTheWholeArch) {
  TempDir dir;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.what);
    Shape large = s;
    large.W = 4 * s.W * MmPerUnit(s);
    large.H = 4 * s.H * MmPerUnit(s);
    large.inches = false;
    const std::string pdf = dir.File("tiled.pdf"), ps = dir.File("tiled.ps");
    const FileResult result = MakeCurveFile(RequestOf(large, Pdf, pdf));
    ASSERT_GT(result.sheets, 1) << StatusText(result);
    EXPECT_EQ(pdf_check::CheckPdf(pdf), "");
    const tiled_sheets::Sheets read = tiled_sheets::ReadSheets(pdf, result.sheets, dir);
    ASSERT_EQ(read.fault, "");
    int missing = 0;
    for (int k = 0; k <= 400; ++k) {
      double p[2];
      PointOf(ArchCase{s.what, s.truth, large.W, large.H}, 2.0 * k / 400 - 1, Scale(), p);
      missing += tiled_sheets::InkedOnSomeSheet(read, p[0], p[1]) ? 0 : 1;
    }
    EXPECT_EQ(missing, 0) << "points of the arch on no sheet";

    ASSERT_EQ(Made(large, Ps, ps), "");
    std::filesystem::create_directory(dir.File("gs"));
    const ps_check::Rendering rendering = ps_check::RenderPostScript(ps, Letter, 10, dir.File("gs"));
    EXPECT_TRUE(rendering.Clean()) << rendering.messages;
    EXPECT_EQ(rendering.pages.size(), static_cast<std::size_t>(result.sheets) + 1);
  }
}

// Sizes outside a shape's range are refused with the range for its width,
// writing nothing; the percent is no option of an arch on the command line.
TEST(ArchFiles, RangesAndThePercent) {
  TempDir dir;
  const std::string path = dir.File("refused.pdf");
  const struct {
    const char* what;
    CurveKind kind;
    double W, H;
    bool inches;
    const char* status;
  } cases[] = {
      {"a pointed arch lower than half its width", PointedArch, 900, 449, false,
       "Height must be from 450 to 10000 mm for a pointed arch of this width"},
      {"the same in inches", PointedArch, 10, 4.99, true,
       "Height must be from 5 to 393.7 in for a pointed arch of this width"},
      {"a three-centred arch too low for its haunches", ThreeCentredArch, 900, 120.5, false,
       "Height must be above 120.577 and at most 450 mm for a three-centred arch of this width"},
      {"a three-centred arch above the semicircle", ThreeCentredArch, 900, 450.01, false,
       "Height must be above 120.577 and at most 450 mm for a three-centred arch of this width"},
      {"a circular arch above the semicircle", CircularArch, 900, 450.01, false,
       "Height must be from 0.01 to 450 mm for a circular arch of this width"},
      {"an elliptical arch of no height", EllipticalArch, 900, 0, false,
       "Height must be from 0.01 to 10000 mm"},
      {"a parabolic arch narrower than a mm", ParabolicArch, 0.5, 1, false,
       "Width must be from 1 to 10000 mm"},
      {"a catenary arch lower than a mm", CatenaryArch, 900, 0.5, false,
       "Height must be from 1 to 10000 mm"},
      {"the same in inches", CatenaryArch, 30, 0.03, true,
       "Height must be from 0.04 to 393.7 in"},
  };
  for (const auto& c : cases) {
    const Shape shape{c.what, c.kind, ArchKind::kCircular, c.W, c.H, c.inches, 0};
    const FileResult result = MakeCurveFile(RequestOf(shape, Pdf, path));
    EXPECT_EQ(result.outcome, Outcome::Refused) << c.what;
    EXPECT_EQ(StatusText(result), c.status) << c.what;
    EXPECT_FALSE(FileExists(path)) << c.what;
  }
  for (const Shape& s : kShapes) {
    const std::string word = KindRow(s.kind).word;
    const testing_support::CommandResult run =
        RunCommand(ShellQuote(DIDOVAVUZ_CLI) + " " + word + " --width 400 --height 200 --percent 100 -o " +
                   ShellQuote(path));
    EXPECT_EQ(run.exitCode, 2) << word;
    EXPECT_EQ(run.output, "didovavuz-cli: --percent does not apply to " + word + "\n");
    EXPECT_FALSE(FileExists(path)) << word;
  }
}

}  // namespace
