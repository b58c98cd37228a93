// The SVG writer's bytes against a printf reference over awkward numbers, and
// its laser style read back by an XML parser and rendered by librsvg.
#include "render/svg_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/svg_check.h"
#include "tests/tools/svg_layers.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::LayersOf;
using testing_support::ReadWholeFile;
using testing_support::SvgParts;
using testing_support::TempDir;

// printf's "%.4f" in the "C" locale, the reference the writer must match.
// printf's "%.4f", a value that rounds to zero without its minus sign, as
// the files write it.
std::string Printf4(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.4f", value);
  if (std::string(text) == "-0.0000") std::snprintf(text, sizeof text, "%.4f", 0.0);
  return text;
}

// The plain drawing of a curve and its guides as the printf writer wrote it,
// line by line, from the same arithmetic (x - left, top - y) on the same
// doubles.
std::string PrintfReference(const SvgDrawing& d, const SvgParts& parts) {
  const auto point = [&](double x, double y) { return Printf4(x - d.left) + "," + Printf4(d.top - y); };
  const CurveGuides& g = parts.guides;
  const CurvePoints& curve = parts.curve;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Printf4(d.width) +
      "mm\" height=\"" + Printf4(d.height) + "mm\" viewBox=\"0 0 " + Printf4(d.width) + " " +
      Printf4(d.height) + "\">\r\n<title>" + d.title + "</title>\r\n<desc>" + d.description +
      "</desc>\r\n<g id=\"guides\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"0.1\">\r\n"
      "<path d=\"M " + point(g.chord[0], g.chord[1]) + " L " + point(g.chord[2], g.chord[3]) +
      "\"/>\r\n<path d=\"M " + point(g.middleX, g.middleY0) + " L " + point(g.middleX, g.middleY1) +
      "\"/>\r\n</g>\r\n"
      "<path id=\"curve\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.1\" d=\"M " +
      point(curve.x[0], curve.y[0]);
  for (int i = 1; i < curve.count; ++i) svg += "\r\nL " + point(curve.x[i], curve.y[i]);
  return svg + "\"/>\r\n</svg>\r\n";
}

std::string WrittenBytes(const std::string& path, const SvgDrawing& d) {
  const FileResult result = WriteSvgFile(path, d);
  return Written(result) ? ReadWholeFile(path) : StatusText(result);
}

TEST(SvgWriter, PlainBytesAreThoseOfPrintfForAwkwardNumbers) {
  // Each value goes in as x (drawn as itself, left = 0) and as y (drawn
  // turned over, top = 0), so every one is also written negated.
  const double values[] = {
      0.0, -0.0,
      0.00004999999,  // rounds to zero: "0.0000" even negated
      0.00005,        // just below the tie in binary: down
      1.00005,        // just above it in binary: up
      0.12345, 2.67185, 9.99995, 99.99994999, 999.99995, 12345.678949999,
      4503599627370.4995,  // the last binary steps below 2^53 / 1000
      1.7e12, 1.9e15, 123456789012345678.0,
      1e30, 8.5e35,  // near the largest number the writer takes
      std::nextafter(0.5, 0.0) / 1000, 0.00015, 0.00025, 5e-324,
  };
  CurvePoints curve;
  for (const double v : values) {
    curve.x.push_back(v);
    curve.y.push_back(v);
    curve.x.push_back(-v);
    curve.y.push_back(0.00005 - v);
  }
  curve.count = static_cast<int>(curve.x.size());
  SvgParts parts;
  parts.curve = curve;
  parts.guides = CurveGuides{{-0.0, 1e-5, 4503599627370.4995, -0.00015}, 0.00025, -9.99995, 1.7e12};
  SvgDrawing drawing;
  drawing.width = 8.5e35;
  drawing.height = 0.99995;
  drawing.layers = LayersOf(parts);
  drawing.title = "T";
  drawing.description = "D";
  TempDir dir;
  EXPECT_EQ(WrittenBytes(dir.File("awkward.svg"), drawing), PrintfReference(drawing, parts));

  // A region away from the origin: the differences are the numbers written.
  drawing.left = -1234.56785;
  drawing.top = 0.00005;
  EXPECT_EQ(WrittenBytes(dir.File("moved.svg"), drawing), PrintfReference(drawing, parts));
}

// A lopsided curve, so that a mirrored or turned drawing shows: 30 mm wide,
// 15 mm high, in a region 40 by 25 mm whose upper left corner is (5, 20).
struct Lopsided {
  CurvePoints curve;
  SvgDrawing drawing;
  Lopsided() {
    curve.x = {10, 20, 40};
    curve.y = {0, 15, 5};
    curve.count = 3;
    drawing.left = 5;
    drawing.top = 20;
    drawing.width = 40;
    drawing.height = 25;
    SvgParts parts;
    parts.curve = curve;
    parts.guides = CurveGuides{{10, 0, 40, 5}, 25, 0, 15};
    drawing.layers = LayersOf(parts);
  }
};

// Python's XML parser on the file: the root's height and viewBox, the
// curve's and the guides' stroke, width and fill, then each text element's
// baseline, fill, size and text.
const char kReadBack[] = R"(import sys, xml.etree.ElementTree as E
n = "{http://www.w3.org/2000/svg}"
r = E.parse(sys.argv[1]).getroot()
print(r.get("height"), r.get("viewBox"))
for e in (r.find(n + "path[@id='curve']"), r.find(n + "g[@id='guides']")):
    print(e.get("stroke"), e.get("stroke-width"), e.get("fill"))
for t in r.findall(n + "text"):
    print(t.get("y"), t.get("fill"), t.get("font-size"), t.text)
)";

std::string ReadBack(const TempDir& dir, const std::string& svg) {
  const std::string script = dir.File("read_back.py");
  testing_support::WriteWholeFile(script, kReadBack);
  const testing_support::CommandResult run = testing_support::RunCommand(
      "/usr/bin/python3 " + testing_support::ShellQuote(script) + " " + testing_support::ShellQuote(svg));
  return run.exitCode == 0 ? run.output : "python3 failed: " + run.output;
}

TEST(SvgWriter, LaserStyleColoursHairlinesAndTextBelow) {
  const struct {
    const char* what;
    SvgStyle style;
    const char* title;
    const char* caption;
    const char* readBack;
  } cases[] = {
      {"laser, title and caption: two lines below, 6 mm apart, the drawing 14 mm higher",
       SvgStyle::Laser, "Bogen <1> & \xc3\xa4", "W=30.00",
       "39.0000mm 0 0 40.0000 39.0000\n#FF0000 0.025 none\n#0000FF 0.025 none\n"
       "31.0000 #000000 4 Bogen <1> & \xc3\xa4\n37.0000 #000000 4 W=30.00\n"},
      {"laser without a caption: the title alone", SvgStyle::Laser, "Bogen", "",
       "33.0000mm 0 0 40.0000 33.0000\n#FF0000 0.025 none\n#0000FF 0.025 none\n"
       "31.0000 #000000 4 Bogen\n"},
      {"laser without a title: the caption alone, on the first line", SvgStyle::Laser, "", "W=30.00",
       "33.0000mm 0 0 40.0000 33.0000\n#FF0000 0.025 none\n#0000FF 0.025 none\n"
       "31.0000 #000000 4 W=30.00\n"},
      {"laser without either: no text, the drawing's own height", SvgStyle::Laser, "", "",
       "25.0000mm 0 0 40.0000 25.0000\n#FF0000 0.025 none\n#0000FF 0.025 none\n"},
      {"plain: black and blue 0.1 mm lines, no visible text", SvgStyle::Plain, "Bogen", "W=30.00",
       "25.0000mm 0 0 40.0000 25.0000\n#000000 0.1 none\n#0000ff 0.1 none\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lopsided lopsided;
    SvgDrawing& drawing = lopsided.drawing;
    drawing.style = c.style;
    drawing.title = c.title;
    drawing.description = c.caption;
    const std::string path = dir.File("laser.svg");
    ASSERT_EQ(StatusText(WriteSvgFile(path, drawing)), "Created file " + path);
    EXPECT_EQ(ReadBack(dir, path), c.readBack);
  }
}

// Pixels of a rendering: pure red and pure blue lines (the hairline blended
// with the white page, so paler, but of the one hue), black text.
bool Reddish(const unsigned char* p) { return p[0] > p[1] && p[1] == p[2]; }
bool Bluish(const unsigned char* p) { return p[2] > p[0] && p[0] == p[1]; }
bool Dark(const unsigned char* p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; }

TEST(SvgWriter, LaserDrawingRendersRedCutBlueScoreAndTextBelowAtTrueSize) {
  TempDir dir;
  Lopsided lopsided;
  SvgDrawing& drawing = lopsided.drawing;
  drawing.style = SvgStyle::Laser;
  drawing.title = "Bogen";
  drawing.description = "W=30.00";
  const std::string path = dir.File("laser.svg");
  ASSERT_EQ(StatusText(WriteSvgFile(path, drawing)), "Created file " + path);
  // 40 pixels to the mm: the 0.025 mm hairline covers one pixel.
  const std::string png = dir.File("laser.png");
  ASSERT_EQ(svg_check::Render("rsvg", path, 1016, png), "");
  const svg_check::Image image = svg_check::ReadPng(png);
  ASSERT_EQ(image.width, 40 * 40);
  ASSERT_EQ(image.height, 39 * 40) << "25 mm of drawing and 14 mm of text";

  int redLeft = image.width, redRight = -1, redBottom = -1, blue = 0;
  int darkTop = image.height, darkBottom = -1, mixed = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = image.At(x, y);
      if (Reddish(p)) {
        redLeft = std::min(redLeft, x);
        redRight = std::max(redRight, x);
        redBottom = std::max(redBottom, y);
      } else if (Bluish(p)) {
        ++blue;
      } else if (Dark(p)) {
        darkTop = std::min(darkTop, y);
        darkBottom = std::max(darkBottom, y);
      } else if (!(p[0] == p[1] && p[1] == p[2])) {
        ++mixed;
      }
    }
  }
  // The curve runs from x = 10 to 40 mm, 5 mm in from the region's left
  // edge, its lowest point 20 mm below the top.
  EXPECT_NEAR(redLeft / 40.0, 5, 0.1);
  EXPECT_NEAR(redRight / 40.0, 35, 0.1);
  EXPECT_NEAR(redBottom / 40.0, 20, 0.1);
  EXPECT_GT(blue, 20 * 40) << "the chord and the middle vertical";
  // Red and blue blend only where the lines cross: at the chord's ends and
  // on the middle vertical, a few pixels each.
  EXPECT_LT(mixed, 40) << "the lines stay pure red or pure blue";
  // Two lines of text in the 14 mm below the drawing's lower edge at 25 mm:
  // from the first line's capitals to the second's baseline.
  EXPECT_GT(darkTop / 40.0, 26);
  EXPECT_LT(darkTop / 40.0, 28.5);
  EXPECT_GT(darkBottom / 40.0, 36);
  EXPECT_LT(darkBottom / 40.0, 38);
}

// A straight segment, a counter-clockwise quarter circle and a clockwise
// three-quarter circle (beyond a half: the large-arc flag), both of radius
// 10, in a region 50 by 30 mm whose upper left corner is (0, 25): each kind
// of segment once, in an order that a mirrored or reversed path would show.
struct ThreeSegments {
  CurvePoints curve;
  SvgParts parts;
  SvgDrawing drawing;
  ThreeSegments() {
    const double pi = std::acos(-1.0);
    curve.x = {0, 40};
    curve.y = {0, 20};
    curve.count = 2;
    drawing.top = 25;
    drawing.width = 50;
    drawing.height = 30;
    parts.curve = curve;
    parts.arcs = {{0, 0, 0},
                  {10, 0, std::tan(pi / 2 / 4)},         // about (10, 10), up to (20, 10)
                  {20, 10, std::tan(-3 * pi / 2 / 4)},   // about (30, 10), over the top
                  {30, 0, 0}};
    drawing.layers = LayersOf(parts);
  }
};

TEST(SvgWriter, ArcsAsArcCommandsWithTheirFlags) {
  TempDir dir;
  ThreeSegments segments;
  const std::string path = dir.File("arcs.svg");
  const std::string svg = WrittenBytes(path, segments.drawing);
  EXPECT_NE(svg.find(" d=\"M 0.0000,25.0000\r\nL 10.0000,25.0000\r\n"
                     "A 10.0000,10.0000 0 0,0 20.0000,15.0000\r\n"
                     "A 10.0000,10.0000 0 1,1 30.0000,25.0000\"/>\r\n"),
            std::string::npos)
      << svg;

  // librsvg draws the three-quarter circle through its top and its right
  // side, and the quarter circle through its middle, at 10 pixels to the mm
  // (the 0.1 mm line one pixel wide, grey where it runs between two).
  const std::string png = dir.File("arcs.png");
  ASSERT_EQ(svg_check::Render("rsvg", path, 254, png), "");
  const svg_check::Image image = svg_check::ReadPng(png);
  ASSERT_EQ(image.width, 500);
  const auto inkedNear = [&](double x, double y) {
    const int i = static_cast<int>(x * 10), j = static_cast<int>((25 - y) * 10);
    for (int di = -2; di <= 2; ++di)
      for (int dj = -2; dj <= 2; ++dj)
        if (image.At(i + di, j + dj)[0] < 200) return true;
    return false;
  };
  const double r = 10 / std::sqrt(2.0);
  EXPECT_TRUE(inkedNear(5, 0)) << "the straight segment";
  EXPECT_TRUE(inkedNear(10 + r, 10 - r)) << "the quarter circle below its centre";
  EXPECT_FALSE(inkedNear(20 - r, r)) << "not the quarter the other way round";
  EXPECT_TRUE(inkedNear(30, 20)) << "the top of the large arc";
  EXPECT_TRUE(inkedNear(40, 10)) << "its right side";
  EXPECT_FALSE(inkedNear(25, 5)) << "not the small arc";

  segments.parts.arcs[2].bulge = NAN;
  segments.drawing.layers = LayersOf(segments.parts);
  EXPECT_EQ(WrittenBytes(dir.File("nan.svg"), segments.drawing),
            "Can't create SVG: a number of the drawing is not finite");
}

}  // namespace
