// Checks of a written SVG by its real consumers: librsvg's rsvg-convert and
// Inkscape (headless), and the rendering at a known resolution that the
// true-size tests measure on.
//
// Both consumers print a harmless GtkRecentManager warning on stderr
// (Inkscape) or nothing: they are judged by their exit status and output.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace svg_check {

using testing_support::RunCommand;
using testing_support::ShellQuote;

// Renders path to png at dpi with rsvg-convert ("rsvg") or Inkscape
// ("inkscape"), on white. Returns "" or what went wrong.
inline std::string Render(const std::string& tool, const std::string& path, int dpi,
                          const std::string& png) {
  const std::string command =
      tool == "rsvg"
          ? "rsvg-convert -d " + std::to_string(dpi) + " -p " + std::to_string(dpi) +
                " -b white -f png -o " + ShellQuote(png) + " " + ShellQuote(path)
          : "inkscape --export-type=png --export-dpi=" + std::to_string(dpi) +
                " --export-background=white --export-background-opacity=1 --export-filename=" +
                ShellQuote(png) + " " + ShellQuote(path);
  const testing_support::CommandResult run = RunCommand(command);
  if (run.exitCode != 0 || !testing_support::FileExists(png))
    return tool + " (exit " + std::to_string(run.exitCode) + "): " + run.output.substr(0, 300);
  return "";
}

// A rendered page as 8-bit RGB.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) * 3];
  }
};

// Reads a PNG through ImageMagick as binary PPM; an empty image on failure.
inline Image ReadPng(const std::string& png) {
  Image image;
  const std::string ppm = png + ".ppm";
  if (RunCommand("convert " + ShellQuote(png) + " -background white -flatten -depth 8 " +
                 ShellQuote("ppm:" + ppm)).exitCode != 0)
    return image;
  const std::string bytes = testing_support::ReadWholeFile(ppm);
  std::remove(ppm.c_str());
  int maxValue = 0, consumed = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &image.width, &image.height, &maxValue,
                  &consumed) != 3 || maxValue != 255)
    return Image();
  const std::size_t size = static_cast<std::size_t>(image.width) *
                           static_cast<std::size_t>(image.height) * 3;
  const std::size_t start = static_cast<std::size_t>(consumed) + 1;
  if (bytes.size() < start + size) return Image();
  image.rgb.assign(bytes.begin() + static_cast<long>(start),
                   bytes.begin() + static_cast<long>(start + size));
  return image;
}

// The columns from the first to the last holding a pixel of the black
// curve: dark and grey, not the blue of the guides. -1 when there is none.
inline void CurveColumns(const Image& image, int* first, int* last) {
  *first = -1;
  *last = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = image.At(x, y);
      const bool dark = p[0] < 160 && p[1] < 160 && p[2] < 160;
      if (!dark) continue;
      if (*first < 0 || x < *first) *first = x;
      if (x > *last) *last = x;
    }
  }
}

// Inkscape's bounding box of the element with id "curve", in px of 96 per
// inch: x, y, width, height; false when it has none with finite numbers.
inline bool InkscapeCurveBox(const std::string& path, double box[4], std::string* output) {
  const testing_support::CommandResult run =
      RunCommand("inkscape --query-all " + ShellQuote(path));
  *output = run.output;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("curve,", 0) != 0) continue;
    if (std::sscanf(line.c_str(), "curve,%lf,%lf,%lf,%lf", &box[0], &box[1], &box[2], &box[3]) != 4)
      return false;
    for (int i = 0; i < 4; ++i)
      if (!std::isfinite(box[i])) return false;
    return run.exitCode == 0;
  }
  return false;
}

// The file is well-formed XML with an svg root (Python's parser), rsvg-convert
// renders it to a small PNG, and Inkscape finds the curve with a finite box.
inline std::string SvgFaults(const std::string& path, const std::string& workPng) {
  const testing_support::CommandResult parsed = RunCommand(
      "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; "
      "print(E.parse(sys.argv[1]).getroot().tag)' " + ShellQuote(path));
  if (parsed.output != "{http://www.w3.org/2000/svg}svg\n") return "XML: " + parsed.output.substr(0, 300);
  // A fixed box, whatever the drawing's size: a 200 m arch would be
  // hundreds of thousands of pixels wide at any print resolution.
  const testing_support::CommandResult rsvg = RunCommand(
      "rsvg-convert -w 200 -h 200 -a -b white -f png -o " + ShellQuote(workPng) + " " +
      ShellQuote(path));
  const bool rendered = rsvg.exitCode == 0 && testing_support::FileExists(workPng);
  std::remove(workPng.c_str());
  if (!rendered) return "rsvg-convert (exit " + std::to_string(rsvg.exitCode) + "): " + rsvg.output.substr(0, 300);
  double box[4];
  std::string output;
  if (!InkscapeCurveBox(path, box, &output)) return "inkscape: " + output.substr(0, 300);
  return "";
}

}  // namespace svg_check
