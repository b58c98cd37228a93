// HPGL files read by their consumers: hp2xx (which draws AA) turns a file
// into DXF lines at true size, one colour a pen, which are read here; and
// Inkscape's HPGL import (IN, SP, PU and PD only), run headless as its own
// script, gives an SVG of one layer a pen in mm.
#pragma once

#include <algorithm>
#include <limits>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace testing_support {

// A straight line hp2xx drew, mm, with its pen.
struct PlottedLine {
  int pen = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Extents in mm and the lines (or path vertices) each pen drew; hp2xx's
// lines themselves, in the order it drew them.
struct PlottedFile {
  bool read = false;
  std::string report;
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
  double minY = minX, maxY = -minX;
  std::map<int, int> linesOfPen;
  std::vector<std::pair<double, double>> points;
  std::vector<PlottedLine> lines;
  void Take(double x, double y) {
    points.push_back({x, y});
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// hp2xx at true size (-t) into DXF, the pen as each LINE's colour (-S 1).
inline PlottedFile PlotWithHp2xx(const std::string& plt, const std::string& dxf) {
  PlottedFile plotted;
  const CommandResult run = RunCommand("hp2xx -q -t -m dxf -S 1 -f " + ShellQuote(dxf) + " " +
                                       ShellQuote(plt));
  plotted.report = run.output;
  if (run.exitCode != 0) return plotted;
  std::istringstream in(ReadWholeFile(dxf));
  std::string code, value;
  bool inLine = false;
  int pen = 0;
  double x = 0, x0 = 0, y0 = 0;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int group = std::atoi(code.c_str());
    if (group == 0) {
      inLine = value.find("LINE") != std::string::npos;
      continue;
    }
    if (!inLine) continue;
    const double number = std::atof(value.c_str());
    if (group == 62) {
      pen = static_cast<int>(number);
      plotted.linesOfPen[pen] += 1;
    }
    if (group == 10 || group == 11) x = number;
    if (group == 20 || group == 21) plotted.Take(x, number);
    if (group == 20) x0 = x, y0 = number;
    if (group == 21) plotted.lines.push_back({pen, x0, y0, x, number});
  }
  plotted.read = !plotted.linesOfPen.empty();
  return plotted;
}

// How many unbroken runs hp2xx drew with the pen: lines that each start
// where the one before them ended make one run, so each polyline of the
// file is one run unless it touches another.
inline int RunsOfPen(const PlottedFile& plotted, int pen) {
  int runs = 0;
  const PlottedLine* last = nullptr;
  for (const PlottedLine& line : plotted.lines) {
    if (line.pen != pen) {
      last = nullptr;
      continue;
    }
    if (last == nullptr || last->x1 != line.x0 || last->y1 != line.y0) ++runs;
    last = &line;
  }
  return runs;
}

// Inkscape's import of the file: each layer "Pen N" and its paths' vertices
// (mm, y turned down from the page's top, which keeps extents).
inline PlottedFile ImportWithInkscape(const std::string& plt) {
  PlottedFile plotted;
  const CommandResult run = RunCommand("cd /usr/share/inkscape/extensions && timeout 60 "
                                       "/usr/bin/python3 hpgl_input.py " + ShellQuote(plt));
  if (run.exitCode != 0) {
    plotted.report = run.output;
    return plotted;
  }
  const std::string& svg = run.output;
  // Each layer "Pen N" holds the paths after it, up to the next layer.
  const std::string layer = "inkscape:label=\"Pen ", path = "<path d=\"";
  int pen = 0;
  std::size_t nextLayer = svg.find(layer);
  for (std::size_t at = svg.find(path); at != std::string::npos; at = svg.find(path, at + 1)) {
    while (nextLayer != std::string::npos && nextLayer < at) {
      pen = std::atoi(svg.c_str() + nextLayer + layer.size());
      nextLayer = svg.find(layer, nextLayer + 1);
    }
    plotted.linesOfPen[pen] += 1;
    const std::size_t begin = at + path.size(), end = svg.find('"', begin);
    // The path's points: "M x,y L x,y ...", each pair one vertex.
    std::istringstream d(svg.substr(begin, end - begin));
    std::string word;
    while (d >> word) {
      double x = 0, y = 0;
      if (std::sscanf(word.c_str(), "%lf,%lf", &x, &y) == 2) plotted.Take(x, y);
    }
  }
  plotted.read = !plotted.linesOfPen.empty();
  if (!plotted.read) plotted.report = svg.substr(0, 2000);
  return plotted;
}

}  // namespace testing_support
