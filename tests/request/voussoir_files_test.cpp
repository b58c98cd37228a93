// An arch ring's voussoirs as its files hold them, read back by their
// consumers (ezdxf for the DXF outlines, the CSV table line by line, qpdf and
// pdftotext for the table page, an XML parser and rsvg-convert for the SVG)
// and measured against the arches' own equations, sampled here: each joint
// along the curve's normal, at k L / N of its arc length, the ring down to
// the springing line. And the brick mixes of a semicircle, checked face by
// face against the bricks' sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "curves/brick_mix.h"
#include "request/curve_request.h"
#include "request/curve_requests.h"
#include "request/page_plan.h"
#include "request/request_drawing.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::MadeStatus;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

struct Pt {
  double x, y;
};

// An arch as the test knows it: its point at t from 0 (left springing) to 1.
using ArchPoint = std::function<Pt(double t)>;

ArchPoint CircularArchOf(double W, double H) {
  const double R = (W * W / 4 + H * H) / (2 * H), cy = H - R;
  // R - H, not -cy: a semicircle's springings lie at +0, not -0, to atan2.
  const double left = std::atan2(R - H, -W / 2), right = std::atan2(R - H, W / 2);
  return [=](double t) {
    const double a = left + (right - left) * t;
    return Pt{R * std::cos(a), cy + R * std::sin(a)};
  };
}

ArchPoint ParabolicArchOf(double W, double H) {
  return [=](double t) {
    const double x = -W / 2 + W * t, r = 2 * x / W;
    return Pt{x, H * (1 - r * r)};
  };
}

// The arch sampled finely enough that arc lengths along it hold to 1e-4 mm.
struct Sampled {
  std::vector<Pt> points;
  std::vector<double> along;  // the arc length to each point
  double Length() const { return along.back(); }
};

Sampled Sample(const ArchPoint& arch) {
  constexpr int kSteps = 200000;
  Sampled s;
  for (int i = 0; i <= kSteps; ++i) {
    const Pt p = arch(static_cast<double>(i) / kSteps);
    s.along.push_back(i == 0 ? 0
                             : s.along.back() + std::hypot(p.x - s.points.back().x,
                                                           p.y - s.points.back().y));
    s.points.push_back(p);
  }
  return s;
}

// Where a point lies on the sampled arch: its distance from it, its arc
// length from the left springing and the unit normal there (toward the
// ring, the left of the way from the left springing).
struct OnArch {
  double distance, along, nx, ny;
};

OnArch Locate(const Sampled& s, Pt p) {
  OnArch best{HUGE_VAL, 0, 0, 0};
  for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
    const Pt a = s.points[i], b = s.points[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double f = std::fmax(0, std::fmin(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2));
    const double d = std::hypot(p.x - a.x - f * dx, p.y - a.y - f * dy);
    if (d >= best.distance) continue;
    const double len = std::sqrt(len2);
    best = {d, s.along[i] + f * len, -dy / len, dx / len};
  }
  return best;
}

// A number written on the drawing and where.
struct Label {
  std::string text;
  Pt at;
};

// Whether p lies inside the closed polygon.
bool Inside(const std::vector<Pt>& polygon, Pt p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Pt a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// The closed outlines and the labels of one layer as ezdxf reads them.
bool ReadOutlines(const std::string& path, std::vector<std::vector<Pt>>* outlines,
                  std::vector<Label>* labels, std::string* report) {
  const testing_support::CommandResult run =
      RunCommand("/usr/bin/python3 " +
                 ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/tools/dxf_outlines.py") +
                 " VOUSSOIRS " + ShellQuote(path));
  *report = run.output;
  std::istringstream lines(run.output);
  std::string word;
  outlines->clear();
  labels->clear();
  while (lines >> word && (word == "outline" || word == "label")) {
    if (word == "label") {
      Label label;
      lines >> label.text >> label.at.x >> label.at.y;
      labels->push_back(label);
      continue;
    }
    std::size_t count = 0;
    lines >> count;
    std::vector<Pt> outline(count);
    for (Pt& p : outline) lines >> p.x >> p.y;
    outlines->push_back(outline);
  }
  return run.exitCode == 0 && word == "end";
}

struct JointCase {
  const char* label;
  CurveKind kind;
  double W, H, depth;
  int count;             // or 0 for a course
  double course, joint;  // with a count of 0
  ArchPoint (*arch)(double W, double H);
};

const JointCase kJointCases[] = {
    {"semicircle of 15", CircularArch, 1200, 600, 114, 15, 0, 0, CircularArchOf},
    {"segmental arch by course", CircularArch, 2000, 500, 114, 0, 63.5, 3, CircularArchOf},
    {"parabolic arch of 11", ParabolicArch, 1000, 800, 100, 11, 0, 0, ParabolicArchOf},
};

// The odd count whose joint L / N - C lies nearest J, as the mason would
// work it out.
int MasonsCount(double L, double C, double J) {
  int best = 0;
  double miss = HUGE_VAL;
  for (int n = 1; n * C <= L; n += 2) {
    if (std::fabs(L / n - C - J) < miss) {
      miss = std::fabs(L / n - C - J);
      best = n;
    }
  }
  return best;
}

CurveRequest RingRequest(const JointCase& c, OutputFormat format, const std::string& path) {
  CurveRequest request;
  request.kind = c.kind;
  request.sizeA = c.W;
  request.sizeB = c.H;
  request.offsets = {c.depth};
  request.voussoirs = c.count;
  request.course = c.course;
  request.joint = c.joint;
  request.format = format;
  request.path = path;
  return request;
}

TEST(VoussoirFiles, JointsInTheDxfAreNormalAtEqualArcLengthsAndReachTheSpringingLine) {
  TempDir dir;
  for (const JointCase& c : kJointCases) {
    SCOPED_TRACE(c.label);
    const std::string path = dir.File("ring.dxf");
    ASSERT_EQ(MadeStatus(RingRequest(c, Dxf, path)), "Created file " + path);
    std::vector<std::vector<Pt>> outlines;
    std::vector<Label> labels;
    std::string report;
    ASSERT_TRUE(ReadOutlines(path, &outlines, &labels, &report)) << report;
    const Sampled arch = Sample(c.arch(c.W, c.H));
    const double L = arch.Length();
    const int n = c.count != 0 ? c.count : MasonsCount(L, c.course, c.joint);
    ASSERT_EQ(outlines.size(), static_cast<std::size_t>(n));
    // Numbered from the left springing, the key K, each inside its outline.
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      const Label& label = labels[static_cast<std::size_t>(k)];
      EXPECT_EQ(label.text, 2 * k + 1 == n ? "K" : std::to_string(k + 1));
      EXPECT_TRUE(Inside(outlines[static_cast<std::size_t>(k)], label.at)) << label.text;
    }
    for (int k = 0; k < n; ++k) {
      // An outline starts on the curve at its left joint and ends at that
      // joint's outer end (the closing vertex left out).
      const std::vector<Pt>& outline = outlines[static_cast<std::size_t>(k)];
      ASSERT_GE(outline.size(), 4u);
      const Pt inner = outline.front(), outer = outline.back();
      const OnArch on = Locate(arch, inner);
      EXPECT_LT(on.distance, 0.01) << "voussoir " << k + 1;
      EXPECT_NEAR(on.along, k * L / n, 0.05) << "voussoir " << k + 1;
      const double jx = outer.x - inner.x, jy = outer.y - inner.y, length = std::hypot(jx, jy);
      if (k == 0) {
        // The skewback runs from the springing point to the outer line's
        // foot on the springing line.
        EXPECT_NEAR(inner.y, 0, 1e-6);
        EXPECT_NEAR(outer.y, 0, 1e-6);
        continue;
      }
      const double off = std::acos(std::fmin(1, (jx * on.nx + jy * on.ny) / length)) * 180 / M_PI;
      EXPECT_LT(off, 0.5) << "joint " << k;
      EXPECT_GT(length, c.depth * 0.99) << "joint " << k;
    }
    // The last voussoir closes on the right springing, its outer line down to y = 0.
    bool rightFootOnSpringing = false;
    for (const Pt& p : outlines.back())
      rightFootOnSpringing = rightFootOnSpringing ||
                             (std::fabs(p.y) < 1e-6 && p.x > c.W / 2 + c.depth * 0.99);
    EXPECT_TRUE(rightFootOnSpringing);
  }
}

// The CSV table row by row: "voussoir,inner length,outer length,straight
// joint,joint angle", on a semicircle whose measures are known exactly.
TEST(VoussoirFiles, TheCsvTableOfASemicircleListsItsVoussoirsByTheirMeasures) {
  TempDir dir;
  const JointCase& c = kJointCases[0];
  const std::string path = dir.File("ring.csv");
  ASSERT_EQ(MadeStatus(RingRequest(c, Csv, path)), "Created file " + path);
  std::istringstream lines(ReadWholeFile(path));
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "voussoir,inner length,outer length,straight joint,joint angle\r");
  const double r = c.H, d = c.depth, n = c.count;
  int row = 0;
  while (std::getline(lines, line)) {
    ++row;
    char name[8];
    double inner = 0, outer = 0, straight = 0, angle = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%7[^,],%lf,%lf,%lf,%lf", name, &inner, &outer, &straight,
                          &angle),
              5)
        << line;
    EXPECT_EQ(std::string(name), row == 8 ? "K" : std::to_string(row));
    EXPECT_NEAR(inner, M_PI * r / n, 0.006);
    EXPECT_NEAR(outer, M_PI * (r + d) / n, 0.006);
    // A straight brick of the course leaves the ring's taper at its outer face.
    EXPECT_NEAR(straight, d * (M_PI * r / n) / r, 0.006);
    // The joint on its right, from -90 at the left springing to 90 at the right.
    EXPECT_NEAR(angle, -90 + 180.0 * row / n, 0.006);
  }
  EXPECT_EQ(row, c.count);
}

// The template ends with the voussoirs' table page after the station
// table's, as the page plan counts them, and the SVG holds every outline and
// its number in its own group, which rsvg-convert renders.
TEST(VoussoirFiles, TheTemplateAndTheSvgHoldTheVoussoirs) {
  TempDir dir;
  const JointCase& c = kJointCases[0];
  CurveRequest request = RingRequest(c, Pdf, dir.File("ring.pdf"));
  request.stationSpacing = 100;
  request.paper = A3;
  const PagePlan plan = PlanPages(request);
  EXPECT_EQ(plan.tablePages, 2);
  ASSERT_EQ(MadeStatus(request).rfind("Created file " + request.path, 0), 0u);
  const int sheets = static_cast<int>(plan.count.sheets) + 1;
  const auto pages = RunCommand("qpdf --show-npages " + ShellQuote(request.path));
  EXPECT_EQ(pages.output, std::to_string(sheets + plan.tablePages) + "\n");
  const auto table = RunCommand("pdftotext -f " + std::to_string(sheets + 2) + " -layout " +
                                ShellQuote(request.path) + " -");
  EXPECT_NE(table.output.find("15 voussoirs, course 125.66, joint 0.00, in mm"), std::string::npos)
      << table.output;
  EXPECT_NE(table.output.find("\nK "), std::string::npos) << table.output;

  request.format = Svg;
  request.path = dir.File("ring.svg");
  ASSERT_EQ(MadeStatus(request), "Created file " + request.path);
  const std::string script =
      "import sys, xml.etree.ElementTree as E\n"
      "for e in E.parse(sys.argv[1]).getroot():\n"
      "    if e.get('id') == 'voussoirs':\n"
      "        print(len([c for c in e if c.tag.endswith('path')]),\n"
      "              ' '.join(c.text for c in e if c.tag.endswith('text')))\n";
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c " + ShellQuote(script) + " " +
                       ShellQuote(request.path))
                .output,
            "15 1 2 3 4 5 6 7 K 9 10 11 12 13 14 15\n");
  const auto rendered = RunCommand("rsvg-convert -o " + ShellQuote(dir.File("ring.png")) + " " +
                                   ShellQuote(request.path));
  EXPECT_EQ(rendered.exitCode, 0) << rendered.output;
}

// The facts of a mix, by name.
double FactOf(const std::vector<CurveFact>& facts, const std::string& name, bool* found) {
  for (const CurveFact& fact : facts)
    if (fact.name == name) {
      *found = true;
      return fact.value;
    }
  *found = false;
  return 0;
}

TEST(VoussoirFiles, ASemicircleOfInnerRadius400ClosesWithJointsFromHalfToTwiceJ) {
  const double r = 400, J = 3;
  for (RingBricks series : {RingBricks::kArch, RingBricks::kWedge}) {
    const BrickSizes& sizes = SizesOf(series == RingBricks::kArch ? BrickSeries::kArch
                                                                  : BrickSeries::kWedge);
    SCOPED_TRACE(sizes.name);
    CurveRequest request;
    request.kind = CircularArch;
    request.sizeA = 2 * r;
    request.sizeB = r;
    request.bricks = series;
    request.joint = J;
    std::vector<CurveFact> facts;
    ASSERT_EQ(CurveFactsOf(request, &facts), "");
    // Every brick laid, and the faces they close: pi r inside, pi (r + t) outside.
    int bricks = 0;
    double innerFaces = 0, outerFaces = 0;
    for (const BrickShape& shape : sizes.shapes) {
      bool found = false;
      const double count = FactOf(facts, std::string(shape.name) + " bricks of part 1", &found);
      if (!found) continue;
      bricks += static_cast<int>(count);
      innerFaces += count * shape.inner * 25.4;
      outerFaces += count * shape.outer * 25.4;
    }
    ASSERT_GT(bricks, 0);
    bool innerFound = false, outerFound = false;
    const double inner = FactOf(facts, "inner joint of part 1", &innerFound);
    const double outer = FactOf(facts, "outer joint of part 1", &outerFound);
    ASSERT_TRUE(innerFound && outerFound);
    const double innerJoint = (M_PI * r - innerFaces) / bricks;
    const double outerJoint = (M_PI * (r + sizes.ringDepth * 25.4) - outerFaces) / bricks;
    EXPECT_NEAR(inner, innerJoint, 0.006);
    EXPECT_NEAR(outer, outerJoint, 0.006);
    for (double joint : {innerJoint, outerJoint}) {
      EXPECT_GE(joint, J / 2);
      EXPECT_LE(joint, 2 * J);
    }
  }
}

// A ring that cannot be laid writes nothing and says why, naming its field.
TEST(VoussoirFiles, ARingThatCannotBeLaidWritesNothingAndSaysWhy) {
  TempDir dir;
  const struct {
    const char* label;
    CurveKind kind;
    double W, H;
    std::vector<double> offsets;
    int count;
    double course, joint;
    RingBricks bricks;
    const char* status;
  } cases[] = {
      {"an even count", CircularArch, 1200, 600, {114}, 14, 0, 0, RingBricks::kNone,
       "Voussoirs must be an odd number from 3 to 999"},
      {"a course too small", CircularArch, 1200, 600, {114}, 0, 0.5, 3, RingBricks::kNone,
       "Course must be from 1 to 1000 mm"},
      {"a joint too wide", CircularArch, 1200, 600, {114}, 0, 60, 51, RingBricks::kNone,
       "Joint must be from 0 to 50 mm"},
      {"no joint for bricks", CircularArch, 1200, 600, {}, 0, 0, 0, RingBricks::kArch,
       "Joint must be above 0 for a brick mix"},
      {"no depth", CircularArch, 1200, 600, {-18}, 15, 0, 0, RingBricks::kNone,
       "Voussoirs need the ring's depth: an offset outside the curve (+)"},
      {"a count and a course", CircularArch, 1200, 600, {114}, 15, 60, 3, RingBricks::kNone,
       "Voussoirs come from a count or from a course, not both"},
      {"not an arch from its springings", Cycloid, 1200, 300, {50}, 15, 0, 0, RingBricks::kNone,
       "Voussoirs are laid on an arch from springing to springing, not on a cycloid arch"},
      {"too few", CircularArch, 300, 150, {40}, 0, 400, 3, RingBricks::kNone,
       "A course and joint this long lay fewer than 3 voussoirs on an arc of 471.24 mm"},
      {"a joint that leaves no course", CircularArch, 60, 30, {10}, 3, 0, 40, RingBricks::kNone,
       "A joint of 40.00 mm leaves no course for 3 voussoirs on an arc of 94.25 mm"},
      {"a count with its joint", CircularArch, 300, 150, {40}, 3, 0, 50, RingBricks::kNone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CurveRequest request;
    request.kind = c.kind;
    request.sizeA = c.W;
    request.sizeB = c.H;
    request.offsets = c.offsets;
    request.voussoirs = c.count;
    request.course = c.course;
    request.joint = c.joint;
    request.bricks = c.bricks;
    request.format = Dxf;
    request.path = dir.File("refused.dxf");
    const FileResult result = MakeCurveFile(request);
    if (*c.status == '\0') {
      EXPECT_TRUE(Written(result)) << result.message;
      std::remove(request.path.c_str());
      continue;
    }
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, c.status);
    EXPECT_FALSE(testing_support::FileExists(request.path));
  }
}

}  // namespace
