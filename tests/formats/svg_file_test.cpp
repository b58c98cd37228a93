// SVG files of every curve kind: true size in both consumers (rsvg-convert
// and Inkscape at 254 dpi, 10 px to the mm), the title escaped and read back
// by an XML parser, the DXF's vertices in mm, and the refusals.
#include "formats/svg_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "curves/units.h"
#include "render/svg_writer.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "tests/tools/dxf_check.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/small_tmpfs.h"
#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::MadeStatus;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::SmallTmpfs;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// The three kinds, each lopsided or in inches so that a mirrored or
// mis-scaled drawing shows.
struct Kind {
  const char* what;
  CurveRequest request;
};

std::vector<Kind> Kinds() {
  CurveRequest cycloid;  // the start values: 200 by 20 mm at 115 %
  CurveRequest catenary;
  catenary.kind = Catenary;
  catenary.sizeA = 12;  // inches: sampled in inches as the DXF is
  catenary.sizeB = 3;
  catenary.unitIsMm = false;
  catenary.percent = 100;
  catenary.scale = Scale{1, 0.5};
  CurveRequest points;
  points.kind = CsvCurve;
  auto lopsided = std::make_shared<CurvePoints>();
  lopsided->x = {10, 40, 150};
  lopsided->y = {0, 30, 5};
  lopsided->count = 3;
  points.points = lopsided;
  return {{"cycloid 200 x 20 mm", cycloid},
          {"catenary 12 x 3 in, height scaled by 0.5", catenary},
          {"three lopsided points", points}};
}

// The curve's width on paper, mm: its frame as a page (in mm) has it.
double FrameWidthMm(const CurveRequest& request) {
  std::string refusal;
  const std::unique_ptr<CurveShape> shape = KindRow(request.kind).shape(request, kTemplateRule, &refusal);
  return shape ? shape->Frame().Width() : NAN;
}

TEST(CurveSvg, TrueSizeInBothConsumersWithAnEscapedTitle) {
  TempDir dir;
  for (Kind kind : Kinds()) {
    SCOPED_TRACE(kind.what);
    CurveRequest& request = kind.request;
    request.format = Svg;
    request.title = "<&>";
    request.path = dir.File("curve.svg");
    ASSERT_EQ(MadeStatus(request), "Created file " + request.path);

    const testing_support::CommandResult parsed = RunCommand(
        "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
        "n = \"{http://www.w3.org/2000/svg}\"; "
        "print(r.find(n + \"title\").text, len(r.find(n + \"g[@id=\\\"guides\\\"]\")), r.get(\"width\"))' " +
        ShellQuote(request.path));
    ASSERT_EQ(parsed.exitCode, 0) << parsed.output;
    EXPECT_EQ(parsed.output.substr(0, 6), "<&> 2 ") << "the title read back, two guides";

    const double frame = FrameWidthMm(request);
    for (const std::string tool : {"rsvg", "inkscape"}) {
      SCOPED_TRACE(tool);
      const std::string png = dir.File(tool + ".png");
      ASSERT_EQ(svg_check::Render(tool, request.path, 254, png), "");
      const svg_check::Image image = svg_check::ReadPng(png);
      ASSERT_GT(image.width, 0);
      int first = 0, last = 0;
      svg_check::CurveColumns(image, &first, &last);
      ASSERT_GE(first, 0) << "no curve drawn";
      const double drawn = (last - first + 1) / 10.0;
      EXPECT_NEAR(drawn, frame, 0.2) << "columns " << first << " to " << last;
      // The 5 mm margins on both sides, as the root's width in mm promises.
      EXPECT_NEAR(image.width / 10.0, frame + 10, 0.2);
      EXPECT_NEAR(first / 10.0, 5, 0.2) << "the curve starts 5 mm in";
    }
  }
}

// y runs up on paper: the arch's feet at the bottom, its top 5 mm below the
// drawing's top edge.
TEST(CurveSvg, ArchStandsUpright) {
  TempDir dir;
  CurveRequest request;
  request.format = Svg;
  request.percent = 100;
  request.path = dir.File("arch.svg");
  ASSERT_EQ(MadeStatus(request), "Created file " + request.path);
  const std::string png = dir.File("arch.png");
  ASSERT_EQ(svg_check::Render("rsvg", request.path, 254, png), "");
  const svg_check::Image image = svg_check::ReadPng(png);
  ASSERT_EQ(image.height, 300) << "20 mm high and 5 mm above and below";
  const auto dark = [&](int x, int y) { return image.At(x, y)[0] < 160 && image.At(x, y)[2] < 160; };
  bool topInMiddle = false, footAtBottom = false;
  for (int dy = -6; dy <= 6; ++dy) {
    topInMiddle = topInMiddle || dark(image.width / 2, 50 + dy);
    footAtBottom = footAtBottom || dark(50, 250 + dy);
  }
  EXPECT_TRUE(topInMiddle) << "the top of the arch in the middle, 5 mm from the top";
  EXPECT_TRUE(footAtBottom) << "its foot at the left, 5 mm from the bottom";
}

// The path's vertices, in the drawing's coordinates.
std::vector<std::pair<double, double>> PathVertices(const std::string& svg) {
  std::vector<std::pair<double, double>> vertices;
  std::size_t at = svg.find("id=\"curve\"");
  at = svg.find("d=\"M ", at);
  if (at == std::string::npos) return vertices;
  at += 5;
  double x, y;
  while (std::sscanf(svg.c_str() + at, "%lf,%lf", &x, &y) == 2) {
    vertices.emplace_back(x, y);
    at = svg.find("\r\nL ", at);
    if (at == std::string::npos) break;
    at += 4;
  }
  return vertices;
}

TEST(CurveSvg, TheDxfVerticesInMm) {
  TempDir dir;
  for (Kind kind : Kinds()) {
    SCOPED_TRACE(kind.what);
    CurveRequest& request = kind.request;
    request.format = Dxf;
    request.path = dir.File("curve.dxf");
    ASSERT_EQ(MadeStatus(request), "Created file " + request.path);
    const testing_support::DxfReadBack dxf = testing_support::ReadDxfWithEzdxf(request.path);
    ASSERT_TRUE(dxf.accepted) << dxf.report;
    request.format = Svg;
    request.path = dir.File("curve.svg");
    ASSERT_EQ(MadeStatus(request), "Created file " + request.path);
    const auto svg = PathVertices(ReadWholeFile(request.path));
    ASSERT_EQ(svg.size(), dxf.vertices.size());
    const double toMm = request.kind != CsvCurve && !request.unitIsMm ? kMmPerInch : 1.0;
    // Each vertex sits where the first one puts the DXF's, x to the right
    // and y turned over.
    for (std::size_t i = 0; i < svg.size(); ++i) {
      EXPECT_NEAR(svg[i].first - svg[0].first, (dxf.vertices[i].x - dxf.vertices[0].x) * toMm, 2e-4);
      EXPECT_NEAR(svg[0].second - svg[i].second, (dxf.vertices[i].y - dxf.vertices[0].y) * toMm, 2e-4);
    }
  }
}

TEST(CurveSvg, RefusalsWriteNothing) {
  TempDir dir;
  const std::string path = dir.File("refused.svg");
  const struct {
    const char* what;
    CurveKind kind;
    double a, b;
    int percent;
    const char* status;
  } cases[] = {
      {"a catenary whose ends rise beyond single precision", Catenary, 1, 10000, 1000,
       "Can't create SVG: the drawing is too large for the readers' single-precision numbers"},
      {"a size that is not a number", Cycloid, NAN, 20, 115, "Width must be from 1 to 10000 mm"},
      {"a catenary of no length", Catenary, 0, 20, 115, "Length must be from 1 to 10000 mm"},
      {"a CSV curve without points", CsvCurve, 0, 0, 100,
       "Can't create curve: the CSV curve has no points"},
  };
  for (const auto& c : cases) {
    CurveRequest request;
    request.kind = c.kind;
    request.sizeA = c.a;
    request.sizeB = c.b;
    request.percent = c.percent;
    request.format = Svg;
    request.path = path;
    const FileResult result = MakeCurveFile(request);
    EXPECT_EQ(result.outcome, Outcome::Refused) << c.what;
    EXPECT_EQ(StatusText(result), c.status) << c.what;
    EXPECT_FALSE(FileExists(path)) << c.what;
  }
}

TEST(CurveSvg, FullDiskKeepsTheOldFileAndLeavesNoPartOfTheNew) {
  SmallTmpfs disk;
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  CurveRequest request;  // an arch 8 m wide: more vertices than the 64 KiB disk holds
  request.sizeA = 8000;
  request.percent = 100;
  request.format = Svg;
  const std::string old(20000, 'o');
  request.path = disk.File("arch.svg");
  WriteWholeFile(request.path, old);
  const FileResult replaced = MakeCurveFile(request);
  EXPECT_EQ(replaced.outcome, Outcome::Failed);
  EXPECT_EQ(StatusText(replaced), "Can't write file '" + request.path + "': No space left on device");
  EXPECT_EQ(ReadWholeFile(request.path), old);
  std::remove(request.path.c_str());
  request.path = disk.File("new.svg");
  EXPECT_EQ(MadeStatus(request), "Can't write file '" + request.path + "': No space left on device");
  EXPECT_FALSE(FileExists(request.path));
  EXPECT_EQ(disk.Entries(), 0) << "no temporary file is left";
}

TEST(CurveSvg, TextIsXmlWhateverTheBytes) {
  const struct {
    std::string text, xml;
  } cases[] = {
      {"<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
      {"Bogen \xc3\xa4 \xe2\x82\xac \xf0\x9f\x8c\x89", "Bogen \xc3\xa4 \xe2\x82\xac \xf0\x9f\x8c\x89"},
      {"tab\there\nnew line\x01", "tab here new line "},
      {"Latin-1 \xe4 alone", "Latin-1 \xef\xbf\xbd alone"},
      {"cut \xe2\x82", "cut \xef\xbf\xbd\xef\xbf\xbd"},
      {"overlong \xc0\xaf, surrogate \xed\xa0\x80", "overlong \xef\xbf\xbd\xef\xbf\xbd, surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"not a character \xef\xbf\xbe", "not a character \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlText(c.text), c.xml) << c.text;
}

// A circular arch's offsets are concentric arcs in the SVG too: one arc
// command each, of the arch's radius (487.5 mm, or 450 for the semicircle)
// plus or minus the offset, the inner one cut where it meets the springing
// line; the pointed arch's outer offset rounds its crown with a third arc.
TEST(CurveSvg, OffsetsOfCircularArcsAreArcCommands) {
  TempDir dir;
  const struct {
    CurveKind kind;
    double width, height, offset;
    std::string arcs;  // the radii of the offset's arc commands
  } cases[] = {
      {CircularArch, 900, 450, 18, "468.0000 "},
      {CircularArch, 900, 300, -25, "462.5000 "},
      {PointedArch, 1000, 900, 20, "1080.0000 20.0000 1080.0000 "},
  };
  for (const auto& c : cases) {
    CurveRequest request;
    request.kind = c.kind;
    request.sizeA = c.width;
    request.sizeB = c.height;
    request.offsets = {c.offset};
    request.format = Svg;
    request.path = dir.File("offset.svg");
    ASSERT_EQ(MadeStatus(request), "Created file " + request.path);
    const std::string svg = ReadWholeFile(request.path);
    const std::size_t group = svg.find("<g id=\"offset1\"");
    ASSERT_NE(group, std::string::npos);
    const std::string offsets = svg.substr(group, svg.find("</g>", group) - group);
    std::string radii;
    for (std::size_t at = offsets.find("\nA "); at != std::string::npos;
         at = offsets.find("\nA ", at + 1))
      radii += offsets.substr(at + 3, offsets.find(',', at) - at - 3) + " ";
    EXPECT_EQ(radii, c.arcs) << c.offset;
    EXPECT_EQ(svg_check::SvgFaults(request.path, dir.File("offset.png")), "") << c.offset;
  }
}

}  // namespace
