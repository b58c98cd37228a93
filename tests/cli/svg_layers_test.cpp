// The SVG as laser programs and Inkscape take it: each role an Inkscape
// layer (read back by Python's XML parser), cut red or scored blue in the
// laser style as --laser-cut says, and with --arcs its curves as arc
// commands that rsvg-convert renders and Inkscape measures at true size.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// The file's Inkscape layers: label to stroke colour, upper case.
std::map<std::string, std::string> LayerStrokes(const std::string& path, std::string* report) {
  const testing_support::CommandResult run = RunCommand(
      "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E\n"
      "ns = '{http://www.inkscape.org/namespaces/inkscape}'\n"
      "for g in E.parse(sys.argv[1]).iter('{http://www.w3.org/2000/svg}g'):\n"
      "  if g.get(ns + 'groupmode') == 'layer':\n"
      "    print(g.get(ns + 'label'), (g.get('stroke') or '-').upper())\" " +
      ShellQuote(path));
  *report = run.output;
  std::map<std::string, std::string> strokes;
  std::istringstream lines(run.output);
  std::string label, stroke;
  while (lines >> label >> stroke) strokes[label] = stroke;
  return strokes;
}

constexpr const char* kCut = "#FF0000";
constexpr const char* kScore = "#0000FF";

TEST(SvgLayers, TheLaserCutsTheRolesNamedAndScoresTheRest) {
  const std::string arch =
      "circular --width 1000 --height 300 --offset 18 --offset 36 --former 50 --divide 5 "
      "--svg-style laser";
  const struct {
    const char* cut;  // --laser-cut, or "" for the default
    std::map<std::string, std::string> strokes;
  } cases[] = {
      {"",
       {{"guides", kScore},
        {"curve", kCut},
        {"offset1", kScore},
        {"offset2", kScore},
        {"former", kCut},
        {"marks", kScore}}},
      {"offsets,marks",
       {{"guides", kScore},
        {"curve", kScore},
        {"offset1", kCut},
        {"offset2", kCut},
        {"former", kScore},
        {"marks", kCut}}},
      {"former",
       {{"guides", kScore},
        {"curve", kScore},
        {"offset1", kScore},
        {"offset2", kScore},
        {"former", kCut},
        {"marks", kScore}}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.File("laser.svg");
    const std::string cut = *c.cut ? std::string(" --laser-cut ") + c.cut : std::string();
    const testing_support::CommandResult made =
        RunCommand(ShellQuote(DIDOVAVUZ_CLI) + " " + arch + cut + " -o " + ShellQuote(path));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    std::string report;
    EXPECT_EQ(LayerStrokes(path, &report), c.strokes) << c.cut << "\n" << report;
  }
}

// An ellipse 1000 x 350 mm with an offset of 25 mm, as arcs: arc commands
// only, drawn by rsvg-convert and Inkscape, the curve's box its true size
// (with the 0.1 mm line).
TEST(SvgLayers, ArcsDrawTheCurveAtTrueSize) {
  TempDir dir;
  const std::string path = dir.File("arcs.svg");
  const testing_support::CommandResult made =
      RunCommand(ShellQuote(DIDOVAVUZ_CLI) +
                 " elliptical --width 1000 --height 350 --offset 25 --arcs -o " + ShellQuote(path));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(svg_check::SvgFaults(path, dir.File("arcs.png")), "");
  const std::string svg = ReadWholeFile(path);
  const std::size_t curve = svg.find("id=\"curve\"");
  ASSERT_NE(curve, std::string::npos);
  const std::string curvePath = svg.substr(curve, svg.find("</g>", curve) - curve);
  EXPECT_NE(curvePath.find("\nA "), std::string::npos) << curvePath;
  EXPECT_EQ(curvePath.find("\nL "), std::string::npos) << "an ellipse needs no straight line";
  double box[4];
  std::string output;
  ASSERT_TRUE(svg_check::InkscapeCurveBox(path, box, &output)) << output;
  const double mmPerPx = 25.4 / 96;
  EXPECT_NEAR(box[2] * mmPerPx, 1000.1, 0.02);
  EXPECT_NEAR(box[3] * mmPerPx, 350.05, 0.02);
}

}  // namespace
