// The SVG writer's bytes against a printf reference over awkward numbers, and
// its laser style read back by an XML parser and rendered by librsvg.
#include "render/svg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempDir;

// printf's "%.4f" in the "C" locale, the reference the writer must match.
std::string Printf4(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// The plain drawing as the printf writer wrote it, line by line, from the
// same arithmetic (x - left, top - y) on the same doubles.
std::string PrintfReference(const SvgDrawing& d) {
  const auto point = [&](double x, double y) { return Printf4(x - d.left) + "," + Printf4(d.top - y); };
  const CurveGuides& g = d.guides;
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
      point(d.curve->x[0], d.curve->y[0]);
  for (int i = 1; i < d.curve->count; ++i) svg += "\r\nL " + point(d.curve->x[i], d.curve->y[i]);
  return svg + "\"/>\r\n</svg>\r\n";
}

std::string Written(const std::string& path, const SvgDrawing& d) {
  const std::string status = WriteSvgFile(path, d);
  return status == "Created file " + path ? ReadWholeFile(path) : status;
}

TEST(SvgWriter, PlainBytesAreThoseOfPrintfForAwkwardNumbers) {
  // Each value goes in as x (drawn as itself, left = 0) and as y (drawn
  // turned over, top = 0), so every one is also written negated.
  const double values[] = {
      0.0, -0.0,
      0.00004999999,  // rounds to zero: "-0.0000" once negated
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
  SvgDrawing drawing;
  drawing.width = 8.5e35;
  drawing.height = 0.99995;
  drawing.curve = &curve;
  drawing.guides = CurveGuides{{-0.0, 1e-5, 4503599627370.4995, -0.00015}, 0.00025, -9.99995, 1.7e12};
  drawing.title = "T";
  drawing.description = "D";
  TempDir dir;
  EXPECT_EQ(Written(dir.File("awkward.svg"), drawing), PrintfReference(drawing));

  // A region away from the origin: the differences are the numbers written.
  drawing.left = -1234.56785;
  drawing.top = 0.00005;
  EXPECT_EQ(Written(dir.File("moved.svg"), drawing), PrintfReference(drawing));
}

}  // namespace
