// The offsets, former and joint marks of an SVG drawing, read back by an
// XML parser and checked for their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/svg_writer.h"
#include "tests/tools/svg_layers.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::LayersOf;
using testing_support::RunCommand;
using testing_support::SvgParts;
using testing_support::ShellQuote;
using testing_support::TempDir;

CurvePoints Points(std::vector<double> x, std::vector<double> y) {
  CurvePoints points;
  points.count = static_cast<int>(x.size());
  points.x = std::move(x);
  points.y = std::move(y);
  return points;
}

// An asymmetric curve with two offsets, a former of three corners (its
// first vertex repeated) and one mark.
SvgParts Extras(const CurvePoints& curve) {
  SvgParts p;
  p.curve = curve;
  p.guides = GuidesOf(curve);
  p.offsets = {Points({0, 5, 12}, {2, 7, 2}), Points({1, 5, 9}, {-1, 3, -1})};
  p.former = Points({0, 10, 0, 0}, {0, 0, -15, 0});
  p.marks = {{5, 3, 5, 8}};
  return p;
}

// The parts in a box that holds them all.
SvgDrawing WithExtras(const SvgParts& parts, SvgStyle style) {
  SvgDrawing d;
  d.left = -20;
  d.top = 20;
  d.width = 40;
  d.height = 40;
  d.layers = LayersOf(parts);
  d.style = style;
  return d;
}

// Every element with an id, and each child of one, as "tag id stroke d"
// (the tag without its namespace, a child's id its group's with a slash).
std::string Elements(const std::string& path) {
  const std::string script =
      "import sys, xml.etree.ElementTree as E\n"
      "def show(e, name):\n"
      "    print(e.tag.split('}')[1], name, e.get('stroke', '-'), ' '.join(e.get('d', '-').split()))\n"
      "for e in E.parse(sys.argv[1]).getroot():\n"
      "    if e.get('id') is None: continue\n"
      "    show(e, e.get('id'))\n"
      "    for child in e: show(child, e.get('id') + '/')\n";
  return RunCommand("/usr/bin/python3 -c " + ShellQuote(script) + " " + ShellQuote(path)).output;
}

// The elements WithExtras gives, the lines to cut and to score in the
// colours given: the former closes on its first vertex, not repeated.
std::string ExpectedElements(const std::string& cut, const std::string& score) {
  return "g guides " + score + " -\n"
         "path guides/ - M 10.0000,20.0000 L 35.0000,20.0000\n"
         "path guides/ - M 22.5000,20.0000 L 22.5000,10.0000\n"
         "path curve " + cut + " M 10.0000,20.0000 L 20.0000,10.0000 L 35.0000,20.0000\n"
         "g offsets " + score + " -\n"
         "path offsets/ - M 20.0000,18.0000 L 25.0000,13.0000 L 32.0000,18.0000\n"
         "path offsets/ - M 21.0000,21.0000 L 25.0000,17.0000 L 29.0000,21.0000\n"
         "path former " + cut + " M 20.0000,20.0000 L 30.0000,20.0000 L 20.0000,35.0000 Z\n"
         "g marks " + score + " -\n"
         "path marks/ - M 25.0000,17.0000 L 25.0000,12.0000\n";
}

TEST(SvgExtras, GroupsIdsAndColoursInEachStyle) {
  TempDir dir;
  const CurvePoints curve = Points({-10, 0, 15}, {0, 10, 0});
  struct Case {
    const char* label;
    SvgStyle style;
    std::string expected;
  };
  const Case cases[] = {
      {"plain: the former black like the curve, the rest blue", SvgStyle::Plain,
       ExpectedElements("#000000", "#0000ff")},
      {"laser: the former red, a cut like the curve; offsets and marks blue, to score",
       SvgStyle::Laser, ExpectedElements("#FF0000", "#0000FF")},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("extras.svg");
    ASSERT_TRUE(Written(WriteSvgFile(path, WithExtras(Extras(curve), c.style)))) << c.label;
    EXPECT_EQ(Elements(path), c.expected) << c.label;
  }
}

TEST(SvgExtras, ANumberBesideTheCurveThatIsNotFiniteRefusesTheDrawing) {
  TempDir dir;
  const CurvePoints curve = Points({-10, 0, 15}, {0, 10, 0});
  struct Case {
    const char* label;
    void (*spoil)(SvgParts*);
    const char* status;
  };
  const Case cases[] = {
      {"offset", [](SvgParts* p) { p->offsets[1].y[2] = NAN; },
       "Can't create SVG: a number of the drawing is not finite"},
      {"former", [](SvgParts* p) { p->former.x[1] = INFINITY; },
       "Can't create SVG: a number of the drawing is not finite"},
      {"mark", [](SvgParts* p) { p->marks[0][3] = 1e300; },
       "Can't create SVG: the drawing is too large for the readers' single-precision numbers"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(std::string(c.label) + ".svg");
    SvgParts parts = Extras(curve);
    c.spoil(&parts);
    const FileResult result = WriteSvgFile(path, WithExtras(parts, SvgStyle::Plain));
    EXPECT_EQ(StatusText(result), c.status) << c.label;
    EXPECT_FALSE(testing_support::FileExists(path)) << c.label;
  }
}

}  // namespace
